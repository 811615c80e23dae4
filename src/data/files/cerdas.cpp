// "cerdas.mdb"
#include "files.h"

namespace schema {

File declareCerdas()
{
    using T = Type;
    return File{"cerdas.mdb", {weighings("pesos")}, {}};
}

}  // namespace schema

// "temp.mdb"
#include "files.h"

namespace schema {

File declareTemp()
{
    using T = Type;
    return File{"temp.mdb", {}, {}};
}

}  // namespace schema

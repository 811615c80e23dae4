// "verracos.mdb"
#include "files.h"

namespace schema {

File declareVerracos()
{
    using T = Type;
    return File{"verracos.mdb", {}, {}};
}

}  // namespace schema

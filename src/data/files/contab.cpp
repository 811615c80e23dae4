// "contab.mdb"
#include "files.h"

namespace schema {

File declareContab()
{
    using T = Type;
    return File{"contab.mdb", {}, {}};
}

}  // namespace schema

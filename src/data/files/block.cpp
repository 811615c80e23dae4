// "block.mdb"
#include "files.h"

namespace schema {

File declareBlock()
{
    using T = Type;
    return File{"block.mdb", {}, {}};
}

}  // namespace schema

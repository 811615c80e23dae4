// "Lechones.mdb"
#include "files.h"

namespace schema {

File declareLechones()
{
    using T = Type;
    return File{"Lechones.mdb", {}, {}};
}

}  // namespace schema

// "Indicelotes.mdb"
#include "files.h"

namespace schema {

// With no tables declared, ensure adds nothing inside this file.
File declareIndicelotes()
{
    using T = Type;
    return File{"Indicelotes.mdb", {}, {}};
}

}  // namespace schema

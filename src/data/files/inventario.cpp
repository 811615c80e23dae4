// "Inventario.mdb"
#include "files.h"

namespace schema {

File declareInventario()
{
    using T = Type;
    return File{"Inventario.mdb", {}, {}};
}

}  // namespace schema

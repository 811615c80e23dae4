// "Inventario.mdb"
#include "files.h"

namespace schema {

File declareInventario()
{
    using T = Type;
    // The catalogue of tools and other inventory items.
    return File{"Inventario.mdb",
                {{"Herramientas",
                  {{"Codigo", T::Integer},
                   {"Nombre", T::Text},
                   {"Proveedor", T::Text},
                   {"Cantidad", T::Number},
                   {"ValorUnit", T::Text},
                   {"ExistenciaMin", T::Text},
                   {"Uso", T::Text}}}},
                {}};
}

}  // namespace schema

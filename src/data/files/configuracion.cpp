// "configuracion.mdb"
#include "files.h"

namespace schema {

// Declares the settings file as one table, flagged to hold a single row, with no queries.
File declareConfiguracion()
{
    using T = Type;
    // Starting values pair with fields by position, ten for ten, so adding or moving a field means
    // changing both lists.
    return File{"configuracion.mdb",
              {{"Configuracion",
                {{"Camino para archivos", T::Text},
                 {"Compania", T::Text},
                 {"nit", T::Text},
                 {"telefono", T::Text},
                 {"direccion", T::Text},
                 {"ciudad", T::Text},
                 {"pais", T::Text},
                 {"iva", T::Text},
                 {"banco", T::Text},
                 {"diascerdas", T::Text}},
                true,
                {"", "", "", "", "", "", "", "", "", ""}}},
              {}};
}

}  // namespace schema

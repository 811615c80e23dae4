// "droga.mdb"
#include "files.h"

namespace schema {

File declareDroga()
{
    using T = Type;
    // The catalogue of drugs and procedures.
    return File{"droga.mdb",
                {{"Drogas",
                  {{"Nombre", T::Text},
                   {"Precio", T::Money},
                   {"Codigo", T::Integer},
                   {"Descripcion", T::Text},
                   {"Unidadxprese", T::Text},
                   {"Unidad", T::Text},       // the unit of measure
                   {"Existencia", T::Text},   // the stock, a number held as text
                   {"Dosisxkilo", T::Text},
                   {"ViaAdministracion", T::Text},
                   {"Marca", T::Text},
                   {"Proveedor", T::Text},
                   {"Psologia", T::Text},
                   {"VidaUtil", T::Text},
                   {"Comentarios", T::Memo},
                   {"Label4Descripcion", T::Text},
                   {"picture", T::Picture}}}},
                {}};
}

}  // namespace schema

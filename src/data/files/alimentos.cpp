// "alimentos.mdb"
#include "files.h"

namespace schema {

// Builds the feed catalogue's declaration as plain data: a single table, Alimentos, and an empty
// list of queries. Unlike one-row tables such as Ultimo, it passes neither the one-row flag nor
// starting values. Apart from the integer Codigo and the numeric Precio, every field is text, so a
// figure such as the stock in Unidad needs converting before arithmetic. SQL has to quote the
// names with blanks.
File declareAlimentos()
{
    using T = Type;
    // The feed catalogue. Field names with blanks are the file's own.
    return File{"alimentos.mdb",
                {{"Alimentos",
                  {{"Nombre", T::Text},
                   {"Codigo", T::Integer},
                   {"Descripcion del alimento", T::Text},
                   {"Fabricante", T::Text},
                   {"Presentacion", T::Text},
                   {"Unidades por presentacion", T::Text},
                   {"Unidad", T::Text},  // the stock, a number held as text
                   {"Precio", T::Number},
                   {"Proveedor", T::Text},
                   {"Telefono", T::Text},
                   {"Direccion", T::Text},
                   {"Ciudad", T::Text},
                   {"Fax", T::Text},
                   {"proteina", T::Text},
                   {"grasa", T::Text},
                   {"humedad", T::Text},
                   {"cenizas", T::Text},
                   {"fibra", T::Text},
                   {"cantidadlevante", T::Text},
                   {"cantidadengorde", T::Text},
                   {"cantidad cebe", T::Text},
                   {"cantidad gestacion", T::Text},
                   {"cantidad cria", T::Text}}}},
                {}};
}

}  // namespace schema

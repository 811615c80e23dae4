// "temp.mdb"
#include "files.h"

namespace schema {

File declareTemp()
{
    using T = Type;
    return File{"temp.mdb",
                {
                    // The weights typed in a weighing entry, one row an animal of the lot being weighed.
                    {"PesosTemp", {{"Numero", T::Text}, {"Peso", T::Number}, {"Fecha", T::Date}}},
                    // The lines of the one invoice or purchase being built.
                    {"factura",
                     {{"cliente", T::Text},
                      {"numero", T::Text},
                      {"fecha", T::Date},
                      {"codigo", T::Text},
                      {"descripcion", T::Text},
                      {"cantidad", T::Number},
                      {"vunitario", T::Money},
                      {"vtotal", T::Money},
                      {"iva", T::Money},
                      {"lote", T::Text},
                      {"animal", T::Text},
                      {"costo", T::Money},
                      {"archivo", T::Text},
                      {"comentarios", T::Text},
                      {"totalfactura", T::Money},
                      {"subtotal", T::Money}}},
                    // The animals of the transfer under way, one row an animal moved.
                    {"animales",
                     {{"Numero", T::Text},
                      {"activo", T::YesNo},
                      {"precioventa", T::Money},
                      {"costoacum", T::Money},
                      {"pesofinal", T::Number},
                      {"pesoinicial", T::Number},
                      {"precioanimal", T::Money},
                      {"fechallegada", T::Date},
                      {"costo", T::Money}}},
                    // The piglets of the sow whose rows are being corrected, as in her file.
                    piglets("lechonesall"),
                    // The litter of the farrowing under way, one row a live piglet, females first.
                    {"lechones", {{"numero", T::Text}, {"Peso", T::Number}, {"sexo", T::Text}}},
                },
                {}};
}

}  // namespace schema

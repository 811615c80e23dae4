// "verracos.mdb"
#include "files.h"

namespace schema {

File declareVerracos()
{
    using T = Type;
    return File{"verracos.mdb",
                {
                    // The boar's card: one row, every field empty until registration fills it.
                    {"configuracion",
                     {{"numero", T::Text},
                      {"Lote", T::Text},
                      {"Animal", T::Text},
                      {"Peso", T::Number},
                      {"Fecharegistro", T::Date},
                      {"FechaNacimient", T::Date},
                      {"Observaciones", T::Memo},
                      {"Numeromontas", T::Number},
                      {"Numerolechones", T::Number}},
                     true},
                    // One row a mating by the boar: the sow's cycle, the day and the sow.
                    {"Montas", {{"Ciclo", T::Text}, {"Fecha", T::Date}, {"Cerdano", T::Text}}},
                    // One row a live piglet he sired ("7-12.5": piglet, dash, sow).
                    {"Lechones",
                     {{"Numero", T::Text}, {"Peso", T::Number}, {"Ciclo", T::Text}, {"Cerda", T::Text}}},
                },
                {}};
}

}  // namespace schema

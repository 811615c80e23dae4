// "Lechones.mdb"
#include "files.h"

namespace schema {

// The table is declared without oneRow or default values, so ensure creates it empty and a field
// left out of an insert stays null. The file's rounding stays None, so costo keeps every decimal
// written although it is a Money field, and no trigger is made.
File declareLechones()
{
    using T = Type;
    // One row a weaned piglet; rows are only added.
    return File{"Lechones.mdb",
                {
                    {"Destetos",
                     {{"numero", T::Text},
                      {"marrana", T::Text},
                      {"verraco", T::Text},
                      {"fechadestete", T::Date},
                      {"ciclo", T::Number},
                      {"pesonacimiento", T::Number},
                      {"pesodestete", T::Number},
                      {"costo", T::Money},
                      {"castradp", T::YesNo},
                      {"descolado", T::YesNo},
                      {"vermifugado", T::YesNo},
                      {"marcado", T::YesNo},
                      {"sexo", T::Text},
                      {"fechaparto", T::Date}}},
                },
                {}};
}

}  // namespace schema

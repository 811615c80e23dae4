// "Muertes.mdb"
#include "files.h"

namespace schema {

// Sold animals, dead lot animals and dead piglets each have their own table, with the spelling of
// like fields varying (costoacumulado, Costoacumulado). ensure compares column names blind to
// case, so changing only the case of a name here neither renames nor adds a column in an existing
// file.
File declareMuertes()
{
    using T = Type;
    // No index is declared, so nothing here stops one number from standing in several rows of a
    // table.
    return File{"Muertes.mdb",
              {{"vendidos",
                {{"Numero", T::Text},
                 {"fechaventa", T::Date},
                 {"precioventa", T::Money},
                 {"costoacumulado", T::Money},
                 {"factura", T::Text},
                 {"Pesoventa", T::Number},
                 {"Pesoinicial", T::Number}}},
               // One row per dead animal of a fattening lot.
               {"Animales",
                {{"numero", T::Text},
                 {"Fechamuerte", T::Date},
                 {"Pesoinicial", T::Number},
                 {"Pesomuerte", T::Number},
                 {"costoacumulado", T::Money},
                 {"motivo", T::Text},
                 {"fechainicio", T::Date}}},
               // One row per piglet that died while nursed, rows only added.
               {"lechones",
                {{"Numero", T::Text},
                 {"Ciclo", T::Number},
                 {"sexo", T::Text},
                 {"Costoacumulado", T::Money},
                 {"Fechanacimiento", T::Date},
                 {"FechaMuerte", T::Date},
                 {"Pesomuerte", T::Number},
                 {"PesoNacimiento", T::Number},
                 {"Cerda", T::Text},
                 {"verraco", T::Text},
                 {"Motivo", T::Text}}}},
              {}};
}

}  // namespace schema

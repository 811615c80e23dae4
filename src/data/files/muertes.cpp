// "Muertes.mdb"
#include "files.h"

namespace schema {

File declareMuertes()
{
    using T = Type;
    return File{"Muertes.mdb",
              {{"vendidos",
                {{"Numero", T::Text},
                 {"fechaventa", T::Date},
                 {"precioventa", T::Money},
                 {"costoacumulado", T::Money},
                 {"factura", T::Text},
                 {"Pesoventa", T::Number},
                 {"Pesoinicial", T::Number}}}},
              {}};
}

}  // namespace schema

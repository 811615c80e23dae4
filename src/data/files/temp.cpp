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
                },
                {}};
}

}  // namespace schema

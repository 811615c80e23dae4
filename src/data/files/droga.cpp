// "droga.mdb"
#include "files.h"

namespace schema {

File declareDroga()
{
    using T = Type;
    return File{"droga.mdb", {{"Drogas", {{"Nombre", T::Text}, {"Precio", T::Money}}}}, {}};
}

}  // namespace schema

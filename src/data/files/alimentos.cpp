// "alimentos.mdb"
#include "files.h"

namespace schema {

File declareAlimentos()
{
    using T = Type;
    return File{"alimentos.mdb", {{"Alimentos", {{"Nombre", T::Text}}}}, {}};
}

}  // namespace schema

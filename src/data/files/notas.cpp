// "Notas.mdb"
#include "files.h"

namespace schema {

// Nota is a Memo, which sqlType stores as TEXT too.
File declareNotas()
{
    using T = Type;
    return File{"Notas.mdb", {{"notas", {{"Nombre", T::Text}, {"Nota", T::Memo}, {"Fecha", T::Date}}}}, {}};
}

}  // namespace schema

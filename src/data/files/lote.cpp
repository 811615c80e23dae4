// "Lote.mdb"
#include "feedslots.h"
#include "files.h"

namespace schema {
namespace {

// Builds the fields of Alimxdia1: date, lot and animal count, then a feed, a quantity and a value
// field for each slot of feedslots::kLot. A slot added there needs no change here: ensure finds
// its three columns missing in an existing file and adds them.
QList<Field> feedSlots()
{
    QList<Field> f{{"Fecha", Type::Date}, {"lote", Type::Number}, {"animales", Type::Integer}};
    for (const feedslots::Slot& s : feedslots::kLot)
        f << Field{s.feedField(), Type::Text} << Field{s.quantityField(), Type::Number}
          << Field{s.valueField(), Type::Money};
    return f;
}

}  // namespace

// The values of the Configuracion row are matched to its fields by position, 18 for 18, so a field
// put in the middle needs its value at the same place or the later ones shift. They are written
// only while the table is empty; a lot that already has its row keeps it.
File declareLote()
{
    using T = Type;
    File f = File{"Lote.mdb",
              {
                  {"Configuracion",
                   {{"Lote", T::Integer},
                    {"fechainicio", T::Date},
                    {"Nocerdos", T::Number},
                    {"costoxcerdo", T::Money},
                    {"pesolote", T::Number},
                    {"fuente", T::Text},
                    {"flete", T::Money},
                    {"manoO", T::Money},
                    {"Ubicacio", T::Text},
                    {"Espacio", T::Number},
                    {"temp", T::Number},
                    {"chups", T::Integer},
                    {"raza", T::Text},
                    {"comentarios", T::Memo},
                    {"verm", T::YesNo},
                    {"vermifugo", T::Text},
                    {"peste", T::YesNo},
                    {"vacuna", T::Text}},
                   true,
                   {0, QVariant(), 0, 0, 0, "", 0, 0, "", 0, 0, 0, "", " ", 0, "", 0, ""}},
                  {"Animales",
                   {{"Numero", T::Text},
                    {"Activo", T::YesNo, 1},  // an animal typed in by hand counts as active
                    {"PesoInicial", T::Number},
                    {"PrecioAnimal", T::Money},
                    {"FechaLlegada", T::Date},
                    {"Costoacum", T::Money},
                    {"PesoFinal", T::Number},
                    {"Precioventa", T::Money}}},
                  {"Alimxdia1", feedSlots()},
                  weighings("Pesos"),
                  {"Drogas",
                   {{"Codigo", T::Text},
                    {"Nombre", T::Text},
                    {"Cantidad", T::Number},
                    {"Costo", T::Money},
                    {"Motivo", T::Text},
                    {"Fecha", T::Date}}},
                  {"OtrosGastos",
                   {{"Descripcion", T::Text}, {"Cantidad", T::Number}, {"Valor", T::Money}, {"Fecha", T::Date}}},
              },
              {
                  {"AnimActivos",
                   "SELECT rowid AS rid, Numero, FechaLlegada, PesoInicial, PrecioAnimal FROM Animales "
                   "WHERE Activo <> 0"},
              }};
    // An animal's number is unique within its lot, compared without blanks around it.
    f.indexes << Index{"AnimalesNumero", "Animales", "trim(Numero)", true};
    // In this index "7" and " 7 " clash, while rows with a null Numero do not. If a file already
    // holds such duplicates, ensure leaves the index out and answers false.
    return f;
}

}  // namespace schema

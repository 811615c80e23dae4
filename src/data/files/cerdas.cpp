// "cerdas.mdb"
#include "feedslots.h"
#include "files.h"

namespace schema {
namespace {

// A drug or procedure given to the litter, a piglet or the sow.
Table drugs(const QString& name)
{
    using T = Type;
    return {name,
            {{"ciclo", T::Text},
             {"Codigo", T::Text},
             {"Nombre", T::Text},
             {"costo", T::Money},
             {"Fecha", T::Date},
             {"Motivo", T::Text},
             {"Cantidad", T::Number}}};
}

// One day of lactation feeding: the day, seven slots and the cycle.
Table feedingDays(const QString& name)
{
    QList<Field> f{{"fecha", Type::Date}};
    for (const feedslots::Slot& s : feedslots::kLactation)
        f << Field{s.feedField(), Type::Text} << Field{s.quantityField(), Type::Number}
          << Field{s.valueField(), Type::Money};
    f << Field{"ciclo", Type::Text};
    return {name, f};
}

}  // namespace

Table piglets(const QString& name)
{
    using T = Type;
    return {name,
            {{"Numero", T::Text},
             {"ciclo", T::Text},
             {"Fechaparto", T::Date},
             {"pesonacimiento", T::Number},
             {"Pesoactual", T::Number},
             {"CostoAcumulado", T::Money},
             {"castrado", T::YesNo},
             {"descolado", T::YesNo},
             {"descolmillado", T::YesNo},
             {"marcado", T::YesNo},
             {"vermifugado", T::YesNo},
             {"sexo", T::Text},
             // Free text carried with the piglet.
             {"castracion", T::Text},
             // The code of the sow that farrowed the piglet, while
             // another sow nurses it; empty for her own piglets.
             {"madre", T::Text}}};
}

File declareCerdas()
{
    using T = Type;
    return File{"cerdas.mdb",
                {
                    // The sow's card: one row, every field empty until registration fills it.
                    {"configuracion",
                     {{"numero", T::Text},
                      {"estado", T::Text},
                      {"Peso", T::Number},
                      {"Fechanacimiento", T::Date},
                      {"FechaRegistro", T::Date},
                      {"Procedencia", T::Text},
                      {"Notetas", T::Number},
                      {"AntNoPartos", T::Number},
                      {"AntUltimoPart", T::Date},
                      {"AcumPartos", T::Number},
                      {"Observaciones", T::Memo},
                      {"JaulaGest", T::Text},
                      {"Modulo", T::Text},
                      {"CicloNo", T::Number},
                      {"AcumMontas", T::Number},
                      {"FechaIniciaGestacion", T::Date},
                      {"Acumlechones", T::Number},
                      {"FechaIniciaLactatancia", T::Date},
                      {"NoLechones", T::Number},
                      {"PromedioLechones", T::Number},
                      {"Jaula", T::Text},
                      {"PesoPromediolechones", T::Number},
                      {"Fechasalidalote", T::Date}},
                     true},
                    // One row a reproductive cycle, from mating to farrowing.
                    {"Ciclos",
                     {{"Numero", T::Text},
                      {"FechaGestacion", T::Date},
                      {"Activo", T::YesNo},
                      {"NumeroLechones", T::Number},
                      {"FechaParto", T::Date},
                      {"vivosHembras", T::Number},
                      {"MuertosHembras", T::Number},
                      {"MomiasHembras", T::Number},
                      {"VivosMachos", T::Number},
                      {"MuertosMachos", T::Number},
                      {"MomiasMachos", T::Number},
                      {"CostoGestacion", T::Money}}},
                    // One row a mating or insemination; Verraco names the boar or the product.
                    {"Montas",
                     {{"Ciclo", T::Text},
                      {"Fecha", T::Date},
                      {"Verraco", T::Text},
                      {"semen", T::YesNo},
                      {"costo", T::Money}}},
                    // The piglets she nurses now.
                    piglets("lechones"),
                    drugs("Drogalechones"),
                    drugs("DrogaCerda"),
                    feedingDays("alimentacionlechones"),
                    feedingDays("alimentacioncerda"),
                    {"otrosgastos", {{"valor", T::Money}}},
                    weighings("pesos"),
                },
                {}};
}

}  // namespace schema

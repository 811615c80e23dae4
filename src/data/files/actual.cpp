// "actual.mdb"
#include "files.h"

namespace schema {
namespace {

// A partner file: the clients' or the suppliers'; accumField is the total of
// their sales or purchases. That total and the balance are numbers that hold
// money, kept to four decimals as the books keep the amounts they add up.
QList<Field> partnerFields(const char* accumField)
{
    return {{"Nombre", Type::Text},
            {QStringLiteral("Cédula"), Type::Text},
            {"Direccion", Type::Text},
            {"Telefono", Type::Text},
            {"fax", Type::Text},
            {"Ultimaventa", Type::Date},
            {.name = QString::fromLatin1(accumField), .type = Type::Number, .rounding = Rounding::Money},
            {.name = "saldo", .type = Type::Number, .rounding = Rounding::Money},
            {"Comentarios", Type::Memo}};
}

QList<Field> priceBands()
{
    QList<Field> f;
    for (const char* band : {"1a5", "6a10", "10a12", "12a14", "14a16", "16a18", "18a20", "20a22", "22a24",
                             "24a26", "26a28", "28a30", "30a32", "32a34", "34a36", "36a38", "38a40", "40a45",
                             "45a50", "50a"})
        f << Field{QString::fromLatin1(band), Type::Money};
    return f;
}

}  // namespace

File declareActual()
{
    using T = Type;
    File f = File{"actual.mdb",
              {
                  {"Lotesb",
                   {{"Codigo", T::Integer},
                    {"archivo", T::Text},
                    {"NumeroCerdos", T::Number},
                    {"FechaInicia", T::Date},
                    {"Activo", T::YesNo}}},
                  {"Ultimo",
                   {{"ultimocodigo", T::Integer},
                    {"alimento", T::Integer},
                    {"droga", T::Integer},
                    {"empleado", T::Integer},
                    {"inventario", T::Integer},
                    {"semen", T::Integer}},
                   true,
                   {0, 0, 0, 0, 0, 0}},
                  {"deleted", {{"codigo", T::Integer}}},
                  // The breeding sows: code (lot, point, animal), lot, animal, own file and state.
                  {"Cerdas",
                   {{"Numero", T::Text},
                    {"Lote", T::Text},
                    {"Animal", T::Text},
                    {"Archivo", T::Text},
                    {"Activo", T::YesNo},
                    {"Estado", T::Text}}},
                  // The boars; ciclo is set while a mating by him awaits its farrowing.
                  {"Verracos",
                   {{"Numero", T::Text},
                    {"Lote", T::Text},
                    {"Animal", T::Text},
                    {"Archivo", T::Text},
                    {"Fecha", T::Date},
                    {"Activo", T::YesNo},
                    {"ciclo", T::YesNo},
                    {"numeromontas", T::Number},
                    {"Ultimamonta", T::Date},
                    {"numerocrias", T::Number}}},
                  // Horasmensual holds the days worked a month, not hours.
                  {"Empleados",
                   {{"SalarioMensual", T::Money},
                    {"Horasmensual", T::Number},
                    {"Codigo", T::Integer},
                    {"Nombre", T::Text},
                    {"apellido", T::Text},  // the entry date
                    {"Telefono", T::Text},
                    {"Direccion", T::Text},
                    {"Cedula", T::Text},
                    {"Funcion", T::Text},
                    {"Comentarios", T::Memo},
                    {"Activo", T::YesNo}}},
                  {"precios", priceBands(), true, {}},
                  // The invoice numbers of a client, each followed by "-".
                  {"clientes", partnerFields("Acumventas") << Field{"recordfacturas", T::Memo}},
                  {"proveedores", partnerFields("Acumcompras")},
                  // The gestation cages: a cage added by hand is usable and free.
                  {"JaulasLac",
                   {{"Numero", T::Text},
                    {"Activo", T::YesNo, 1},
                    {"Ocupado", T::YesNo, 0},
                    {"Cerda", T::Text},
                    {"Lote", T::Text},
                    {"Animal", T::Text},
                    {"Fechaocupacion", T::Text},
                    {"Modulo", T::Text}}},
                  // The farrowing pens: a pen added by hand is free.
                  {"Jaulas",
                   {{"Numero", T::Text},
                    {"Modulo", T::Text},
                    {"Nolechones", T::Integer},
                    {"Cerda", T::Text},
                    {"Ocupado", T::YesNo, 0},
                    {"FechaOcupacion", T::Text},
                    {"FechaEstimadalibre", T::Date}}},
                  // The insemination products: code from Ultimo.semen, doses in stock, cost of one.
                  {"semen",
                   {{"Numero", T::Integer},
                    {"descripcion", T::Text},
                    {"existencia", T::Number},
                    {"costo", T::Money}}},
              },
              {
                  // The active lots; rid keeps the index's row order.
                  {"Activo", "SELECT rowid AS rid, * FROM Lotesb WHERE Activo <> 0"},
                  // The active employees.
                  {"EmpActivo", "SELECT rowid AS rid, * FROM Empleados WHERE Activo <> 0"},
              }};
    // A breeding code names one sow or one boar, compared without blanks around it.
    f.indexes << Index{"CerdasNumero", "Cerdas", "trim(Numero)", true}
              << Index{"VerracosNumero", "Verracos", "trim(Numero)", true};
    return f;
}

}  // namespace schema

/*
 * Checks, prepares and posts a farrowing, and reads what the farrowing window offers.
 * checkFarrowing() and checkWeight() judge the input; buildLitter() writes a row per live piglet
 * to a scratch database, where numbers and weights may be typed in before posting. postFarrowing()
 * takes the litter from that database, not from the counts, and writes it with the cost to the
 * sow's file, the farm index and, after a mating by a boar, the boar's file. Without a fresh
 * buildLitter() an earlier litter's rows would be posted. The functions share no variables, only
 * the scratch file and FarrowingInput.
 */
#include "farrowing.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "numbers.h"
#include "posting.h"
#include "records.h"
#include "registers.h"

#include <QFileInfo>
#include <QSet>

namespace cycle {
namespace {

using Calc::sql::textOf;

// box is the object name of the widget the message is about, spelled as in the window.
herd::Refusal refuse(const QString& message, const QString& box)
{
    return herd::Refusal{{message}, box, false};
}

double value(const QString& text) { return num::leading(text); }

// Kept as constants because the check before posting and num::require() during it give the same
// message.
const QString kIronMissing = QStringLiteral("Por favor entre el hierro a aplicar o deshabilite la opcion");
const QString kVaccineMissing =
    QStringLiteral("Por favor entre la vacuna de peste porcina a aplicar o deshabilite la opcion");
const QString kWeightMissing = QStringLiteral(
    "Entre el peso promedio de los lechones, o marque la opcion de introducir manualmente los pesos");

// A dose as the box reads it: above 0 and no more than a quantity can be.
bool fitDose(const QString& text)
{
    const auto dose = num::leadingFigure(text, num::Kind::Kilos);
    return dose && *dose > 0;
}

// A count box: empty, or a whole number of 0 or more.
bool fitCount(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || (num::isWhole(t) && num::leading(t) >= 0);
}

// Must match the names that c_introparto::count() looks up.
QString boxOfCount(int i) { return QStringLiteral("Text2(%1)").arg(i); }

// The one place here that names the scratch database, shared by building, checking, averaging and
// posting the litter.
QString scratchFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("temp.mdb")); }

// One row of the scratch litter; sexo is H for a female and M for a male.
struct Piglet {
    QString numero;
    QVariant peso;
    QString sexo;
};

// alias is main when the scratch database is opened by itself, or the name it was attached under
// during a posting. Rowid order gives the rows back as buildLitter() inserted them, females first.
// peso stays a QVariant so that a weight not typed yet remains null.
QList<Piglet> scratchRows(db::Connection& c, const QString& alias)
{
    QList<Piglet> rows;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT numero, Peso, sexo FROM %1.lechones ORDER BY rowid").arg(alias)))
        rows << Piglet{textOf(r.value(0)).trimmed(), r.value(1), textOf(r.value(2)).trimmed()};
    return rows;
}

// The catalogue row of a drug by its trimmed name: its code and its price.
struct CatalogueDrug {
    QVariant codigo;
    double precio = 0;
};
// Where rows share a trimmed name, the one with the lowest rowid counts. No match gives nullopt,
// which the posting takes as nothing to book.
std::optional<CatalogueDrug> catalogueDrug(db::Connection& c, const QString& alias, const QString& name)
{
    const auto r = c.firstRow(QStringLiteral("SELECT Codigo, Precio FROM %1.Drogas WHERE trim(Nombre) = trim(?) "
                                             "ORDER BY rowid LIMIT 1")
                                  .arg(alias),
                              {name});
    if (!r)
        return std::nullopt;
    return CatalogueDrug{r->value(0), num::of(r->value(1))};
}

// What a dose of a catalogue drug costs, the dose read already. A price past
// what money can be, or that makes the dose's cost so, is the catalogue's
// fault, not the dose's: the price is named, with the drug.
double doseCost(const CatalogueDrug& drug, const QString& name, double dose)
{
    // A price of 150 and a dose of 2 cost 300.
    const double cost = drug.precio * dose;
    if (!num::fits(drug.precio, num::Kind::Money) || !num::fits(cost, num::Kind::Money))
        throw Failure(QStringLiteral("El precio de la droga %1 en el catálogo de drogas no es una cifra válida; "
                                     "corríjalo allí")
                          .arg(name.trimmed()));
    return cost;
}

}  // namespace

// Boxes 0 and 3 hold the live females and the live males: 5 and 4 make 9.
int livePiglets(const FarrowingInput& in)
{
    return static_cast<int>(num::whole(in.counts[0].trimmed()) + num::whole(in.counts[3].trimmed()));
}

// All the boxes count here, the dead and mummified included, so the result can be above
// livePiglets().
int bornPiglets(const FarrowingInput& in)
{
    long long born = 0;
    for (const QString& c : in.counts)
        born += num::whole(c.trimmed());
    return static_cast<int>(born);
}

// Returns the first refusal found, or nullopt when the input can go on. It reads no database: sow
// and drug names are only tested for being filled in, and whether they exist is settled in
// postFarrowing().
std::optional<herd::Refusal> checkFarrowing(const FarrowingInput& in)
{
    if (in.sow.trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor entre número de cerda"), QStringLiteral("Combo1"));
    const QDate day = dates::parse(in.date.trimmed());
    if (!day.isValid())
        return refuse(QStringLiteral("Por favor entre la fecha del parto"), QStringLiteral("Text1"));
    // An empty or unreadable start date skips the comparison; a farrowing on the start day itself
    // passes.
    const QDate start = dates::of(dates::storeText(in.start.trimmed()));
    if (start.isValid() && day < start)
        return refuse(QStringLiteral("La fecha del parto no puede ser anterior a la fecha de inicio del ciclo"),
                      QStringLiteral("Text1"));
    if (in.pen.trimmed().isEmpty() && in.occupiedPen.trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor entre la jaula de parición utilizada"), QStringLiteral("Combo4"));
    // Each box is tested before the sum is taken, so the refusal can name the very box that is
    // wrong.
    for (int i = 0; i < 6; ++i)
        if (!fitCount(in.counts[i]))
            return refuse(QStringLiteral("Por favor entre un número entero de 0 o más"), boxOfCount(i));
    const int born = bornPiglets(in);
    // The range is on all born, not on the live: 0 live and 3 dead pass, no piglet at all does
    // not.
    if (born < 1 || born > 39)
        return refuse(QStringLiteral("Por favor entre el numero de animales paridos"), QStringLiteral("Text2(0)"));
    if (in.iron && (in.ironDrug.trimmed().isEmpty() || !fitDose(in.ironDose)))
        return refuse(kIronMissing, QStringLiteral("Combo2"));
    if (in.vaccine && (in.vaccineDrug.trimmed().isEmpty() || !fitDose(in.vaccineDose)))
        return refuse(kVaccineMissing, QStringLiteral("Combo3"));
    // A step of 0 would give every piglet the same number, and a negative one would count
    // downwards.
    if (in.numbering && (value(in.from) < 1 || value(in.step) < 1))
        return refuse(QStringLiteral("Por favor corriga el rango de numeración"), QStringLiteral("Text9"));
    return std::nullopt;
}

std::optional<herd::Refusal> checkWeight(const FarrowingInput& in)
{
    // With individual weights the mean is worked out later from the typed rows, so in.weight is
    // not looked at here.
    if (!in.individualWeights) {
        const auto weight = num::leadingFigure(in.weight, num::Kind::Kilos);
        if (!weight || !(*weight > 0))
            return refuse(kWeightMissing, QStringLiteral("Text5"));
    }
    return std::nullopt;
}

// Writes one row for each live piglet, females first. With 3 females, 2 males, a start of 10 and a
// step of 5, the rows are 10, 15 and 20 as H, then 25 and 30 as M. Dead and mummified piglets get
// no row. The emptying and the inserts share one transaction, so they take effect together.
void buildLitter(const QString& dataDir, const FarrowingInput& in)
{
    db::Connection c(scratchFile(dataDir));
    db::Transaction t(c);
    // Emptied for every litter, so no row of an earlier one is ever posted.
    c.write(QStringLiteral("DELETE FROM lechones"));
    const long long females = num::whole(in.counts[0].trimmed());
    const int live = livePiglets(in);
    const double from = value(in.from);
    const double step = value(in.step);
    // Null marks a weight still to be typed in the grid; otherwise each piglet starts with the
    // mean.
    const QVariant weight = in.individualWeights ? QVariant() : QVariant(value(in.weight));
    for (int k = 1; k <= live; ++k) {
        const QString numero = in.numbering ? num::text(from + (k - 1) * step) : QString();
        c.write(QStringLiteral("INSERT INTO lechones (numero, Peso, sexo) VALUES (?, ?, ?)"),
                {numero, weight, k <= females ? QStringLiteral("H") : QStringLiteral("M")});
    }
    t.commit();
}

// The grid is needed when live piglets still lack something: their own weights, or their numbers
// because numbering is off. A litter with no live piglet has nothing to type.
bool litterToType(const FarrowingInput& in) { return livePiglets(in) > 0 && (in.individualWeights || !in.numbering); }

// Gives the message for the first faulty row, or nullopt if there is none. Numbers are compared as
// trimmed text, so 7 and 07 count as different. Weights are not looked at.
std::optional<QString> checkLitter(const QString& dataDir)
{
    db::Connection c(scratchFile(dataDir));
    QSet<QString> seen;
    for (const Piglet& p : scratchRows(c, QStringLiteral("main"))) {
        if (p.numero.isEmpty())
            return QStringLiteral("Cada lechón debe tener su número");
        if (seen.contains(p.numero))
            return QStringLiteral("El número de lechón %1 está repetido").arg(p.numero);
        seen.insert(p.numero);
        if (p.sexo != QStringLiteral("H") && p.sexo != QStringLiteral("M"))
            return QStringLiteral("El sexo de cada lechón debe ser H o M");
    }
    return std::nullopt;
}

// SQLite's total() gives 0 rather than null when there are no rows. A born of 0 or less returns 0,
// so nothing is divided by zero.
double typedAverage(const QString& dataDir, int born)
{
    db::Connection c(scratchFile(dataDir));
    const double sum = c.value(QStringLiteral("SELECT total(num(Peso)) FROM lechones")).toDouble();
    return born > 0 ? sum / born : 0.0;
}

// Makes all its writes inside the posting the caller opened and leaves the commit to the caller,
// so a Failure thrown at any step has to reach that caller. G is the gestation cost, booked whole
// on the cycle and in equal shares on the live piglets. Returns true when the live piglets
// outnumber the sow's teats.
bool postFarrowing(posting::Posting& p, const FarrowingInput& in, double G)
{
    db::Connection& c = p.db();
    const QString dataDir = p.dataDir();
    const QString sowCode = in.sow.trimmed();
    const QString day = dates::iso(dates::parse(in.date.trimmed()));
    const QString cycle = in.cycle.trimmed();
    // Any other marker is an insemination's cost or, with no mating found, empty; then no boar is
    // looked up and the boar steps below are skipped.
    const bool boarMating = in.marker.trimmed() == QStringLiteral("AI");

    // Every row and file is found before the first write.
    const auto sow = sowRow(c, QStringLiteral("main"), sowCode);
    if (!sow)
        throw Failure(QStringLiteral("No existe esa cerda"));
    const QString s = p.attach(existingSowFile(dataDir, *sow, sowCode));
    std::optional<QSqlRecord> boar;
    QString b;
    if (boarMating) {
        boar = boarRow(c, QStringLiteral("main"), in.sire);
        if (!boar)
            throw Failure(QStringLiteral("No existe el verraco %1").arg(in.sire.trimmed()));
        const QString boarFile = herd::registers::ownBoarFile(dataDir, *boar);
        // Tested before attaching, so that a missing file is reported with the boar it belongs to
        // and before anything is written.
        if (!QFileInfo(boarFile).isFile())
            throw Failure(QStringLiteral("No se encuentra el archivo del verraco %1").arg(in.sire.trimmed()));
        b = p.attach(boarFile);
    }
    // The SQL below reaches the attached databases by alias: s is the sow's file, b the boar's, t
    // the scratch litter and d the drug catalogue.
    const QString t = p.attach(scratchFile(dataDir));
    const QString d = p.attach(datadir::file(dataDir, QStringLiteral("droga.mdb")));

    const QList<Piglet> litter = scratchRows(c, t);
    // Taken from the scratch rows and not from the typed counts, so the figures below agree with
    // the piglets actually inserted.
    const int live = static_cast<int>(litter.size());
    // No weight, dose or cost no farm can have is booked.
    const double averageWeight = num::require(value(in.weight), num::Kind::Kilos, kWeightMissing);
    for (const Piglet& pig : litter)
        num::require(num::of(pig.peso), num::Kind::Kilos, kWeightMissing);
    num::require(G, num::Kind::Money, QStringLiteral("El costo de la gestación no es una cifra válida"));
    // A cost of 900 with 9 live piglets gives 100 each. With no live piglet the share is 0 and the
    // cost shows on the cycle alone.
    const double share = live > 0 ? G / live : 0.0;

    // 1. The piglets.
    for (const Piglet& pig : litter)
        c.write(QStringLiteral("INSERT INTO %1.lechones (ciclo, Fechaparto, Numero, pesonacimiento, Pesoactual, "
                               "CostoAcumulado, castrado, descolado, descolmillado, vermifugado, sexo, marcado) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)")
                    .arg(s),
                {cycle, day, pig.numero, pig.peso, pig.peso, share, in.castrar ? 1 : 0, in.descolar ? 1 : 0,
                in.descolmillar ? 1 : 0, pig.sexo, in.marcar ? 1 : 0});

    // 2. The cycle's figures.
    const auto cycleRow = cycleToFarrow(c, s, cycle);
    // A cycle with no row to update is passed over without an error, and the rest is still posted.
    if (cycleRow) {
        auto n = [&](int i) { return QVariant(num::whole(in.counts[i].trimmed())); };
        // NumeroLechones takes all born, the dead and mummified included, while the card in the
        // next step adds only the live ones.
        c.write(QStringLiteral("UPDATE %1.Ciclos SET NumeroLechones = ?, FechaParto = ?, VivosMachos = ?, "
                               "vivosHembras = ?, MuertosMachos = ?, MuertosHembras = ?, MomiasMachos = ?, "
                               "MomiasHembras = ?, CostoGestacion = ? WHERE rowid = ?")
                    .arg(s),
                {bornPiglets(in), day, n(3), n(0), n(4), n(1), n(5), n(2), G, cycleRow->value("rid")});
    }

    // 3. Her card.
    const auto card = c.firstRow(
        QStringLiteral("SELECT rowid, Acumlechones, Notetas FROM %1.configuracion ORDER BY rowid LIMIT 1").arg(s));
    // Thrown after writes have begun, so it relies on the caller not committing the posting.
    if (!card)
        throw Failure(QStringLiteral("No se encuentra la ficha de la cerda %1").arg(sowCode));
    // Her live piglets over all farrowings. With 40 so far, 10 now and farrowing number 5 the mean
    // is 50 / 5 = 10; a number of 0 stores 0 instead of dividing by it.
    const double piglets = num::of(card->value(1)) + live;
    const double number = value(in.number);
    // A pen already on her card wins over one picked in the list.
    const QString pen = in.occupiedPen.trimmed().isEmpty() ? in.pen.trimmed() : in.occupiedPen.trimmed();
    c.write(QStringLiteral("UPDATE %1.configuracion SET Acumlechones = ?, AcumPartos = ?, FechaIniciaLactatancia = ?, "
                           "NoLechones = ?, PromedioLechones = ?, Jaula = ?, estado = ?, PesoPromediolechones = ? "
                           "WHERE rowid = ?")
                .arg(s),
            {piglets, number, day, live, number > 0 ? piglets / number : 0.0, pen, kLactation, averageWeight,
            card->value(0)});

    // 4. Iron for each piglet, on the piglet's number.
    if (in.iron) {
        // A name without a catalogue row books no treatment. Otherwise each live piglet gets its
        // own row with the full dose and cost: a dose costing 300 for 9 piglets makes 9 rows of
        // 300.
        if (const auto drug = catalogueDrug(c, d, in.ironDrug)) {
            const double dose = num::require(value(in.ironDose), num::Kind::Kilos, kIronMissing);
            const double cost = doseCost(*drug, in.ironDrug, dose);
            for (const Piglet& pig : litter)
                c.write(QStringLiteral("INSERT INTO %1.Drogalechones (ciclo, Codigo, Nombre, costo, Fecha, Motivo, "
                                       "Cantidad) VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(s),
                        {cycle, pig.numero, in.ironDrug, cost, day,
                        QStringLiteral("Aplicación de hierro al nacer"), dose});
        }
    }
    // 5. The vaccine for the sow.
    if (in.vaccine) {
        // A single row for the sow. Codigo holds the drug's own code here, unlike in the iron
        // rows, where it holds the piglet's number.
        if (const auto drug = catalogueDrug(c, d, in.vaccineDrug)) {
            const double dose = num::require(value(in.vaccineDose), num::Kind::Kilos, kVaccineMissing);
            const double cost = doseCost(*drug, in.vaccineDrug, dose);
            c.write(QStringLiteral("INSERT INTO %1.DrogaCerda (ciclo, Codigo, Nombre, costo, Fecha, Motivo, Cantidad) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)")
                        .arg(s),
                    {cycle, textOf(drug->codigo), in.vaccineDrug, cost, day,
                    QStringLiteral("Aplicación de Vacuna al parir"), dose});
        }
    }

    // 6. Her state in the farm index.
    if (const auto row = sowRowToFarrow(c, QStringLiteral("main"), sowCode))
        c.write(QStringLiteral("UPDATE Cerdas SET Estado = ? WHERE rowid = ?"), {kLactation, row->value("rid")});

    // 7. The boar no longer awaits a farrowing. His count of piglets is handed
    // over as number text with the sign blank (" 10"); the column is a number,
    // so the file keeps the number 10, and the boar editor puts the blank back
    // when it shows the count.
    if (boar)
        c.write(QStringLiteral("UPDATE Verracos SET numerocrias = ?, ciclo = 0 WHERE rowid = ?"),
                {num::withSign(num::of(boar->value(QStringLiteral("numerocrias"))) + live), boar->value("rid")});

    // 8. From her gestation cage to her farrowing pen.
    if (in.occupiedPen.trimmed().isEmpty())
        c.write(QStringLiteral("UPDATE JaulasLac SET Ocupado = 0, Lote = '', Cerda = '', Animal = '', "
                               "FechaOcupacion = '' WHERE trim(Cerda) = ?"),
                {sowCode});
    // If the pen has no row in Jaulas, nothing is marked. A pen she already occupied is written
    // again, so its head count and date become those of this farrowing.
    if (const auto penRow = db::firstTrimmedMatch(c, QStringLiteral("Jaulas"), QStringLiteral("Numero"), pen))
        c.write(QStringLiteral("UPDATE Jaulas SET Ocupado = 1, Nolechones = ?, FechaOcupacion = ?, Cerda = ? "
                               "WHERE rowid = ?"),
                {live, day, sowCode, penRow->value("rid")});

    // 9. The piglets the boar sired.
    if (boar) {
        // Only the row with the lowest rowid is raised, so further rows in the table would not be
        // counted up as well.
        c.write(QStringLiteral("UPDATE %1.configuracion SET Numerolechones = num(Numerolechones) + ? "
                               "WHERE rowid = (SELECT min(rowid) FROM %1.configuracion)")
                    .arg(b),
                {live});
        // Adding the sow keeps equal numbers from different litters apart in the boar's file:
        // piglet 12 of sow 45 becomes 12-45.
        for (const Piglet& pig : litter)
            c.write(QStringLiteral("INSERT INTO %1.Lechones (Numero, Peso, Ciclo, Cerda) VALUES (?, ?, ?, ?)").arg(b),
                    {pig.numero + QStringLiteral("-") + in.sow, pig.peso, cycle, sowCode});
    }

    // 10. More piglets than teats.
    return live > num::of(card->value(2));
}

// Opens the posting on the farm index and commits only once every step has returned. If the inner
// call throws, commit() is not reached.
bool postFarrowing(const QString& dataDir, const FarrowingInput& in, double G)
{
    posting::Posting p(dataDir, datadir::file(dataDir, QStringLiteral("actual.mdb")),
                       QStringLiteral("el parto de la cerda %1").arg(in.sow.trimmed()));
    const bool overTeats = postFarrowing(p, in, G);
    p.commit();
    return overTeats;
}

}  // namespace cycle

namespace cycle {

// anySow counts sows in whatever state, while sows lists only those in gestation. The window can
// thus tell a farm with no sows from one where none is in gestation.
FarrowingLists farrowingLists(const QString& dataDir)
{
    FarrowingLists l;
    {
        db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        l.anySow = actual.value(QStringLiteral("SELECT count(*) FROM Cerdas")).toInt() > 0;
        for (const QSqlRecord& r : actual.rows(QStringLiteral("SELECT Numero, Estado FROM Cerdas ORDER BY rowid")))
            if (inGestation(r.value(1)))
                l.sows << textOf(r.value(0));
        // A pen whose Ocupado is null counts as free.
        for (const QSqlRecord& r :
             actual.rows(QStringLiteral("SELECT Numero FROM Jaulas WHERE NOT coalesce(Ocupado, 0) ORDER BY rowid")))
            l.pens << textOf(r.value(0));
    }
    db::Connection droga(datadir::file(dataDir, QStringLiteral("droga.mdb")));
    for (const QSqlRecord& r : droga.rows(QStringLiteral("SELECT Nombre FROM Drogas WHERE Nombre IS NOT NULL AND "
                                                         "Nombre <> '' ORDER BY rowid")))
        l.drugs << textOf(r.value(0));
    return l;
}

// Finds the sow in the farm index first, then reads her own file. nullopt means the index has no
// such sow; a file without a card row instead leaves the date, cycle, number and pen empty.
std::optional<FarrowingSow> farrowingSow(const QString& dataDir, const QString& code)
{
    QString file;
    {
        db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        const auto row = sowRow(actual, QStringLiteral("main"), code);
        if (!row)
            return std::nullopt;
        file = existingSowFile(dataDir, *row, code);
    }
    db::Connection own(file);
    FarrowingSow s;
    if (const auto card = own.firstRow(QStringLiteral("SELECT FechaIniciaGestacion, CicloNo, AcumPartos, "
                                                      "Observaciones, Jaula FROM configuracion ORDER BY rowid LIMIT 1"))) {
        const QDate start = dates::of(card->value(0));
        // The proposed date is the start of gestation plus 110 days: 1 March gives 19 June.
        // Without a valid start the date is left for the user to enter.
        s.date = start.isValid() ? dates::show(start.addDays(110)) : QString();
        s.start = dates::showText(card->value(0));
        s.cycle = textOf(card->value(1));
        // The number of the farrowing about to be recorded: 3 so far makes this one 4, and
        // postFarrowing() stores it as the new AcumPartos.
        s.number = num::text(num::of(card->value(2)) + 1);
        s.notes = textOf(card->value(3));
        s.pen = textOf(card->value(4));
    }
    // The last mating of her cycle names the sire.
    if (const auto m = matingOfCycle(own, QStringLiteral("main"), s.cycle, Pick::Last)) {
        s.sire = textOf(m->value(QStringLiteral("Verraco")));
        // A semen value other than 0 means insemination. The marker AI goes to a mating by a boar,
        // and postFarrowing() tests for that same text, so the two must change together.
        s.insemination = m->value(QStringLiteral("semen")).toInt() != 0;
        // An insemination's cost, always a number (empty reads 0).
        s.marker = s.insemination ? num::text(num::of(m->value(QStringLiteral("costo")))) : QStringLiteral("AI");
    }
    return s;
}

// Matches the name as catalogueDrug() does, trimmed and lowest rowid first, so the unit shown
// belongs to the row that gets priced.
std::optional<QString> drugUnit(const QString& dataDir, const QString& name)
{
    db::Connection droga(datadir::file(dataDir, QStringLiteral("droga.mdb")));
    const auto r = droga.firstRow(
        QStringLiteral("SELECT Unidad FROM Drogas WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1"), {name});
    if (!r)
        return std::nullopt;
    return textOf(r->value(0));
}

}  // namespace cycle

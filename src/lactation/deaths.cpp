/*
 * Books a piglet's death across several database files and answers the look-ups made before it.
 * registerDeath reads the sow's card, the piglet's row, the divisor of the shared cost and the
 * sire, closing each connection as it goes. It then builds a list of writes per file and hands the
 * whole list to the posting. The nursing sow and the sow that farrowed the piglet can differ, so
 * the litter is changed in the first one's file and the cycle counters in the other's.
 */
#include "deaths.h"

#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "nursing.h"
#include "posting.h"
#include "records.h"
#include "registers.h"

namespace lactation {
namespace {

// SQLite's name for the file a connection was opened on; inside a posting the writes use the name
// they are handed instead.
const QString kMain = QStringLiteral("main");

const QString kNoData = QStringLiteral("Por favor entre los datos del lechón");

// The nursing count of every sow whose state, trimmed, is lactation, with her
// own file; the dead piglet's sow among them.
struct NursingCount {
    // A file is listed once even if two rows lead to it, so its litter does not receive the share
    // twice.
    QStringList files;
    double piglets = 0;
};

NursingCount countNursing(const QString& dataDir)
{
    NursingCount out;
    QList<QSqlRecord> rows;
    {
        // The farm file is closed at the end of this block, before the sow files are opened one by
        // one.
        db::Connection farm(farmFile(dataDir));
        rows = farm.rows(QStringLiteral("SELECT Numero, Archivo, Estado FROM Cerdas ORDER BY rowid"));
    }
    for (const QSqlRecord& r : rows) {
        if (r.value(2).toString().trimmed() != cycle::kLactation)
            continue;
        const QString file = herd::registers::ownSowFile(dataDir, r);
        db::Connection c(file);
        // Adds up the counts stored on the cards, not the rows of the piglet tables.
        out.piglets += num::of(card(c, kMain, r.value(0).toString()).value(QStringLiteral("NoLechones")));
        if (!out.files.contains(file))
            out.files << file;
    }
    return out;
}

// The file holding the cycle a piglet was born in: its nursing sow's own
// file, or, for a piglet fostered in, the file of the sow that farrowed it
// (nothing when she is no longer registered or her file is gone).
std::optional<QString> birthFile(const QString& dataDir, const Sow& nursing, const QSqlRecord& piglet)
{
    const QString mother = piglet.value(QStringLiteral("madre")).toString().trimmed();
    // A blank mother means the piglet was never fostered, so its cycle is in the file of the sow
    // nursing it.
    if (mother.isEmpty() || mother == nursing.code)
        return nursing.file;
    const auto sow = findSow(dataDir, mother);
    // Without a birth file the death can still be booked: the caller leaves out the cycle counters
    // and logs no sire.
    if (!sow || !files::exists(sow->file))
        return std::nullopt;
    return sow->file;
}

}  // namespace

// The count comes from the card and the numbers from the piglet rows. They are read separately,
// and neither is derived from the other.
std::optional<Litter> litterOf(const QString& dataDir, const QString& sow)
{
    const auto s = findSow(dataDir, sow);
    if (!s)
        return std::nullopt;
    db::Connection c(s->file);
    Litter out;
    out.count = num::shown(card(c, kMain, s->code).value(QStringLiteral("NoLechones")));
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM lechones ORDER BY rowid")))
        out.piglets << r.value(0).toString();
    return out;
}

// An unknown sow, an unknown piglet and a blank number all give nothing rather than a refusal.
std::optional<PigletCost> pigletCost(const QString& dataDir, const QString& sow, const QString& piglet)
{
    if (piglet.trimmed().isEmpty())
        return std::nullopt;
    const auto s = findSow(dataDir, sow);
    if (!s)
        return std::nullopt;
    db::Connection c(s->file);
    const auto row = cycle::piglet(c, kMain, piglet);
    if (!row)
        return std::nullopt;
    const QVariant cost = row->value(QStringLiteral("CostoAcumulado"));
    return PigletCost{fmt::format(num::of(cost), QStringLiteral("$#,##0;($#,##0)")), num::shown(cost)};
}

// Refusals come in the order of the checks, each with the name of the box concerned. Blank input
// and a bad date are turned away before a file is opened, and the last refusal stands before the
// first write is listed.
std::optional<herd::Refusal> registerDeath(const QString& dataDir, const DeathInput& in, int groupSize,
                                           posting::Booked* booked)
{
    if (in.sow.trimmed().isEmpty())
        return herd::refusal(kNoData, QStringLiteral("Combo1"));
    if (in.piglet.trimmed().isEmpty())
        return herd::refusal(kNoData, QStringLiteral("Combo2"));
    const QDate day = dates::parse(in.date);
    if (!day.isValid())
        return herd::refusal(QStringLiteral("La fecha es incorrecta"), QStringLiteral("Text1"));
    const auto sow = findSow(dataDir, in.sow);
    if (!sow)
        return herd::refusal(QStringLiteral("La cerda  introducida no existe."), QStringLiteral("Combo1"));

    // Everything the posting needs is read first; the writes follow.
    QSqlRecord sowCard, piglet;
    {
        // Copies of the card and the row outlive this block, while the connection closes before
        // the posting works on the same file.
        db::Connection c(sow->file);
        sowCard = card(c, kMain, sow->code);
        const auto row = cycle::piglet(c, kMain, in.piglet);
        if (!row)
            return herd::refusal(kNoData, QStringLiteral("Combo2"));
        piglet = *row;
    }
    const double nursing = num::of(sowCard.value(QStringLiteral("NoLechones")));
    const double cost = num::of(piglet.value(QStringLiteral("CostoAcumulado")));
    const QString cycleNo = piglet.value(QStringLiteral("ciclo")).toString().trimmed();

    QStringList sharing;
    double divisor = 0;
    if (in.share == Share::Litter) {
        sharing << sow->file;
        // The dead piglet takes no part: with 10 on the card and a cost of 1800, the divisor is 9
        // and each of the others takes 200.
        divisor = nursing - 1;
    } else if (in.share == Share::AllNursing) {
        const NursingCount all = countNursing(dataDir);
        sharing = all.files;
        divisor = all.piglets - 1;
    }
    // A litter of one gives 1 - 1 = 0 and is refused here, which also keeps the division below
    // from dividing by zero. Share::None leaves the divisor at 0 and must skip this test.
    if (in.share != Share::None && !(divisor > 0))
        return herd::refusal(QStringLiteral("No hay otros lechones entre los cuales repartir el costo del lechón muerto; "
                                      "escoja \"Eliminar los costos.\""),
                       QStringLiteral("Option3"));
    const double share = in.share == Share::None ? 0 : cost / divisor;

    // The mating belongs to the cycle of birth, so the sire is looked up in the farrowing sow's
    // file even when another sow nurses the piglet.
    const std::optional<QString> born = birthFile(dataDir, *sow, piglet);
    QVariant sire;
    if (born) {
        db::Connection c(*born);
        if (const auto mating = cycle::matingOfCycle(c, kMain, cycleNo, cycle::Pick::First))
            sire = mating->value(QStringLiteral("Verraco"));
    }
    const QString mother = piglet.value(QStringLiteral("madre")).toString().trimmed();

    QList<posting::FileWrites> writes;
    // These lambdas capture locals by reference, so they must run before this function returns.
    // The row ids read earlier pick out exactly the piglet and card that were checked.
    writes << posting::FileWrites{sow->file, [&](db::Connection& c, const QString& a) {
                             c.write(QStringLiteral("DELETE FROM %1.lechones WHERE rowid = ?").arg(a),
                                     {piglet.value(QStringLiteral("rid"))});
                             c.write(QStringLiteral("UPDATE %1.configuracion SET NoLechones = ? WHERE rowid = ?").arg(a),
                                     {nursing - 1, sowCard.value(QStringLiteral("rid"))});
                         }};
    if (born) {
        writes << posting::FileWrites{*born, [&](db::Connection& c, const QString& a) {
                                 const auto row = cycle::cycleOfPiglet(c, a, cycleNo);
                                 const QString sex = piglet.value(QStringLiteral("sexo")).toString();
                                 // With no matching cycle, or a sex other than M or H, the
                                 // counters stay as they are and the other writes still go ahead.
                                 if (!row || (sex != QLatin1String("M") && sex != QLatin1String("H")))
                                     return;
                                 const QString live = sex == QLatin1String("M") ? QStringLiteral("VivosMachos")
                                                                                : QStringLiteral("vivosHembras");
                                 const QString dead = sex == QLatin1String("M") ? QStringLiteral("MuertosMachos")
                                                                                : QStringLiteral("MuertosHembras");
                                 // A male death turns 9 live and 1 dead into 8 and 2. The sum of
                                 // the two counters does not change.
                                 c.write(QStringLiteral("UPDATE %1.Ciclos SET %2 = ?, %3 = ? WHERE rowid = ?")
                                             .arg(a, db::quote(live), db::quote(dead)),
                                         {num::of(row->value(live)) - 1, num::of(row->value(dead)) + 1,
                                         row->value(QStringLiteral("rid"))});
                             }};
    }
    // The log keeps the full accumulated cost, whether or not it is also shared out, and names the
    // sow that farrowed the piglet rather than a foster sow.
    writes << posting::FileWrites{datadir::file(dataDir, QStringLiteral("Muertes.mdb")),
                         [&](db::Connection& c, const QString& a) {
                             const auto v = [&piglet](const char* f) { return piglet.value(QString::fromLatin1(f)); };
                             c.write(QStringLiteral("INSERT INTO %1.lechones (Numero, Ciclo, sexo, Costoacumulado, "
                                                    "Fechanacimiento, FechaMuerte, Pesomuerte, PesoNacimiento, Cerda, "
                                                    "verraco, Motivo) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
                                         .arg(a),
                                     {v("Numero"), v("ciclo"), v("sexo"), v("CostoAcumulado"), v("Fechaparto"),
                                     dates::iso(day), v("Pesoactual"), v("pesonacimiento"),
                                     mother.isEmpty() ? sow->code : mother, sire, in.motivo});
                         }};
    // Listed after the deletion, so that the dead piglet's row is gone before its own litter is
    // charged. The update has no WHERE clause because every piglet left in the file takes the same
    // share.
    for (const QString& file : sharing)
        writes << posting::FileWrites{file, [share](db::Connection& c, const QString& a) {
                                 c.write(QStringLiteral("UPDATE %1.lechones SET CostoAcumulado = "
                                                        "num(CostoAcumulado) + ?")
                                             .arg(a),
                                         {share});
                             }};
    const posting::Booked done = posting::postToFiles(
        dataDir, writes, groupSize,
        QStringLiteral("la muerte del lechón %1 de la cerda %2").arg(in.piglet.trimmed(), in.sow.trimmed()));
    // Set only once the posting has returned; a refusal leaves the caller's value untouched.
    if (booked)
        *booked = done;
    return std::nullopt;
}

}  // namespace lactation

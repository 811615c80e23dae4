/*
 * Lists the piglets of the sows in lactation, either those that still lack one task or all of
 * them, and lays the list out for printing. The build reads the sow register first and then each
 * nursing sow's own file, so piglets come grouped by sow in register order. An unreadable register
 * stops the build, while an unreadable sow file only adds her code to the missing ones. The report
 * works on texts alone, so a window can hand back the cells it shows.
 */
#include "pending.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "reporttop.h"
#include "format.h"
#include "numbers.h"
#include "registers.h"
#include "textcells.h"

#include <QSqlRecord>
#include <optional>

namespace pending {
namespace {

using Calc::sql::textOf;

const QString& kNursing = herd::registers::kLactation;
const QString kMoney = QStringLiteral("$#,####0.##;($#,##0)");
using breeding::kCrLf;

// A title line centred by its leading blanks.
QString title(int blanks, const char* text) { return QString(blanks, u' ') + QLatin1String(text); }

// Printed width of each column; the first is left-aligned, the others right.
constexpr int kWidths[] = {5, 5, 10, 8, 6, 6, 6, 14, 4};
// The columns of the birth and the current weight, printed as kilos.
constexpr int kBirthWeight = 5, kWeight = 6;
// The column of the farrowing date.
constexpr int kBorn = 2;

// The piglets a sow's own file lists; nothing when the file is missing, its
// name is unfit or it cannot be read.
// The piglets a sow's own file lists, and the count her card gives (when
// `nursed` is asked for); nothing when the file is missing, its name is unfit
// or it cannot be read.
std::optional<QList<QSqlRecord>> piglets(const QString& file, const QString& query, double* nursed = nullptr)
{
    if (file.isEmpty())
        return std::nullopt;
    try {
        db::Connection own(file);
        QList<QSqlRecord> rows = own.rows(query);
        if (nursed) {
            // A file without a card row counts as no piglets nursed. If this query fails, the
            // piglets already read are dropped too, so the sow is named as missing instead of
            // being half counted.
            const QList<QSqlRecord> card =
                own.rows(QStringLiteral("SELECT NoLechones FROM configuracion ORDER BY rowid LIMIT 1"));
            *nursed = card.isEmpty() ? 0 : num::of(card.first().value(0));
        }
        return rows;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

QString rule() { return breeding::rule(67); }

}  // namespace

const QList<Member>& members()
{
    // Built once, on the first call, and kept until the program ends, so windows and their
    // registrations can hold references to the entries. Each entry gives name, caption, flag field
    // and printed title, in that order.
    static const QList<Member> list{
        {QStringLiteral("cr_sincastrar"), QStringLiteral("Lechones pendientes de castrar"), QStringLiteral("Castrado"),
         title(23, "LECHONES SIN CASTRAR")},
        {QStringLiteral("cr_sinvermifugar"), QStringLiteral("Lechones sin vermifugar"),
         QStringLiteral("Vermifugado"), title(21, "LECHONES SIN VERMIFUGAR")},
        {QStringLiteral("cr_lechonessinmarcar"), QStringLiteral("Lechones sin marcar"), QStringLiteral("Marcado"),
         title(25, "LECHONES SIN MARCAR")},
        {QStringLiteral("cr_lechonessindescol"), QStringLiteral("Lechones sin descolmillar"),
         QStringLiteral("Descolmillado"), title(20, "LECHONES SIN DESCOLMILLAR")},
        {QStringLiteral("cr_lechonessindescolar"), QStringLiteral("Lechones sin descolar"),
         QStringLiteral("descolado"), title(23, "LECHONES SIN DESCOLAR")},
    };
    return list;
}

const Member& available()
{
    // The empty flag is what makes build() take every piglet and count the nursed ones.
    static const Member m{QStringLiteral("cr_lechonesdispo"), QStringLiteral("Lechones disponibles"), QString(),
                          title(24, "LECHONES DISPONIBLES")};
    return m;
}

// The pointer refers to the static list and must not be deleted. The list of available piglets is
// not searched, so its name gives null, as an unknown name does.
const Member* member(const QString& name)
{
    for (const Member& m : members())
        if (m.name == name)
            return &m;
    return nullptr;
}

const QStringList& headings()
{
    // The order must match the cells build() puts in a row and the printed widths, which go by
    // position. The number of headings also sets the length of the blank rows.
    static const QStringList h{QStringLiteral("Número"),          QStringLiteral("Cerda"),
                               QStringLiteral("Parto"),           QStringLiteral("Edad"),
                               QStringLiteral("Ciclo"),           QStringLiteral("Peso Nacimiento"),
                               QStringLiteral("Peso Actual"),     QStringLiteral("Costo Inicial"),
                               QStringLiteral("Sexo")};
    return h;
}

QString money(double value) { return fmt::format(value, kMoney); }

List build(const QString& dataDir, const QString& flag, const QDate& today)
{
    List out;
    QList<QSqlRecord> sows;
    {
        // A failure here is not caught, so it reaches the caller. The connection is limited to
        // this block and is gone before the sows' own files are opened.
        db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        sows = farm.rows(QStringLiteral("SELECT Numero, Estado, Archivo FROM Cerdas ORDER BY rowid"));
    }
    // Tells of an empty register only; with sows registered but none in lactation, the list is
    // empty and this stays false.
    out.noSows = sows.isEmpty();
    // The flag is one of the five field names above, never typed text; its
    // False is the stored 0 (an empty flag matches nothing).
    const bool all = flag.isEmpty();
    const QString query =
        QStringLiteral("SELECT Numero, FechaParto, Ciclo, PesoNacimiento, Pesoactual, CostoAcumulado, Sexo "
                       "FROM lechones %1 ORDER BY rowid")
            .arg(all ? QString() : QStringLiteral("WHERE %1 = 0").arg(db::quote(flag)));
    // Overwritten by each sow file that is read in full. A file that fails skips the addition
    // below, so an earlier sow's number is never added twice.
    double nursed = 0;
    for (const QSqlRecord& sow : sows) {
        const QVariant estado = sow.value(QStringLiteral("Estado"));
        // The state must match exactly; a sow without one is passed over.
        if (estado.isNull() || estado.toString() != kNursing)
            continue;
        const QVariant code = sow.value(QStringLiteral("Numero"));
        const auto found = piglets(
            herd::registers::storedSowFile(dataDir, sow.value(QStringLiteral("Archivo")).toString()), query, all ? &nursed : nullptr);
        if (!found) {
            out.missing << code.toString().trimmed();
            continue;
        }
        if (all)
            out.nursed += nursed;
        for (const QSqlRecord& p : *found) {
            const QVariant parto = p.value(QStringLiteral("FechaParto"));
            // The age is in days: born on 1 March, a piglet is 10 on 11 March. A date that cannot
            // be read leaves the age empty, but its text is still shown.
            const QDate born = dates::of(parto);
            const double cost = num::of(p.value(QStringLiteral("CostoAcumulado")));
            // Adds the number itself, not its formatted text, so the total carries no rounding
            // from the cells.
            out.cost += cost;
            out.rows << Row{textOf(p.value(QStringLiteral("Numero"))),
                            textOf(code),
                            parto.isNull() ? QString() : dates::showText(parto),
                            born.isValid() ? QString::number(born.daysTo(today)) : QString(),
                            textOf(p.value(QStringLiteral("Ciclo"))),
                            textOf(p.value(QStringLiteral("PesoNacimiento"))),
                            textOf(p.value(QStringLiteral("Pesoactual"))),
                            money(cost),
                            textOf(p.value(QStringLiteral("Sexo")))};
        }
    }
    if (all) {
        // Room for every nursed piglet; the places no piglet row reaches stay empty.
        while (out.rows.size() < out.nursed)
            out.rows << Row(headings().size());
    }
    // In both of those cases the count is 10. For a single task it is simply the number of rows
    // found.
    out.count = all ? num::text(std::max(out.nursed, double(out.rows.size()))) : QString::number(out.rows.size());
    out.costText = money(out.cost);
    return out;
}

QString report(const QString& title, const QDate& today, const QList<Row>& rows, const QString& count,
               const QString& costText)
{
    // The rule's width of 67 is given here and again in rule(); the two must stay equal for the
    // lines to match.
    QString t = breeding::reportTop(
        67, title, 29, today, QStringLiteral("No.  CERDA   FECHA      EDAD  CICLO  PESO   PESO     COSTO    SEXO"),
        QStringLiteral("           NACIMIENTO                PARTO  ACTUAL  INICIAL"));
    for (const Row& row : rows) {
        Calc::Linea line;
        for (int c = 0; c < int(std::size(kWidths)); ++c) {
            // A cell missing from a short row reads as an empty text, so each line still goes
            // through all nine columns.
            const QString text = row.value(c);
            if (c == 0)
                line.codigo(text, kWidths[c]);
            else if (c == kBorn)
                line.fecha(text, kWidths[c], 1);
            else if (c == kBirthWeight || c == kWeight)
                line.kilos(text, kWidths[c]);
            else
                line.cifra(text, kWidths[c]);
        }
        t += line.text() + kCrLf;
    }
    t += rule() + kCrLf;
    t += QStringLiteral("Total Lechones :") + count + kCrLf;
    t += QStringLiteral("Total Costo    :") + costText + kCrLf;
    // The closing rule has no line end, unlike the lines before it.
    t += rule();
    return t;
}

}  // namespace pending

/*
 * Reads the dead piglets into ready-made text cells plus a running cost, then lays the same cells
 * out as an 84-column printout. build makes the List and report takes it back, so no figure is
 * read from the database a second time. The SELECT, the headings, the column enumerators and each
 * row share one column order, and a change to one must be made in the others.
 */
#include "pigletdeaths.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "reporttop.h"
#include "format.h"
#include "numbers.h"
#include "textcells.h"

#include <QSqlRecord>

namespace pigletdeaths {
namespace {

using Calc::sql::textOf;

using breeding::kCrLf;
const QString kTotal = QStringLiteral("$#,##.##;$#,##:##");
// Paper and grid format a cost differently, hence two texts for each cost: this pattern fills
// printedCosts, kShownCost the grid cell.
const QString kRowCost = QStringLiteral("$#,##.00;$#,##:00");
const QString kShownCost = QStringLiteral("$#,##0.00;($#,##0.00)");

QString rule() { return breeding::rule(84); }

using breeding::dateText;

// Grid columns of the printed cells.
enum { kNumero, kBorn, kDied, kBirthWeight, kDeathWeight, kCost, kSow, kBoar, kCycle, kSex, kCause };

}  // namespace

const QStringList& headings()
{
    // Built once and handed out by reference. Boar and cycle have a heading here but no place in
    // the printout.
    static const QStringList h{QStringLiteral("Número"),          QStringLiteral("Fecha Nacimiento"),
                               QStringLiteral("Fecha Muerte"),    QStringLiteral("Peso Nacimiento"),
                               QStringLiteral("Peso Muerte"),     QStringLiteral("Costo"),
                               QStringLiteral("Cerda"),           QStringLiteral("Verraco"),
                               QStringLiteral("Ciclo"),           QStringLiteral("Sexo"),
                               QStringLiteral("Causa")};
    return h;
}

List build(const QString& dataDir)
{
    db::Connection deaths(datadir::file(dataDir, QStringLiteral("Muertes.mdb")));
    List out;
    // Fields are read by position below, so 5 is Costoacumulado; a field added in the middle
    // shifts every later index.
    for (const QSqlRecord& r : deaths.rows(QStringLiteral(
             "SELECT Numero, Fechanacimiento, FechaMuerte, PesoNacimiento, Pesomuerte, Costoacumulado, Cerda, "
             "verraco, Ciclo, sexo, Motivo FROM lechones ORDER BY rowid"))) {
        const QVariant cost = r.value(5);
        // Null or blank counts as no cost and shows as an empty cell, while a recorded 0 is still
        // formatted as a figure.
        const bool noCost = cost.isNull() || cost.toString().trimmed().isEmpty();
        out.cost += num::of(cost);
        // Appended even when empty, so that printedCosts[i] stays the cost of rows[i].
        out.printedCosts << (noCost ? QString() : fmt::format(num::of(cost), kRowCost));
        out.rows << QStringList{textOf(r.value(0)), dateText(r.value(1)), dateText(r.value(2)), textOf(r.value(3)),
                                textOf(r.value(4)), noCost ? QString() : fmt::format(num::of(cost), kShownCost),
                                textOf(r.value(6)), textOf(r.value(7)), textOf(r.value(8)), textOf(r.value(9)),
                                textOf(r.value(10))};
    }
    out.count = u' ' + QString::number(out.rows.size());
    out.costText = fmt::format(out.cost, kTotal);
    return out;
}

QString report(const List& list, const QDate& today, const QString& costText)
{
    QString t = breeding::reportTop(
        84, QString(37, u' ') + QStringLiteral("LECHONES MUERTOS"), 40, today,
        QStringLiteral("NUMERO      FECHA    FECHA  PESO PESO  CERDA SEXO   COSTO      MOTIVO"),
        QStringLiteral("           NACIMIENTO MUERTE  NAC MUE"));
    // Goes by index because the printed cost comes from a list parallel to the rows.
    for (int i = 0; i < list.rows.size(); ++i) {
        const QStringList& r = list.rows[i];
        // Dates in nine-character cells get a two-digit year; weights the
        // decimals that fit; a figure or code wider than its cell prints whole,
        // and two figures side by side keep a blank between them.
        t += Calc::Linea()
                 .codigo(r.value(kNumero), 9)
                 .fecha(r.value(kBorn), 9, 1)
                 .fecha(r.value(kDied), 9, 1)
                 .kilos(r.value(kBirthWeight), 4)
                 .kilos(r.value(kDeathWeight), 4)
                 .cifra(r.value(kSow), 9)
                 .cifra(r.value(kSex), 3)
                 .cifra(list.printedCosts.value(i), 14)
                 .literal(QStringLiteral(" "))
                 .texto(r.value(kCause), 15)
                 .text()
             + kCrLf;
    }
    // rule() already ends its line, so the added line end leaves a blank line before the totals.
    t += rule() + kCrLf;
    // Counts the rows afresh, since list.count carries a leading blank of its own and the label
    // already ends in one.
    t += QStringLiteral("Total animales: ") + QString::number(list.rows.size()) + kCrLf;
    t += QStringLiteral("Total costo   :") + costText + kCrLf;
    t += rule();
    return t;
}

}  // namespace pigletdeaths

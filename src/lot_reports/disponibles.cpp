/*
 * Turns the active lots of the lot index into display text and chart figures. The rows that
 * activeLots() reads are the input of both listing(), which makes one line per lot and sums the
 * heads, and chartFigures(), which takes its labels, values and average from the same fields.
 * report() reads no data: it frames lines and a total that are already text, so the print repeats
 * what it is handed.
 */
#include "disponibles.h"

#include "database.h"
#include "dates.h"
#include "format.h"
#include "lot.h"
#include "numbers.h"
#include "textcells.h"

namespace disponibles {
namespace {

const QString kRule = QString(42, u'_');
const QString kEol = QStringLiteral("\r\n");

}  // namespace

QString space(const QString& x)
{
    // A text of 5 characters gets 7 blanks.
    return x.size() < 12 ? QString(12 - x.size(), u' ') : QString();
}

QList<ActiveLot> activeLots(const QString& dataDir)
{
    db::Connection actual(lots::indexFile(dataDir));
    QList<ActiveLot> out;
    // The order by rid carries through to the list lines and to the chart's bars, since neither
    // listing() nor chartFigures() sorts again.
    QSqlQuery q = actual.exec(QStringLiteral("SELECT Codigo, NumeroCerdos, FechaInicia FROM Activo ORDER BY rid"));
    while (q.next())
        out.append({q.value(0), q.value(1), q.value(2)});
    return out;
}

QString listLine(const ActiveLot& lot, const QDate& today)
{
    const QString code = num::withSign(num::of(lot.codigo));
    const QString head = num::withSign(num::of(lot.numeroCerdos));
    const QDate start = dates::of(lot.fechaInicia);
    const QString day = dates::showText(lot.fechaInicia);
    // A start date that cannot be read leaves the days empty instead of counting from a false
    // date; a lot started ten days before today shows 10.
    const QString days = start.isValid() ? num::withSign(double(start.daysTo(today))) : QString();
    return Calc::Linea().cifra(code, 12, 0).cifra(head, 12, 0).cifra(day, 12, 0).literal(days).text();
}

Listing listing(const QList<ActiveLot>& lots, const QDate& today)
{
    Listing l;
    for (const ActiveLot& lot : lots) {
        l.lines << listLine(lot, today);
        // Summed from the stored value, not from the padded line, so the formatting cannot alter
        // the total.
        l.total += num::of(lot.numeroCerdos);
    }
    return l;
}

QString report(const QString& heading, const QStringList& lines, const QString& totalText)
{
    QString t = heading;
    t += kRule + kEol + kEol;
    t += QStringLiteral("           ANIMALES DISPONIBLES") + kEol;
    t += kRule + kEol;
    t += QStringLiteral("LOTE      CANTIDAD    FECHA INICIO  DIAS") + kEol;
    t += kRule + kEol;
    for (const QString& line : lines)
        t += line + kEol;
    t += kRule + kEol;
    t += Calc::Linea()
             .literal(QStringLiteral("Total:"))
             .cifra(fmt::formatText(totalText, QStringLiteral("#,####0;-#,####0")), 16)
             .text()
         + kEol;
    t += kRule + kEol;
    return t;
}

ChartFigures chartFigures(const QList<ActiveLot>& lots)
{
    ChartFigures f;
    double total = 0;
    for (const ActiveLot& lot : lots) {
        f.labels << num::text(num::of(lot.codigo));
        f.values << num::of(lot.numeroCerdos);
        total += f.values.last();
    }
    f.total = num::withSign(total);
    f.lots = num::withSign(double(lots.size()));
    // Without lots the average stays an empty text, which avoids dividing by 0. Lots of 10 and 15
    // heads give 25 / 2 = 12.5.
    if (!lots.isEmpty())
        f.average = fmt::format(total / double(lots.size()), QStringLiteral("#,####0.##;(#,##0)"));
    return f;
}

}  // namespace disponibles

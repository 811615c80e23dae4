/*
 * Turns an expense typed as text into rows of `OtrosGastos` in the lots' own files. Both writing
 * functions refuse first and write last: they check the boxes and the date, answer with an Outcome
 * that can name the box at fault, and only then touch a file. One divides the quantity and the
 * total over all active lots, the other books a single row in one lot. The `Valor` stored is the
 * total or a share of it, not the unit value typed.
 */
#include "expenses.h"

#include "catalog.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "posting.h"

#include <QHash>
#include <cmath>

namespace supplies {
namespace {

// The checks both windows make of the boxes that describe the expense.
std::optional<Outcome> checkBoxes(const Expense& e)
{
    if (e.descripcion.isEmpty())
        return refuse(QStringLiteral("Descripción invalida"), QStringLiteral("Text7"));
    const auto cantidad = num::leadingFigure(e.cantidad, num::Kind::Kilos);
    if (!cantidad || *cantidad == 0)
        return refuse(QStringLiteral("Valor invalido"), QStringLiteral("Text8"));
    const auto valor = num::leadingFigure(e.valor, num::Kind::Money);
    // The product is tested as well as the unit value, because two acceptable factors can still
    // multiply to a total that does not fit.
    if (!valor || *valor == 0 || !num::fits(expenseTotal(e.cantidad, e.valor), num::Kind::Money))
        return refuse(QStringLiteral("Valor invalido"), QStringLiteral("Text9"));
    return std::nullopt;
}

Outcome badDate() { return refuse(QStringLiteral("Fecha Invalida"), QStringLiteral("Text6")); }

// A share as stored: the number its plain text gives (fifteen significant digits).
double plain(double value) { return num::leading(num::text(value)); }

// %1 is the schema the row goes to: an attached file's alias when spreading, `main` when one lot
// is charged. Values are bound by position, so both callers must keep this field order.
const QString kInsert = QStringLiteral("INSERT INTO %1.OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES (?,?,?,?)");

}  // namespace

double expenseTotal(const QString& cantidad, const QString& valor)
{
    // Halves round away from zero: 0.5 x 0.25 = 0.125 gives 0.13, and -0.125 gives -0.13.
    return std::round(num::leading(cantidad) * num::leading(valor) * 100.0) / 100.0;
}

QString totalText(double total) { return fmt::format(total, QStringLiteral("$#,####0.##;($#,##0)")); }

LotCount countActiveLots(const QString& dataDir)
{
    LotCount n;
    for (const lots::Lot& l : lots::activeLots(dataDir)) {
        ++n.lots;
        n.head += l.head;
    }
    return n;
}

QList<lots::Lot> lotsWithAnimals(const QString& dataDir)
{
    QList<lots::Lot> out;
    for (const lots::Lot& l : lots::activeLots(dataDir))
        if (l.head > 0)
            out << l;
    return out;
}

Outcome spreadExpense(const QString& dataDir, const Expense& e, Split split, int groupSize)
{
    if (auto r = checkBoxes(e))
        return *r;
    const QDate day = dates::parse(e.fecha);
    if (!day.isValid())
        return badDate();
    const QList<lots::Lot> lots = lots::activeLots(dataDir);
    if (lots.isEmpty()) {
        Outcome o = refuse(QStringLiteral("No hay lotes registrados"), QString());
        o.close = true;
        return o;
    }
    double head = 0;
    for (const lots::Lot& l : lots) {
        // This applies to an equal split too. It also keeps `head` at 1 or more, so the division
        // by it below cannot be by zero.
        if (l.head < 1)
            return refuse(QStringLiteral("Lo siento, el lote No.%1 no tiene animales, Por favor desactivelo o entre "
                                         "los animales")
                              .arg(num::withSign(num::leading(l.code))),
                          QString());
        head += l.head;
    }

    const double q = num::leading(e.cantidad);
    const double t = expenseTotal(e.cantidad, e.valor);
    const double count = lots.size();
    auto rowOf = [&](const lots::Lot& l) {
        // With 100 units and lots of 10 and 30 head, an equal split gives 50 and 50, by head 25
        // and 75. Shares are not rounded to cents, so that they still add up to the total as
        // nearly as fifteen digits allow.
        const double cantidad = split == Split::Equal ? q / count : l.head * (q / head);
        const double valor = split == Split::Equal ? t / count : l.head * (t / head);
        return QVariantList{e.descripcion, plain(cantidad), plain(valor), dates::iso(day)};
    };

    QList<posting::FileWrites> writes;
    // The row is worked out now and kept inside the closure, since the loop variable is out of
    // scope by the time the writes run.
    for (const lots::Lot& l : lots)
        writes << posting::FileWrites{l.file, [&, row = rowOf(l)](db::Connection& c, const QString& alias) {
                                          c.write(kInsert.arg(alias), row);
                                      }};
    Outcome done;
    done.booked = posting::postToFiles(
        dataDir, writes, groupSize,
        QStringLiteral("los gastos del %1 aplicados a todos los lotes").arg(dates::show(day)));
    done.written = int(lots.size());
    return done;
}

Outcome chargeLot(const QString& dataDir, const std::optional<lots::Lot>& lot, const Expense& e)
{
    if (!lot)
        return refuse(QStringLiteral("Por favor escoja el número de lote"), QStringLiteral("Combo1"));
    const QDate day = dates::parse(e.fecha);
    if (!day.isValid())
        return badDate();
    const QDate start = dates::of(lot->start);
    // An expense on the start day itself is accepted, and a lot whose start is no date skips this
    // check.
    if (start.isValid() && day < start) {
        Outcome o = refuse(QStringLiteral("La fecha es anterior a la de iniciación del lote"), QStringLiteral("Text6"));
        o.replacement = dates::show(start);
        o.replace = true;
        return o;
    }
    if (auto r = checkBoxes(e))
        return *r;
    posting::Posting p(dataDir, lot->file,
                       QStringLiteral("el gasto del %1 del lote %2").arg(dates::show(day), lot->code));
    // `Valor` takes the total already rounded to cents, the same figure that checkBoxes tested.
    p.db().write(kInsert.arg(QStringLiteral("main")),
                 {e.descripcion, storedValue(Kind::Number, e.cantidad), expenseTotal(e.cantidad, e.valor),
                 dates::iso(day)});
    p.commit();
    Outcome done;
    done.written = 1;
    return done;
}

QString dateOnChoosing(const QString& box, const QString& lotStart, const QDate& today)
{
    const QDate d = dates::parse(box);
    const QDate start = dates::of(lotStart);
    if (!d.isValid() || !start.isValid())
        return box;
    // For a lot started on 10 March, with today 25 March, a box of 5 March becomes 10 March and a
    // box of 20 March becomes 25 March.
    if (start > d)
        return dates::show(start);
    if (start < d)
        return dates::show(today);
    return box;
}

}  // namespace supplies

/*
 * Turns the lot index into fixed-width text lists and totals, for the screen and for printing.
 * listing reads the rows of one state, keeps each as display strings and as a line from rowLine,
 * and adds up the head counts. The public functions choose the state; the report functions pass
 * the resulting Listing to report, which frames its lines with headings and a total. Every call
 * reads the index afresh.
 */
#include "lot_lists.h"

#include "calc.h"
#include "database.h"
#include "dates.h"
#include "formprint.h"
#include "numbers.h"
#include "paths.h"

#include <QSqlRecord>

namespace lotlists {
namespace {

const QString kEnd = QStringLiteral("\r\n");
// The rule is as wide as a row: 8 + 9 + 12 + 50 = 79 characters.
const QString kRule = QString(79, u'_');
const QString kHeading1 = QStringLiteral("NO. LOTE     CANT     FECHA                     ARCHIVO");
const QString kHeading2 = QStringLiteral("            ANIMALES  INICIA");

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

QString valueText(const QVariant& v)
{
    if (isEmptyValue(v))
        return {};
    // Values stored as numbers are formatted by num::text; text is returned untouched, so a code
    // stored as "007" keeps its zeros.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return num::text(v.toDouble());
    default:
        return v.toString();
    }
}

QString dateText(const QVariant& v) { return isEmptyValue(v) ? QString() : dates::showText(v); }

QString fileText(const QVariant& v) { return isEmptyValue(v) ? QString() : paths::normalize(v.toString()); }

QString actualPath(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("actual.mdb")); }

enum class Which { Active, Inactive };

Listing listing(const QString& dataDir, Which which)
{
    db::Connection c(actualPath(dataDir));
    Listing out;
    // The active lots come from their view, the inactive ones from the index.
    const QString sql = which == Which::Active
                            ? QStringLiteral("SELECT Codigo, NumeroCerdos, FechaInicia, archivo, Activo "
                                             "FROM Activo ORDER BY rid")
                            : QStringLiteral("SELECT Codigo, NumeroCerdos, FechaInicia, archivo, Activo "
                                             "FROM Lotesb ORDER BY rowid");
    const QList<QSqlRecord> rows = c.rows(sql);
    // Taken before the filter below, so it differs from count == 0: an index with three active
    // lots gives the inactive listing sourceEmpty false and count 0.
    out.sourceEmpty = rows.isEmpty();
    for (const QSqlRecord& r : rows) {
        const QVariant activo = r.value(QStringLiteral("Activo"));
        // Without this test a null state would go on to be judged as a number; the lot is meant to
        // appear in neither list.
        if (activo.isNull())
            continue;
        const bool isActive = num::of(activo) != 0;
        // For the inactive list this picks the lots out of the whole index; for the active one it
        // rechecks what the view returned.
        if (isActive != (which == Which::Active))
            continue;
        const QVariant codigo = r.value(QStringLiteral("Codigo"));
        const QVariant head = r.value(QStringLiteral("NumeroCerdos"));
        const QVariant start = r.value(QStringLiteral("FechaInicia"));
        const QVariant file = r.value(QStringLiteral("archivo"));
        out.lots << Lot{valueText(codigo), valueText(head), dateText(start), fileText(file)};
        out.lines += rowLine(codigo, head, start, file);
        ++out.count;
        // The total adds the stored values, not the formatted texts, so lots of 20 and 15 animals
        // give 35.
        out.total += num::of(r.value(QStringLiteral("NumeroCerdos")));
    }
    return out;
}

QString report(const Listing& l, const QString& title)
{
    // The empty text is the signal for "nothing to print"; callers test for it before opening a
    // preview.
    if (l.count == 0)
        return {};
    QString t = EncabezadoReporte();
    t += kRule + kEnd + kEnd;
    t += title + kEnd;
    t += kRule + kEnd + kEnd;
    t += kHeading1 + kEnd + kHeading2 + kEnd + kRule + kEnd;
    t += l.lines;
    t += kRule + kEnd + kEnd;
    t += QStringLiteral("Total animales: ") + num::withSign(l.total) + kEnd;
    t += kRule + kEnd;
    return t;
}

}  // namespace

QString rowLine(const QVariant& codigo, const QVariant& numeroCerdos, const QVariant& fechaInicia,
                const QVariant& archivo)
{
    // A path too long for its column shows its end, marked as cut.
    return Calc::Linea()
               .codigo(valueText(codigo), 8, 1)
               .codigo(valueText(numeroCerdos), 9, 1)
               .codigo(dateText(fechaInicia), 12, 1)
               .ruta(fileText(archivo), 50)
               .text()
           + kEnd;
}

Listing activeLots(const QString& dataDir) { return listing(dataDir, Which::Active); }

Listing inactiveLots(const QString& dataDir) { return listing(dataDir, Which::Inactive); }

QString inactiveScreenText(const Listing& l)
{
    // Holds just headings and rows, without title or total; the window shows the total in its own
    // label.
    return QStringLiteral("    ") + kEnd + kRule + kEnd + kEnd + kHeading1 + kEnd + kHeading2 + kEnd + kRule +
           kEnd + l.lines;
}

QString activeReport(const QString& dataDir)
{
    return report(activeLots(dataDir),
                  QString(31, u' ') + QStringLiteral("LOTES DISPONIBLES") + QString(21, u' '));
}

QString inactiveReport(const QString& dataDir)
{
    return report(inactiveLots(dataDir), QString(31, u' ') + QStringLiteral("Lotes Inactivos"));
}

}  // namespace lotlists

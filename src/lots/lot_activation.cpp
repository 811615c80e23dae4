/*
 * Lists the rows of Lotesb and changes the Activo flag of a single one. indexRows hands out each
 * rowid as rid, and setActive takes that number back as its key, so duplicate codes cannot confuse
 * the two.
 */
#include "lot_activation.h"

#include "database.h"
#include "numbers.h"
#include "paths.h"

#include <QSqlRecord>

namespace lotactivation {
namespace {
QString actualPath(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("actual.mdb")); }
}  // namespace

QList<IndexRow> indexRows(const QString& dataDir)
{
    db::Connection c(actualPath(dataDir));
    QList<IndexRow> out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT rowid AS rid, Codigo, FechaInicia, NumeroCerdos, "
                                                     "archivo, Activo FROM Lotesb ORDER BY rowid"))) {
        IndexRow row;
        row.rid = r.value(QStringLiteral("rid")).toLongLong();
        row.codigo = r.value(QStringLiteral("Codigo"));
        row.fechaInicia = r.value(QStringLiteral("FechaInicia"));
        row.numeroCerdos = r.value(QStringLiteral("NumeroCerdos"));
        row.archivo = r.value(QStringLiteral("archivo"));
        const QVariant a = r.value(QStringLiteral("Activo"));
        // A null state counts as inactive here, whereas the lists in lotlists leave such a lot out
        // of both.
        row.activo = !a.isNull() && num::of(a) != 0;
        out << row;
    }
    return out;
}

void setActive(const QString& dataDir, qint64 rid, bool active)
{
    db::Connection c(actualPath(dataDir));
    // A rowid matches at most one row, so any count but 1 means the row has gone.
    if (c.write(QStringLiteral("UPDATE Lotesb SET Activo = ? WHERE rowid = ?"), {active ? 1 : 0, rid}) != 1)
        throw Failure(QStringLiteral("El lote ya no está en el índice de lotes."));
}

}  // namespace lotactivation

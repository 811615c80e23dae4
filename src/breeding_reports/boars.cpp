/*
 * Reads the boars from the table Verracos and lays them out as a fixed-width text report. rows
 * turns each record into six texts, dates included, and report picks them out by index, so the
 * query's column order and those indexes must change together. report itself needs no database,
 * only the list and the day for its heading.
 */
#include "boars.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "reporttop.h"
#include "textcells.h"

#include <QSqlRecord>

namespace boars {
namespace {

using breeding::kCrLf;

// The width matches the cells of a line in report: 9 + 5 + 11 + 9 + 9 + 9 = 52.
QString rule() { return breeding::rule(52); }

using breeding::dateText;

}  // namespace

QList<Row> rows(const QString& dataDir)
{
    db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    QList<Row> out;
    for (const QSqlRecord& r : farm.rows(QStringLiteral(
             "SELECT Numero, Lote, Fecha, numeromontas, numerocrias, Ultimamonta FROM Verracos ORDER BY rowid"))) {
        using Calc::sql::textOf;
        out << Row{textOf(r.value(0)), textOf(r.value(1)), dateText(r.value(2)),
                   textOf(r.value(3)), textOf(r.value(4)), dateText(r.value(5))};
    }
    return out;
}

QString report(const QList<Row>& rows, const QDate& today)
{
    QString t = breeding::reportTop(52, QString(15, u' ') + QStringLiteral("REPRODUCTORES DISPONIBLES"), 24, today,
                                    QStringLiteral("NUMERO     LOTE    FECHA    NUMERO   NUMERO  ULTIMA"),
                                    QStringLiteral("                            MONTAS   CRIAS   MONTA"));
    for (const Row& r : rows) {
        // A code or figure wider than its cell prints whole; a date in the
        // nine-character cell gets a two-digit year rather than losing its day.
        t += Calc::Linea()
                 .codigo(r.value(0), 9)
                 .cifra(r.value(1), 5)
                 .fecha(r.value(2), 11, 1)
                 .cifra(r.value(3), 9)
                 .cifra(r.value(4), 9)
                 .fecha(r.value(5), 9, 1)
                 .text()
             + kCrLf;
    }
    t += rule() + kCrLf;
    // The total is the number of rows passed in, so an empty list still prints the heading and a
    // total of 0. The closing rule carries no line end.
    t += QStringLiteral("Total animales: ") + QString::number(rows.size()) + kCrLf;
    t += rule();
    return t;
}

}  // namespace boars

/*
 * Carries a weighing session through a scratch table: preparaPesaje fills it with the lot's
 * animals at weight 0, and postPesaje moves the weights typed since then to the lot's `Pesos`.
 * checkFecha and postPesaje hold the day to the same limit, the lot's start, which applies only
 * when it can be read as a date.
 */
#include "pesaje.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "posting.h"

#include <QSet>

namespace pesos {

QString scratchFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("temp.mdb")); }

int preparaPesaje(const QString& dataDir, const QString& lotFile)
{
    db::Connection c(scratchFile(dataDir));
    c.attach(lotFile, QStringLiteral("lote"));
    const int animals = c.value(QStringLiteral("SELECT count(*) FROM lote.Animales")).toInt();
    if (animals == 0)
        return 0;
    // Emptying and refilling share one transaction, so a failure between them does not leave the
    // table without its rows.
    db::Transaction tx(c);
    c.write(QStringLiteral("DELETE FROM PesosTemp"));
    c.write(QStringLiteral("INSERT INTO PesosTemp (Numero, Peso) SELECT Numero, 0 FROM lote.Animales ORDER BY rowid"));
    tx.commit();
    return animals;
}

DateCheck checkFecha(const QString& typed, const QString& lotStart)
{
    DateCheck out;
    if (typed.isEmpty())
        return out;
    const QDate d = dates::parse(typed);
    if (!d.isValid()) {
        out.message = QStringLiteral("Fecha Invalida");
        return out;
    }
    const QDate start = dates::of(lotStart);
    // A weighing on the start day itself passes.
    if (start.isValid() && d < start) {
        out.message = kBeforeStart;
        out.replacement = dates::show(start);
        out.replace = true;
    }
    return out;
}

Pesaje postPesaje(const QString& dataDir, const lots::Lot& lotOf, const QDate& day)
{
    if (!day.isValid())
        throw Failure(kNoDay);
    // No weighing before its lot began, whatever put the day in the box.
    const QDate start = dates::of(lotOf.start);
    if (start.isValid() && day < start)
        throw Failure(kBeforeStart);
    Pesaje out;
    posting::Posting p(dataDir, scratchFile(dataDir),
                       QStringLiteral("el pesaje del lote %1 del %2").arg(lotOf.code, dates::show(day)));
    db::Connection& c = p.db();
    const QString lot = p.attach(lotOf.file);
    const auto rows = c.rows(QStringLiteral("SELECT Numero, Peso FROM PesosTemp ORDER BY rowid"));
    // The checks walk through all the rows before the first INSERT, so a bad row late in the table
    // keeps the earlier ones from being stored too.
    for (const QSqlRecord& r : rows) {
        if (!num::figure(r.value(1).toString(), num::Kind::Kilos)) {
            out.refusal = QStringLiteral("Peso invalido");
            return out;
        }
        if (!num::isNumber(r.value(0).toString())) {
            out.refusal = QStringLiteral("Numero invalido");
            return out;
        }
    }
    // A weight goes only to an animal the lot has, whatever put its number
    // in the scratch table.
    QSet<QString> animals;
    for (const QSqlRecord& a : c.rows(QStringLiteral("SELECT Numero FROM %1.Animales").arg(lot)))
        animals.insert(numeroanimal::clave(a.value(0)));
    // Only a weight that would be stored needs a known animal; rows at 0 are let through. Both
    // sides are compared by their `clave`, so the two tables need not write a number identically.
    for (const QSqlRecord& r : rows) {
        const QString numero = numeroanimal::clave(r.value(0));
        if (num::leading(r.value(1).toString()) > 0 && !animals.contains(numero)) {
            out.refusal = QStringLiteral("El animal %1 no está en este lote; no se registró ningún peso.").arg(numero);
            return out;
        }
    }
    for (const QSqlRecord& r : rows) {
        const double peso = num::leading(r.value(1).toString());
        if (peso <= 0)
            continue;  // not weighed this time
        c.write(QStringLiteral("INSERT INTO %1.Pesos (Peso, Fecha, Numero) VALUES (?, ?, ?)").arg(lot),
                {peso, dates::iso(day), r.value(0)});
        ++out.stored;
    }
    // Emptied under the same commit as the inserts: were the rows left behind, posting again would
    // store the weights twice.
    c.write(QStringLiteral("DELETE FROM main.PesosTemp"));
    p.commit();
    return out;
}

}  // namespace pesos

#include "calc.h"
#include "calc_sql.h"

#include "datadir.h"
#include "dates.h"
#include "numeroanimal.h"
#include "handover.h"
#include "posting.h"

#include <QDate>

// Taking an animal out of its lot: the posting behind a sale, a transfer and
// a death.
namespace Calc {
using namespace sql;

double EliminaAnimal(posting::Posting& p, const QVariant& lote, const QVariant& animal, const QVariant& Fecha,
                     const QVariant& PrecioVenta, const QVariant& peso, const QVariant& costoacumulado,
                     const QString& factura)
{
    const QDate f = dates::of(Fecha);
    if (!f.isValid())
        throw Failure(QStringLiteral("La fecha \"%1\" no es una fecha válida; no se retiró el animal.")
                          .arg(textOf(Fecha)));
    const QString code = textOf(lote).trimmed();
    const QString number = numeroanimal::clave(animal);

    db::Connection& c = p.db();
    const auto l = activeLot(c, lote);
    if (!l)
        return 0.0;
    const QString lot = p.attach(l->file);
    const QString muertes = p.attach(datadir::file(p.dataDir(), QStringLiteral("Muertes.mdb")));

    // The animal's rows; the last one gives the arrival and the entry weight.
    const QList<QSqlRecord> rows = c.rows(QStringLiteral("SELECT rowid, PesoInicial, FechaLlegada FROM %1.Animales "
                                                         "WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid")
                                              .arg(lot),
                                          {number});
    if (rows.isEmpty())
        return 0.0;  // not an animal of the lot: nothing changes
    const QVariant entryWeight = rows.last().value(1);
    const QDate arrival = dates::of(rows.last().value(2));
    c.write(QStringLiteral("DELETE FROM %1.Animales WHERE " NUMEROANIMAL_IGUAL("Numero")).arg(lot), {number});
    const double left = c.value(QStringLiteral("SELECT count(*) FROM %1.Animales").arg(lot)).toDouble();

    // The sales log.
    c.write(QStringLiteral("INSERT INTO %1.vendidos (Numero, fechaventa, precioventa, costoacumulado, factura, "
                           "Pesoventa, Pesoinicial) VALUES (?,?,?,?,?,?,?)")
                .arg(muertes),
            {code + u'.' + number, dates::iso(f), PrecioVenta, num::of(costoacumulado), factura, num::of(peso),
            entryWeight});

    // The feeding days the animal shared lose its share: each filled slot
    // keeps q - q/n, so every remaining animal's share of the day stays as it
    // was. A day with no head count above 0 is left as it is.
    if (arrival.isValid() && arrival <= f) {
        QStringList sets;
        QStringList anyFilled;
        for (const Slot& s : kSlots) {
            const QString q = db::quote(QString::fromLatin1(s.quantity));
            sets << QStringLiteral("%1 = CASE WHEN %2 THEN num(%1) - num(%1) / num(animales) ELSE %1 END")
                        .arg(q, slotFilled(s));
            anyFilled << QStringLiteral("(%1)").arg(slotFilled(s));
        }
        sets << QStringLiteral("animales = CASE WHEN num(animales) - 1 = 0 THEN NULL WHEN %1 THEN num(animales) - 1 "
                               "ELSE animales END")
                    .arg(anyFilled.join(QStringLiteral(" OR ")));
        c.write(QStringLiteral("UPDATE %1.Alimxdia1 SET %2 WHERE %3 AND date(trim(Fecha)) BETWEEN ? AND ?")
                    .arg(lot, sets.join(QStringLiteral(", ")), sharedDay()),
                {dates::iso(arrival), dates::iso(f)});
    }

    c.write(QStringLiteral("DELETE FROM %1.Drogas WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo")).arg(c.schema(lot)),
            {number});

    // The other expenses lose the share the animal bore (Valor / N), so each
    // remaining animal's share stays as it was.
    if (l->head > 0)
        c.write(QStringLiteral("UPDATE %1.OtrosGastos SET Valor = num(Valor) - num(Valor) / ? WHERE %2")
                    .arg(lot, present(QStringLiteral("Valor"))),
                {l->head});

    c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = ?, pesolote = num(pesolote) - ? "
                           "WHERE rowid = (SELECT rowid FROM %1.Configuracion ORDER BY rowid LIMIT 1)")
                .arg(lot),
            {left, num::of(peso)});

    // Weighings are matched blanks aside, as the animal's rows are: a number
    // stored as " 5" keeps no weighing behind.
    c.write(QStringLiteral("DELETE FROM %1.Pesos WHERE " NUMEROANIMAL_IGUAL("Numero")).arg(lot), {number});

    double answer = 0.0;
    if (left <= 0) {
        c.write(QStringLiteral("DELETE FROM main.Lotesb WHERE Activo <> 0 AND trim(Codigo) = trim(?)"), {textOf(lote)});
        answer = -22.0;
    } else {
        c.write(QStringLiteral("UPDATE main.Lotesb SET NumeroCerdos = ? WHERE rowid = ?"), {left, l->rid});
    }
    return answer;
}

double EliminaAnimal(const QVariant& lote, const QVariant& animal, const QVariant& Fecha,
                     const QVariant& PrecioVenta, const QVariant& peso, const QVariant& costoacumulado,
                     const QString& factura)
{
    posting::Posting p(Camino(), datadir::file(Camino(), QStringLiteral("actual.mdb")),
                       QStringLiteral("la salida del animal %1 del lote %2")
                           .arg(animal.toString().trimmed(), lote.toString().trimmed()));
    const double answer = EliminaAnimal(p, lote, animal, Fecha, PrecioVenta, peso, costoacumulado, factura);
    p.commit();
    return answer;
}

}  // namespace Calc

#include "calc.h"
#include "calc_sql.h"

#include "dates.h"
#include "numeroanimal.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>
#include <QVector>

// Many animals of one lot leaving it at once (a sale of a whole lot): every
// table of the lot is read and written once, while each figure goes through
// the same steps, in the same order, as one removal after the other would
// take it, so that the result is the same to the last digit.
namespace Calc {
using namespace sql;
namespace {

// SQL's test that a field holds something, on a value already read.
bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// One removal that finds its animal.
struct Step {
    QString numero;     // trimmed
    QDate fecha;
    QDate arrival;      // of the animal's last row
    QVariant entryWeight;
    const Baja* baja = nullptr;
    double head = 0;    // the lot's head count that the step shares expenses by
};

QString jsonList(const QStringList& items)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

}  // namespace

double EliminaAnimales(db::Connection& c, const QString& actual, const QString& muertes,
                       const std::function<QString(const QString& lotFile)>& aliasOf, const QVariant& lote,
                       const QList<Baja>& bajas, const QString& factura, qsizetype* vaciadoPor)
{
    QList<QDate> fechas;
    for (const Baja& b : bajas) {
        const QDate f = dates::of(b.Fecha);
        if (!f.isValid())
            throw Failure(QStringLiteral("La fecha \"%1\" no es una fecha válida; no se retiró el animal.")
                              .arg(textOf(b.Fecha)));
        fechas << f;
    }
    const auto r = c.firstRow(QStringLiteral("SELECT rid, archivo, num(NumeroCerdos) FROM %1.Activo "
                                             "WHERE trim(Codigo) = trim(?) ORDER BY rid LIMIT 1")
                                  .arg(actual),
                              {textOf(lote)});
    if (!r || bajas.isEmpty())
        return 0.0;
    const qint64 rid = r->value(0).toLongLong();
    const QString lot = aliasOf(paths::normalize(r->value(1).toString()));
    const QString code = textOf(lote).trimmed();

    // The animals: rows per number, and each number's last row.
    struct Animal {
        int rows = 0;
        QVariant entryWeight;
        QDate arrival;
    };
    QHash<QString, Animal> animals;
    int left = 0;
    {
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT " NUMEROANIMAL_SQL("Numero") ", PesoInicial, FechaLlegada FROM %1.Animales "
                           "ORDER BY rowid")
                .arg(lot));
        while (q.next()) {
            Animal& a = animals[q.value(0).toString()];
            ++a.rows;
            a.entryWeight = q.value(1);
            a.arrival = dates::of(q.value(2));
            ++left;
        }
    }

    // The removals that take place, in order, each with the head count the
    // expenses are shared by at its turn: the index's at first, then the
    // animals left.
    QList<Step> steps;
    QStringList gone;
    qsizetype lastStep = -1;  // the index in bajas of the last removal that takes place
    double head = r->value(2).toDouble();
    for (qsizetype i = 0; i < bajas.size() && left > 0; ++i) {
        const QString numero = numeroanimal::clave(bajas[i].animal);
        const auto it = animals.find(numero);
        if (it == animals.end() || it->rows == 0)
            continue;
        steps.append({numero, fechas[i], it->arrival, it->entryWeight, &bajas[i], head});
        gone << numero;
        left -= it->rows;
        it->rows = 0;
        head = left;
        lastStep = i;
    }
    if (steps.isEmpty())
        return 0.0;

    const QString goneList = jsonList(gone);
    // The rows of the numbers gone, numbers compared as numeroanimal.h compares them.
    c.write(QStringLiteral("DELETE FROM %1.Animales WHERE " NUMEROANIMAL_EN_LISTA("Numero")).arg(lot),
            {goneList});

    // The sales log, one row per animal in the order of the removals.
    const QString logSql = QStringLiteral("INSERT INTO %1.vendidos (Numero, fechaventa, precioventa, costoacumulado, "
                                          "factura, Pesoventa, Pesoinicial) VALUES (?,?,?,?,?,?,?)")
                               .arg(muertes);
    for (const Step& s : steps)
        c.write(logSql, {code + u'.' + s.numero, dates::iso(s.fecha), s.baja->PrecioVenta,
                         num::of(s.baja->costoacumulado), factura, num::of(s.baja->peso), s.entryWeight});

    // Feeding days: each removal whose stay covers the day takes its share
    // out of each filled slot (q - q/n) and one head out of the day's count,
    // as long as the day still shares its feed.
    {
        QStringList fields{QStringLiteral("animales")};
        for (const Slot& s : kSlots)
            fields << db::quote(s.quantityField()) << db::quote(s.valueField());
        // Per day: the head count and each slot's quantity as numbers, and
        // which slots count; a slot keeps counting once written, since its
        // value is not touched.
        struct Day {
            qint64 rowid;
            QString iso;
            bool shares;  // a head count present
            double head;
            QVariant heads;  // the stored head count, written back when unchanged
            QVector<QVariant> quantities;
            QVector<double> q;
            QVector<bool> filled;
            bool changed = false;
        };
        QList<Day> days;
        {
            QSqlQuery q = c.exec(QStringLiteral("SELECT rowid, date(trim(Fecha)), %1 FROM %2.Alimxdia1 "
                                                "WHERE date(trim(Fecha)) IS NOT NULL ORDER BY rowid")
                                     .arg(fields.join(QStringLiteral(", ")), lot));
            while (q.next()) {
                Day d{q.value(0).toLongLong(), q.value(1).toString(), present(q.value(2)), num::of(q.value(2)),
                      q.value(2), {}, {}, {}};
                for (int k = 0; k < int(kSlots.size()); ++k) {
                    const QVariant quantity = q.value(3 + 2 * k);
                    d.quantities << quantity;
                    d.q << num::of(quantity);
                    d.filled << (present(quantity) && present(q.value(4 + 2 * k)));
                }
                days << d;
            }
        }
        for (const Step& s : steps) {
            if (!s.arrival.isValid() || s.arrival > s.fecha)
                continue;
            const QString from = dates::iso(s.arrival);
            const QString to = dates::iso(s.fecha);
            for (Day& d : days) {
                if (!d.shares || d.head <= 0 || d.iso < from || d.iso > to)
                    continue;
                const double n = d.head;
                bool some = false;
                for (int k = 0; k < d.q.size(); ++k) {
                    if (!d.filled[k])
                        continue;
                    some = true;
                    d.q[k] = d.q[k] - d.q[k] / n;
                    d.quantities[k] = d.q[k];
                }
                if (n - 1 == 0) {
                    d.shares = false;
                    d.heads = QVariant();
                } else if (some) {
                    d.head = n - 1;
                    d.heads = d.head;
                }
                d.changed = true;
            }
        }
        QStringList sets{QStringLiteral("animales = ?")};
        for (const Slot& s : kSlots)
            sets << db::quote(s.quantityField()) + QStringLiteral(" = ?");
        const QString updateSql = QStringLiteral("UPDATE %1.Alimxdia1 SET %2 WHERE rowid = ?")
                                      .arg(lot, sets.join(QStringLiteral(", ")));
        for (const Day& d : days) {
            if (!d.changed)
                continue;
            QVariantList params{d.heads};
            for (const QVariant& quantity : d.quantities)
                params << quantity;
            params << d.rowid;
            c.write(updateSql, params);
        }
    }

    c.write(QStringLiteral("DELETE FROM %1.Drogas WHERE " NUMEROANIMAL_VALOR_EN_LISTA("Codigo")).arg(c.schema(lot)),
            {goneList});

    // Other expenses: each removal takes the share it bore, Valor / N.
    {
        QList<QPair<qint64, double>> expenses;
        {
            QSqlQuery q = c.exec(QStringLiteral("SELECT rowid, Valor FROM %1.OtrosGastos ORDER BY rowid").arg(lot));
            while (q.next()) {
                if (!present(q.value(1)))
                    continue;
                double v = num::of(q.value(1));
                bool changed = false;
                for (const Step& s : steps) {
                    if (s.head > 0) {
                        v = v - v / s.head;
                        changed = true;
                    }
                }
                if (changed)
                    expenses.append({q.value(0).toLongLong(), v});
            }
        }
        for (const auto& [rowid, v] : expenses)
            c.write(QStringLiteral("UPDATE %1.OtrosGastos SET Valor = ? WHERE rowid = ?").arg(lot), {v, rowid});
    }

    // The card: the head count left and the weight sold taken off, one
    // animal after the other.
    if (const auto card = c.firstRow(
            QStringLiteral("SELECT rowid, pesolote FROM %1.Configuracion ORDER BY rowid LIMIT 1").arg(lot))) {
        double weight = num::of(card->value(1));
        for (const Step& s : steps)
            weight = weight - num::of(s.baja->peso);
        c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = ?, pesolote = ? WHERE rowid = ?").arg(lot),
                {double(left), weight, card->value(0)});
    }

    c.write(QStringLiteral("DELETE FROM %1.Pesos WHERE " NUMEROANIMAL_EN_LISTA("Numero")).arg(lot),
            {goneList});

    if (left <= 0) {
        c.write(QStringLiteral("DELETE FROM %1.Lotesb WHERE Activo <> 0 AND trim(Codigo) = trim(?)").arg(actual),
                {textOf(lote)});
        if (vaciadoPor)
            *vaciadoPor = lastStep;
        return -22.0;
    }
    c.write(QStringLiteral("UPDATE %1.Lotesb SET NumeroCerdos = ? WHERE rowid = ?").arg(actual), {double(left), rid});
    return 0.0;
}

}  // namespace Calc

#include "transferencia.h"

#include "animales.h"
#include "archivarlote.h"
#include "calc.h"
#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "lot.h"
#include "messages.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "posting.h"

#include <QHash>
#include <QSqlRecord>

namespace transferencia {
namespace {

QString numeroText(const QVariant& v) { return Calc::sql::textOf(v); }

// The active lot of a code inside the posting; Failure when there is none.
lots::Lot activeLot(db::Connection& c, const QString& code, const QString& side)
{
    const auto lot = lots::findLot(c, code);
    if (!lot || !lot->active)
        throw Failure(QStringLiteral("El lote %1 %2 no está entre los lotes activos; no se transfirió nada.")
                          .arg(side, code.trimmed()));
    return *lot;
}

}  // namespace

QList<Entrada> entradas(const QString& dataDir, const QString& lotCode, const QString& lotFile)
{
    const animales::BreedingRegister reg = animales::breedingRegister(dataDir);
    db::Connection c(lotFile);
    QList<Entrada> out;
    const QString code = lotCode.trimmed();
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid"))) {
        const QString numero = numeroText(r.value(0));
        QString label;
        switch (reg.of(code, numero)) {
        case animales::Breeding::Sow:
            label = QStringLiteral("Cerda de cría No. ") + code + u'.';
            break;
        case animales::Breeding::Boar:
            label = QStringLiteral("Reproductor No. ") + code + u'.';
            break;
        case animales::Breeding::None:
            break;
        }
        out.append({label + numero, numero, !label.isEmpty()});
    }
    return out;
}

QSet<QString> numeros(const QString& lotFile)
{
    db::Connection c(lotFile);
    QSet<QString> out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT " NUMEROANIMAL_VALOR_SQL("Numero") " FROM Animales")))
        out.insert(r.value(0).toString());
    return out;
}

bool renumera(QList<Movido>& movidos, const QSet<QString>& destino, QWidget* parent)
{
    for (qsizetype i = 0; i < movidos.size(); ++i) {
        // The numbers this animal may not take: the destination's and every
        // other moved animal's as it stands now, by value ("07" takes 7).
        const auto taken = [&](const QString& n) {
            const QString key = numeroanimal::claveValor(n);
            if (destino.contains(key))
                return true;
            for (qsizetype k = 0; k < movidos.size(); ++k)
                if (k != i && numeroanimal::claveValor(movidos[k].nuevo) == key)
                    return true;
            return false;
        };
        QString current = movidos[i].nuevo.trimmed();
        while (taken(current)) {
            const QString answer =
                msg::input(QStringLiteral("El animal No. ") + current + QStringLiteral(" ya existe...\nNuevo Número ?"),
                           QString(), QString(), parent)
                    .trimmed();
            if (answer.isEmpty()) {
                if (msg::box(QStringLiteral("No dio un número nuevo para el animal No. %1. "
                                            "¿Desea abandonar la transferencia?")
                                 .arg(current),
                             msg::Buttons::YesNo, msg::Icon::Question, QString(), parent)
                    == msg::Answer::Yes)
                    return false;
                continue;
            }
            if (!animales::numeroProblem(answer).isEmpty())
                continue;  // not an animal number: asked again
            current = answer;
        }
        movidos[i].nuevo = current;
    }
    return true;
}

Resultado transfiere(const QString& dataDir, const Transferencia& t)
{
    if (t.animales.isEmpty())
        throw Failure(QStringLiteral("No ha escogido ningun animal para transferir"));
    if (!t.fecha.isValid())
        throw Failure(QStringLiteral("Fecha Invalida"));
    if (t.origen.trimmed() == t.destino.trimmed())
        throw Failure(QStringLiteral("El lote de origen y el lote destino son el mismo; no se transfirió nada."));

    // Every cost is taken from the origin as it stands, in one pass over it.
    QHash<QString, double> costs;
    for (const Calc::AnimalCost& a : Calc::CostoAnimales(t.origen, dates::iso(t.fecha)))
        costs.insert(a.numero, a.costo);

    const QString day = dates::iso(t.fecha);
    posting::Posting p(dataDir, lots::indexFile(dataDir),
                       QStringLiteral("la transferencia de animales del lote %1 al lote %2")
                           .arg(t.origen.trimmed(), t.destino.trimmed()));
    db::Connection& c = p.db();
    const lots::Lot origin = activeLot(c, t.origen, QStringLiteral("de origen"));
    const lots::Lot target = activeLot(c, t.destino, QStringLiteral("destino"));
    const QString o = p.attach(origin.file);
    const QString d = p.attach(target.file);
    const QString scratch = p.attach(datadir::file(dataDir, QStringLiteral("temp.mdb")));
    const texthash::Map<double> originWeights = Calc::ultimosPesos(c, o);

    // The moved animals as the origin holds them, under their new numbers;
    // a number the destination or another moved animal has, by value as the
    // hand-entry grid compares them, stops the whole transfer.
    const auto taken = [&](const QString& nuevo) {
        return Failure(QStringLiteral("El animal No. %1 ya existe en el lote %2; no se transfirió nada.")
                           .arg(nuevo, target.code));
    };
    QStringList nuevos;
    for (const Movido& m : t.animales)
        nuevos << m.nuevo.trimmed();
    if (const QStringList held = animales::numerosOcupados(c, d, nuevos); !held.isEmpty())
        throw taken(held.first());
    c.write(QStringLiteral("DELETE FROM %1.animales").arg(scratch));
    QSet<QString> newNumbers;  // by numeroanimal::claveValor
    for (const Movido& m : t.animales) {
        const QString nuevo = m.nuevo.trimmed();
        const QString key = numeroanimal::claveValor(nuevo);
        if (newNumbers.contains(key))
            throw taken(nuevo);
        newNumbers.insert(key);
        const QList<QSqlRecord> rows =
            c.rows(QStringLiteral("SELECT Activo, Precioventa, Costoacum, PesoFinal, PesoInicial, PrecioAnimal "
                                  "FROM %1.Animales WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid")
                       .arg(o),
                   {m.numero});
        if (rows.isEmpty())
            throw Failure(QStringLiteral("El animal No. %1 no está en el lote %2; no se transfirió nada.")
                              .arg(m.numero.trimmed(), origin.code));
        for (const QSqlRecord& r : rows)
            c.write(QStringLiteral("INSERT INTO %1.animales (Numero, activo, precioventa, costoacum, pesofinal, "
                                   "pesoinicial, precioanimal, fechallegada, costo) VALUES (?,?,?,?,?,?,?,?,?)")
                        .arg(scratch),
                    {nuevo, r.value(0), num::of(r.value(1)), num::of(r.value(2)), num::of(r.value(3)),
                    num::of(r.value(4)), num::of(r.value(5)), day, costs.value(numeroanimal::clave(m.numero), 0.0)});
    }

    // The destination: its animals, one weighing each, its weight and card.
    const int before = c.value(QStringLiteral("SELECT count(*) FROM %1.Animales").arg(d)).toInt();
    c.write(QStringLiteral("INSERT INTO %1.Animales (Numero, Activo, Precioventa, Costoacum, PesoFinal, PesoInicial, "
                           "PrecioAnimal, FechaLlegada) SELECT Numero, activo, precioventa, 0, pesofinal, pesoinicial, "
                           "costo, fechallegada FROM %2.animales ORDER BY rowid")
                .arg(d, scratch));
    const auto moved = c.firstRow(QStringLiteral("SELECT count(*), total(costo) FROM %1.animales").arg(scratch));
    const int count = moved->value(0).toInt();
    const double carried = moved->value(1).toDouble();
    for (const Movido& m : t.animales)
        c.write(QStringLiteral("INSERT INTO %1.Pesos (Numero, Peso, Fecha) VALUES (?,?,?)").arg(d),
                {m.nuevo.trimmed(), originWeights.value(numeroanimal::clave(m.numero), 0.0), day});

    const texthash::Map<double> weights = Calc::ultimosPesos(c, d);
    double lotWeight = 0;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM %1.Animales ORDER BY rowid").arg(d)))
        lotWeight += weights.value(numeroanimal::clave(r.value(0)), 0.0);
    // An empty destination takes the moved animals' mean cost; one that held
    // animals the mean entry price of all of them.
    const double perHead =
        before == 0 ? (count > 0 ? carried / count : 0.0)
                    : c.value(QStringLiteral("SELECT avg(num(PrecioAnimal)) FROM %1.Animales").arg(d)).toDouble();
    c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = num(Nocerdos) + ?, pesolote = ?, costoxcerdo = ? "
                           "WHERE rowid = (SELECT rowid FROM %1.Configuracion ORDER BY rowid LIMIT 1)")
                .arg(d),
            {count, lotWeight, perHead});
    c.write(QStringLiteral("UPDATE main.Lotesb SET NumeroCerdos = num(NumeroCerdos) + ? WHERE trim(Codigo) = trim(?)"),
            {count, t.destino});

    // The origin, animal by animal, as a sale removes them.
    double answer = 0;
    for (const Movido& m : t.animales)
        answer = Calc::EliminaAnimal(p, t.origen, m.numero.trimmed(), day, 0, 0, 0, QStringLiteral("Transferencia"));

    Resultado out;
    out.movidos = count;
    if (answer == -22) {
        out.cerrado = true;
        out.archivo = lots::ArchivarLote(p, origin.code, origin.file, lots::transferArchive());
    }
    out.booked = p.commit();
    return out;
}

}  // namespace transferencia

#pragma once
// Rows the benchmarks' farms share.
#include <QDate>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <map>

#include "database.h"
#include "datadir.h"
#include "handover.h"
#include "feedslots.h"
#include "lot.h"

namespace benchfarm {

// A lot's feeding days from `first` on, every slot filled with a random
// quantity and unit price, each day shared by `head` animals.
inline void addFeedingDays(db::Connection& lot, const QDate& first, int days, int head, QRandomGenerator& rng)
{
    QStringList fields{QStringLiteral("Fecha"), QStringLiteral("animales")};
    for (const feedslots::Slot& s : feedslots::kLot)
        fields << db::quote(s.quantityField()) << db::quote(s.valueField());
    const QString sql = QStringLiteral("INSERT INTO Alimxdia1 (%1) VALUES (?%2)")
                            .arg(fields.join(u','), QStringLiteral(",?").repeated(fields.size() - 1));
    for (int d = 0; d < days; ++d) {
        QVariantList v{first.addDays(d).toString(Qt::ISODate), head};
        for (int s = 0; s < feedslots::kCount; ++s)
            v << 50 + rng.bounded(200.0) << 0.2 + rng.bounded(1.5);
        lot.write(sql, v);
    }
}

// A new active lot of the farm: its file "Lotes/<code>.mdb" of the data
// directory `data` copied from the template, listed in the farm's index
// (`actual`) and carded with `head` animals from `first` on; no animal in
// it yet. Answers the file.
inline QString listedLot(db::Connection& actual, const QString& data, int code, int head, const QDate& first)
{
    const QString file = data + QStringLiteral("Lotes/%1.mdb").arg(code);
    if (!QFile::copy(data + QStringLiteral("Lote.mdb"), file))
        qFatal("cannot copy the lot template");
    actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                "VALUES (?,?,?,?,1)"),
                 {code, file, head, first.toString(Qt::ISODate)});
    db::Connection lot(file);
    lot.write(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
              {code, first.toString(Qt::ISODate), head});
    return file;
}

// The days of a lot weighed once a week over a year.
struct WeighedLot {
    static constexpr int kDays = 364;  // a year: 52 weeks
    static constexpr int kEvery = 7;   // a weighing a week
};

// A lot of `animals` animals in its own file "Lotes/<code>.mdb" of the data
// directory, weighed once a week over a year from 01/01/2023 on (53
// weighing days); one animal in ten arrives up to two months late, and a
// few animals are missed at each weighing. Answers the file.
inline QString addWeighedLot(const QString& data, int code, int animals, QRandomGenerator& rng)
{
    using W = WeighedLot;
    const QString file = data + QStringLiteral("Lotes/%1.mdb").arg(code);
    if (!QFile::copy(data + QStringLiteral("Lote.mdb"), file))
        qFatal("cannot copy the lot template");
    const QDate first(2023, 1, 1);
    db::Connection lot(file);
    db::Transaction tx(lot);
    QList<int> arrival;
    for (int i = 1; i <= animals; ++i) {
        const int late = rng.bounded(10) == 0 ? rng.bounded(60) : 0;
        arrival << late;
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                 "VALUES (?,1,?,?,?)"),
                  {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                  first.addDays(late).toString(Qt::ISODate)});
    }
    for (int d = 0; d <= W::kDays; d += W::kEvery)
        for (int i = 1; i <= animals; ++i) {
            if (d < arrival[i - 1] || rng.bounded(50) == 0)
                continue;
            lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                      {QString::number(i), 20 + d * 0.3 + rng.bounded(5.0), first.addDays(d).toString(Qt::ISODate)});
        }
    tx.commit();
    return file;
}

// A fresh farm under `root` with one lot weighed weekly (addWeighedLot) of
// each size, coded 1, 2...: its lots by head count.
inline std::map<int, lots::Lot> weighedLots(const QString& root, std::initializer_list<int> sizes)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    QRandomGenerator rng(2024);
    std::map<int, lots::Lot> out;
    int code = 0;
    for (int animals : sizes) {
        ++code;
        const QString file = addWeighedLot(data, code, animals, rng);
        out[animals] = lots::Lot{QString::number(code), file, QStringLiteral("2023-01-01"), double(animals), true};
    }
    return out;
}

// The cost benchmark's farm in a temporary folder: lot 1 of 1,000 animals
// (or as many as asked) with a year of feeding days using all seven slots, drugs and expenses; a
// second active lot and the employees for the labour share. With
// `weighEvery` above 0 the lot is also weighed every that many days from
// each animal's arrival on (a few animals missed each time).
struct CostFarm {
    static constexpr int kAnimals = 1000;
    static constexpr int kFeedingDays = 365;
    static constexpr int kDrugRows = 2000;
    static constexpr int kExpenseRows = 50;
    static constexpr int kEmployees = 20;
    static constexpr int kLot = 1;
    QString data;     // the data directory
    QString lotFile;  // lot 1's own file
};

inline CostFarm makeCostFarm(const QString& root, int weighEvery = 0, int animals = CostFarm::kAnimals)
{
    using F = CostFarm;
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    CostFarm farm;
    farm.data = root + QStringLiteral("/Data/");
    setCamino(farm.data);
    farm.lotFile = farm.data + QStringLiteral("Lotes/1.mdb");
    if (!QFile::copy(farm.data + QStringLiteral("Lote.mdb"), farm.lotFile))
        qFatal("cannot copy the lot template");

    QRandomGenerator rng(2024);
    const QDate first(2023, 1, 1);
    {
        db::Connection actual(farm.data + QStringLiteral("actual.mdb"));
        db::Transaction tx(actual);
        actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                    "VALUES (?,?,?,?,1)"),
                     {F::kLot, farm.lotFile, animals, first.toString(Qt::ISODate)});
        actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                    "VALUES (2, ?, 250, ?, 1)"),
                     {farm.data + QStringLiteral("Lotes/2.mdb"), first.toString(Qt::ISODate)});
        for (int i = 0; i < F::kEmployees; ++i)
            actual.write(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (?,?)"),
                         {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
        tx.commit();
    }
    db::Connection lot(farm.lotFile);
    db::Transaction tx(lot);
    lot.write(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
              {F::kLot, first.toString(Qt::ISODate), animals});
    QList<QDate> arrivals;
    for (int i = 1; i <= animals; ++i) {
        arrivals << first.addDays(rng.bounded(60));
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                 "VALUES (?,1,?,?,?)"),
                  {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                  arrivals.last().toString(Qt::ISODate)});
    }
    addFeedingDays(lot, first, F::kFeedingDays, animals, rng);
    for (int i = 0; i < F::kDrugRows; ++i)
        lot.write(QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) "
                                 "VALUES (?,'Droga',?,?,'Tratamiento',?)"),
                  {QString::number(1 + rng.bounded(animals)), 1 + rng.bounded(5), rng.bounded(20.0),
                  first.addDays(rng.bounded(F::kFeedingDays)).toString(Qt::ISODate)});
    for (int i = 0; i < F::kExpenseRows; ++i)
        lot.write(QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES ('Gasto',1,?,?)"),
                  {rng.bounded(2000.0), first.addDays(rng.bounded(F::kFeedingDays)).toString(Qt::ISODate)});
    // The weighings draw from their own generator, so the rows above are the
    // same with or without them.
    QRandomGenerator scale(2025);
    for (int d = 0; weighEvery > 0 && d < F::kFeedingDays; d += weighEvery)
        for (int i = 1; i <= animals; ++i)
            if (first.addDays(d) >= arrivals[i - 1] && scale.bounded(50) != 0)
                lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                          {QString::number(i), 20 + d * 0.3 + scale.bounded(5.0),
                          first.addDays(d).toString(Qt::ISODate)});
    tx.commit();
    return farm;
}

}  // namespace benchfarm

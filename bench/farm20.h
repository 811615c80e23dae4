/*
 * Builds a synthetic pig farm on disk and lists its data files. The build prepares the root, then
 * fills the farm's main database in one long transaction while it copies a template file for each
 * lot, sow and boar; each lot and sow file gets its rows in a transaction of its own. Sows and
 * boars refer to lots and animals by number, so their draws are bounded by the same constants that
 * size the lots. One generator with a fixed seed is passed through the whole build.
 */
#pragma once
// A farm of twenty years: 60 lot files (the last six lots active), 1,000 sow
// files and 30 boar files beside the data directory's own, 1,105 files in
// all; each sow and boar comes from one of the lots.
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include "benchfarm.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"

namespace farm20 {

constexpr int kLots = 60;
// The lots with the highest codes: of 60 lots, 55 to 60.
constexpr int kActiveLots = 6;
constexpr int kAnimals = 250;     // a lot
constexpr int kWeighings = 7;     // every four weeks from arrival
constexpr int kFeedingDays = 180;
constexpr int kSows = 1000;
constexpr int kPiglets = 10;      // a sow's file
constexpr int kBoars = 30;
constexpr int kActiveBoars = 5;
const QDate kFirst(2004, 1, 1);
const QDate kToday(2023, 12, 31);

inline QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// The farm under `root` (<root>/Data/ its data directory); answers the data
// directory.
inline QString make(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    // Ends in a slash because the names below are appended to it directly.
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    // The fixed seed repeats the draws from one build to the next only while their order stays as
    // it is: a draw added or moved changes the figures drawn after it. Draws may stand inside
    // braced lists, since C++ evaluates those from left to right.
    QRandomGenerator rng(2004);

    db::Connection actual(data + QStringLiteral("actual.mdb"));
    db::Transaction tx(actual);
    // Lot 1 starts on 2004-01-01, lot 2 on 2004-05-02 and lot 60, 59 * 122 = 7,198 days in, on
    // 2023-09-16.
    for (int code = 1; code <= kLots; ++code) {
        // A lot every four months, the last ones still active.
        const QDate start = kFirst.addDays((code - 1) * 122);
        const bool active = code > kLots - kActiveLots;
        const QString file = data + QStringLiteral("Lotes/%1.mdb").arg(code);
        // QFile::copy does not overwrite, so a root that already holds this lot's file ends the
        // program.
        if (!QFile::copy(data + QStringLiteral("Lote.mdb"), file))
            qFatal("cannot copy the lot template");
        actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                    "VALUES (?,?,?,?,?)"),
                     {code, file, kAnimals, iso(start), active ? 1 : 0});
        db::Connection lot(file);
        db::Transaction ltx(lot);
        lot.write(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
                  {code, iso(start), kAnimals});
        for (int i = 1; i <= kAnimals; ++i) {
            const QDate arrival = start.addDays(rng.bounded(30));
            lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                     "VALUES (?,?,?,?,?)"),
                      {QString::number(i), active ? 1 : 0, 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                       iso(arrival)});
            // Weighing 0 falls on the arrival day with 20 to 30, weighing 6 comes 168 days later
            // with 110 to 120.
            for (int w = 0; w < kWeighings; ++w)
                lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                          {QString::number(i), 20 + w * 15 + rng.bounded(10.0), iso(arrival.addDays(w * 28))});
        }
        benchfarm::addFeedingDays(lot, start, kFeedingDays, kAnimals, rng);
        ltx.commit();
    }
    const QStringList states{QStringLiteral("Lactancia"), QStringLiteral("Gestación"), QStringLiteral("Vacía")};
    for (int s = 1; s <= kSows; ++s) {
        const QString name = QStringLiteral("%1.mdb").arg(s);
        if (!QFile::copy(data + QStringLiteral("cerdas.mdb"), data + QStringLiteral("cerdas/") + name))
            qFatal("cannot copy the sow template");
        // Lot codes and animal numbers both start at 1, hence the 1 + before each draw. Two sows
        // may draw the same animal.
        const int lot = 1 + rng.bounded(kLots);
        const int animal = 1 + rng.bounded(kAnimals);
        // Archivo takes the bare file name, while a lot's archivo holds the whole path. Sows 901
        // to 1000 are active; the state follows s % 3, so sow 1 is Gestación, 2 Vacía and 3
        // Lactancia.
        actual.write(QStringLiteral("INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) "
                                    "VALUES (?,?,?,?,?,?)"),
                     {QString::number(s), QString::number(lot), QString::number(animal), name,
                      s > kSows - 100 ? 1 : 0, states[s % 3]});
        db::Connection sow(data + QStringLiteral("cerdas/") + name);
        db::Transaction stx(sow);
        for (int p = 1; p <= kPiglets; ++p)
            sow.write(QStringLiteral("INSERT INTO lechones (Numero, Fechaparto, sexo, CostoAcumulado, Pesoactual) "
                                     "VALUES (?,?,?,?,?)"),
                      {QString::number(p), iso(kToday.addDays(-rng.bounded(3000))), p % 2 ? "H" : "M",
                       rng.bounded(100.0), 1 + rng.bounded(8.0)});
        stx.commit();
    }
    // A boar's file stays a plain copy of its template; only the main database gets a row.
    for (int b = 1; b <= kBoars; ++b) {
        const QString name = QStringLiteral("%1.mdb").arg(b);
        if (!QFile::copy(data + QStringLiteral("verracos.mdb"), data + QStringLiteral("verracos/") + name))
            qFatal("cannot copy the boar template");
        const int lot = 1 + rng.bounded(kLots);
        const int animal = 1 + rng.bounded(kAnimals);
        actual.write(QStringLiteral("INSERT INTO Verracos (Numero, Lote, Animal, Activo) VALUES (?,?,?,?)"),
                     {QString::number(b), QString::number(lot), QString::number(animal),
                      b > kBoars - kActiveBoars ? 1 : 0});
    }
    for (int i = 0; i < 10; ++i)
        actual.write(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (?,?,1)"),
                     {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
    // With no WHERE, the prices go to every row. The column names start with a digit, so SQL needs
    // them quoted.
    actual.write(QStringLiteral("UPDATE precios SET \"1a5\" = 9, \"6a10\" = 8, \"20a22\" = 5, \"50a\" = 3"));
    tx.commit();
    return data;
}

// Every data file of the data directory, its folders' included.
inline QStringList files(const QString& data)
{
    QStringList out;
    QDirIterator it(data, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // QDirIterator promises no order. Sorting is by text, so 10.mdb comes before 2.mdb.
    out.sort();
    return out;
}

}  // namespace farm20

// A transfer of many animals: half of a large lot into an occupied lot, and
// the whole lot, which empties and archives it. The carried costs come from
// one pass over the origin; each moved animal then leaves the origin as a
// sale removes it, all in one posting.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include "benchmain.h"
#include "benchfarm.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"
#include "transferencia.h"

namespace {

constexpr int kAnimals = 500;
constexpr int kFeedingDays = 365;
constexpr int kDrugRows = 1000;
constexpr int kTargetAnimals = 100;
const QDate kFirst(2023, 1, 1);
// The last of the 365 feeding days that start at kFirst (day 364 counted from 0), so every
// arrival, weighing, feeding and drug row is dated on or before the transfer.
const QDate kDay(2023, 12, 31);

QString g_pristine;  // the prepared data directory, copied afresh for every run
// Ends in a slash like g_pristine, because both are used as plain prefixes for file paths.
QString g_work;

void addLot(db::Connection& actual, const QString& data, int code, int animals, QRandomGenerator& rng, bool inputs)
{
    // The helper creates the file and lists it through the index connection before the transaction
    // below opens, so that transaction holds just this lot's own rows.
    db::Connection lot(benchfarm::listedLot(actual, data, code, animals, kFirst));
    db::Transaction tx(lot);
    // Lot 1 gets numbers 10000 to 10499 and lot 2 gets 20000 to 20099. The ranges don't meet, so a
    // moved animal can keep its number, and transfer() counts on lot 1 starting at 10000.
    const int firstNumber = code * 10000;
    for (int i = 0; i < animals; ++i) {
        const QString numero = QString::number(firstNumber + i);
        const QString arrival = kFirst.addDays(rng.bounded(60)).toString(Qt::ISODate);
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                 "VALUES (?,1,?,?,?)"),
                  {numero, 18 + rng.bounded(8.0), 40 + rng.bounded(30.0), arrival});
        // Weighings fall on days 60, 120, 180 and 240. Arrivals are at most 59 days after kFirst,
        // so no animal is weighed before it arrives.
        for (int w = 0; w < 4; ++w)
            lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                      {numero, 20 + 10 * w + rng.bounded(5.0), kFirst.addDays(60 + 60 * w).toString(Qt::ISODate)});
    }
    if (inputs) {
        benchfarm::addFeedingDays(lot, kFirst, kFeedingDays, animals, rng);
        // The animal is drawn at random for each row, so some have several drug rows and others
        // may have none.
        for (int i = 0; i < kDrugRows; ++i)
            lot.write(QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Fecha) "
                                     "VALUES (?,'Droga',?,?,?)"),
                      {QString::number(firstNumber + rng.bounded(animals)), 1 + rng.bounded(5), rng.bounded(20.0),
                      kFirst.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
        for (int i = 0; i < 50; ++i)
            lot.write(QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor) VALUES ('Gasto',1,?)"),
                      {rng.bounded(2000.0)});
    }
    tx.commit();
}

void makeFarm(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    g_pristine = root + QStringLiteral("/Data/");
    // The fixed seed gives the same farm on every run. Both lots draw from this one generator, so
    // changing the draws for lot 1 also changes the rows of lot 2.
    QRandomGenerator rng(2024);
    db::Connection actual(g_pristine + QStringLiteral("actual.mdb"));
    for (int i = 0; i < 10; ++i)
        actual.write(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (?,?)"),
                     {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
    addLot(actual, g_pristine, 1, kAnimals, rng, true);
    addLot(actual, g_pristine, 2, kTargetAnimals, rng, false);
}

// A fresh copy of the prepared data directory; the lot index names the
// lots' files by their full paths, which are turned to the copy's.
void freshCopy()
{
    // QFile::copy does not overwrite, so a file left from the previous iteration would make the
    // copy below fail.
    QDir(g_work).removeRecursively();
    QDirIterator it(g_pristine, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // Cutting off the prefix leaves a relative path: "Lotes/1.mdb" under g_pristine lands at
        // g_work + "Lotes/1.mdb".
        const QString to = g_work + from.mid(g_pristine.size());
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(from, to))
            qFatal("cannot copy %s", qPrintable(from));
    }
    // The iterator above yields files only, so folders that are empty in the prepared farm have to
    // be made here.
    for (const QString& folder : datadir::folders())
        QDir().mkpath(g_work + folder);
    db::Connection actual(g_work + QStringLiteral("actual.mdb"));
    actual.write(QStringLiteral("UPDATE Lotesb SET archivo = replace(archivo, ?, ?)"), {g_pristine, g_work});
    setCamino(g_work);
}

void transfer(benchmark::State& state, int moved)
{
    QList<transferencia::Movido> animals;
    for (int i = 0; i < moved; ++i)
        animals.append({QString::number(10000 + i), QString::number(10000 + i)});
    for (auto _ : bench::timed(state)) {
        // Each transfer changes the farm, so every iteration needs its own copy, made with the
        // clock stopped.
        bench::pause(state);
        freshCopy();
        bench::resume(state);
        const auto r = transferencia::transfiere(g_work, {QStringLiteral("1"), QStringLiteral("2"), kDay, animals});
        // The origin must close exactly when all 500 animals leave: moving 250 has to report it
        // still open.
        if (r.movidos != moved || r.cerrado != (moved == kAnimals))
            state.SkipWithError("the transfer did not move what it was given");
    }
}

void TransferHalf(benchmark::State& state) { transfer(state, kAnimals / 2); }
void TransferAll(benchmark::State& state) { transfer(state, kAnimals); }

BENCHMARK(TransferHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(TransferAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const auto make = [](const QString& root) {
        makeFarm(root);
        // A sibling of "/Data/", so the walk over the prepared farm never meets its own copy.
        g_work = root + QStringLiteral("/Work/");
    };
    return bench::withFarm(argc, argv, make, [](int& c, char** v) { bench::runAndPrintRatios(c, v, {}); });
}

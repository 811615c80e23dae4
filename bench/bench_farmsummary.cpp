// The farm summary of a large farm against one plain read of the tables it
// uses. Each lot is costed in one pass and weighed in one read, so the
// summary must stay within a small factor of reading its tables once.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include "benchmain.h"
#include "benchfarm.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"
#include "plainread.h"
#include "ratio.h"
#include "resumen.h"

namespace {

// kLots times kAnimals, 10,000 here, is the head count FarmSummary demands of every run, so the
// farm built and the check change together.
constexpr int kLots = 50;
constexpr int kAnimals = 200;
constexpr int kFeedingDays = 365;
constexpr int kWeighings = 3;
constexpr int kSows = 40;
constexpr int kPiglets = 10;
constexpr int kEmployees = 10;
const QDate kFirst(2023, 1, 1);
const QDate kToday(2023, 12, 31);

// Ends in a slash once makeFarm has set it, so file names are appended with no separator.
QString g_data;

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// 50 active lots of 200 animals, each weighed three times and fed every day
// of a year; 40 sows of the lots with ten piglets each, 5 boars, the
// employees and the price table.
void makeFarm(const QString& root)
{
    // A non-empty result counts as failure, and qFatal ends the run before anything is timed.
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    g_data = root + QStringLiteral("/Data/");
    setCamino(g_data);
    // A fixed seed builds the same farm on every run, which keeps ratios comparable. A draw added
    // or moved shifts the values of all rows written after it.
    QRandomGenerator rng(2023);

    db::Connection actual(g_data + QStringLiteral("actual.mdb"));
    // Spans the whole build, since SQLite would otherwise commit each insert by itself. The lot
    // files are separate databases and take their own transaction, ltx.
    db::Transaction tx(actual);
    for (int code = 1; code <= kLots; ++code) {
        const QString file = g_data + QStringLiteral("Lotes/%1.mdb").arg(code);
        // QFile::copy does not overwrite, so a lot file left from an earlier build stops the run
        // here.
        if (!QFile::copy(g_data + QStringLiteral("Lote.mdb"), file))
            qFatal("cannot copy the lot template");
        actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                    "VALUES (?,?,?,?,1)"),
                     {code, file, kAnimals, iso(kFirst)});
        db::Connection lot(file);
        db::Transaction ltx(lot);
        lot.write(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
                  {code, iso(kFirst), kAnimals});
        for (int i = 1; i <= kAnimals; ++i) {
            // Arrivals fall on 1 to 30 January, as bounded(30) gives 0 to 29.
            const QDate arrival = kFirst.addDays(rng.bounded(30));
            lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                     "VALUES (?,1,?,?,?)"),
                      {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0), iso(arrival)});
            // Weighings come 0, 100 and 200 days after arrival, at 20 to 30, 50 to 60 and 80 to
            // 90. The last falls on 18 August at the latest, before kToday.
            for (int w = 0; w < kWeighings; ++w)
                lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                          {QString::number(i), 20 + w * 30 + rng.bounded(10.0), iso(arrival.addDays(w * 100))});
        }
        benchfarm::addFeedingDays(lot, kFirst, kFeedingDays, kAnimals, rng);
        ltx.commit();
    }
    for (int s = 1; s <= kSows; ++s) {
        const QString name = QStringLiteral("%1.mdb").arg(s);
        if (!QFile::copy(g_data + QStringLiteral("cerdas.mdb"), g_data + QStringLiteral("cerdas/") + name))
            qFatal("cannot copy the sow template");
        // Sow 7 is "7.7", animal 7 of lot 7, so kSows may exceed neither kLots nor kAnimals.
        // Archivo takes the bare file name here, while archivo in Lotesb takes the full path.
        actual.write(QStringLiteral("INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) "
                                    "VALUES (?,?,?,?,1,'Lactancia')"),
                     {QStringLiteral("%1.%2").arg(s).arg(s), QString::number(s), QString::number(s), name});
        db::Connection sow(g_data + QStringLiteral("cerdas/") + name);
        // Births lie 0 to 39 days before kToday, and odd numbers are "H", even ones "M", five of
        // each a sow.
        for (int p = 1; p <= kPiglets; ++p)
            sow.write(QStringLiteral("INSERT INTO lechones (Numero, Fechaparto, sexo, CostoAcumulado, Pesoactual) "
                                     "VALUES (?,?,?,?,?)"),
                      {QString::number(p), iso(kToday.addDays(-rng.bounded(40))), p % 2 ? "H" : "M",
                      rng.bounded(100.0), 1 + rng.bounded(8.0)});
    }
    // Boars are the last animal of lots 1 to 5, "1.200" to "5.200", so none shares a number with a
    // sow such as "1.1".
    for (int b = 1; b <= 5; ++b)
        actual.write(QStringLiteral("INSERT INTO Verracos (Numero, Lote, Animal, Activo) VALUES (?,?,?,1)"),
                     {QStringLiteral("%1.%2").arg(b).arg(kAnimals), QString::number(b), QString::number(kAnimals)});
    for (int i = 0; i < kEmployees; ++i)
        actual.write(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (?,?,1)"),
                     {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
    // An UPDATE adds no row, so the prices land only in rows the prepared file already has. The
    // column names begin with digits and need the quotes.
    actual.write(QStringLiteral("UPDATE precios SET \"1a5\" = 9, \"6a10\" = 8, \"20a22\" = 5, \"50a\" = 3"));
    tx.commit();
}

void FarmSummary(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const resumen::Figures f = resumen::totalcerdos(g_data, kToday);
        // A summary that left out a lot would look fast, so a wrong count marks the run as failed.
        if (f.lots.count != kLots * kAnimals)
            state.SkipWithError("not every animal was counted");
        benchmark::DoNotOptimize(f.grandTotal());
    }
}

// One plain read of the tables the summary uses: the farm's, every lot's
// and every sow's, the catalogues and the accounts.
void OneRead(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const double cells = bench::readSummaryTables(g_data, kLots, kSows);
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(FarmSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Both names must match the functions registered with BENCHMARK above; renaming one means
    // changing its string here too.
    return bench::ratioMain(argc, argv, makeFarm, "FarmSummary", "OneRead", "farm-summary/one-read");
}

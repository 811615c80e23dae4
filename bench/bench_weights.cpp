// The lot weight table of a large lot against one plain read of the rows it
// is made of. The weight windows and the lot summary build it at every
// opening, so it must grow with the size of the lot's tables.
#include <benchmark/benchmark.h>

#include "benchmain.h"
#include "plainread.h"
#include "ratio.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include "database.h"
#include "datadir.h"
#include "handover.h"
#include "tablapesos.h"

namespace {

constexpr int kAnimals = 1000;
constexpr int kDays = 364;      // a year: 52 weeks
constexpr int kEvery = 7;       // a weighing a week
QString g_lotFile;

// A lot of 1,000 animals weighed once a week over a year; a few animals are
// missed at each weighing and some arrive late.
void makeLot(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    g_lotFile = data + QStringLiteral("Lotes/1.mdb");
    if (!QFile::copy(data + QStringLiteral("Lote.mdb"), g_lotFile))
        qFatal("cannot copy the lot template");
    QRandomGenerator rng(2024);
    const QDate first(2023, 1, 1);
    db::Connection lot(g_lotFile);
    db::Transaction tx(lot);
    QList<int> arrival;
    for (int i = 1; i <= kAnimals; ++i) {
        const int late = rng.bounded(10) == 0 ? rng.bounded(60) : 0;
        arrival << late;
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                 "VALUES (?,1,?,?,?)"),
                  {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                  first.addDays(late).toString(Qt::ISODate)});
    }
    for (int d = 0; d <= kDays; d += kEvery)
        for (int i = 1; i <= kAnimals; ++i) {
            if (d < arrival[i - 1] || rng.bounded(50) == 0)
                continue;
            lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                      {QString::number(i), 20 + d * 0.3 + rng.bounded(5.0), first.addDays(d).toString(Qt::ISODate)});
        }
    tx.commit();
}

void WeightTable(benchmark::State& state)
{
    for (auto _ : state) {
        const pesos::WeightTable t = pesos::TablaPesos(g_lotFile, kAnimals);
        if (t.columns() != kAnimals || t.days() != kDays + 1)
            state.SkipWithError("the table does not span the lot");
        benchmark::DoNotOptimize(t.sum.data());
    }
}

// One plain read: open the file and read every field of every row of the
// lot's weighings and animals.
void OneRead(benchmark::State& state)
{
    for (auto _ : state) {
        db::Connection lot(g_lotFile);
        const double cells = bench::readEveryField(lot, {"Pesos", "Animales"});
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(WeightTable)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::ratioMain(argc, argv, makeLot, "WeightTable", "OneRead", "weight-table/one-read");
}

// The lot summary of a large lot against one plain read of the tables it is
// made of. The summary is computed at every opening of its window, so it
// must grow with the size of the lot's tables.
#include <benchmark/benchmark.h>

#include "benchmain.h"
#include "plainread.h"
#include "ratio.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include "database.h"
#include "datadir.h"
#include "feedslots.h"
#include "handover.h"
#include "lotsummary.h"

namespace {

// Also passed to lotSummary as the head count, so the call and the rows built agree.
constexpr int kAnimals = 1000;
constexpr int kFeedingDays = 365;
constexpr int kWeighEvery = 7;  // a weighing a week
constexpr int kDrugRows = 2000;
constexpr int kExpenseRows = 50;
constexpr int kEmployees = 20;

QString g_data;
QString g_lotFile;

// A farm in a temporary folder: lot 1 of 1,000 animals with a year of
// feeding days in all seven slots, weekly weighings (a few animals missed
// each time), drugs and expenses; a second active lot and the employees.
void makeFarm(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    g_data = root + QStringLiteral("/Data/");
    setCamino(g_data);
    g_lotFile = g_data + QStringLiteral("Lotes/1.mdb");
    if (!QFile::copy(g_data + QStringLiteral("Lote.mdb"), g_lotFile))
        qFatal("cannot copy the lot template");

    // The seed is fixed, so each run measures the same rows; a draw inserted early changes the
    // values of everything after it.
    QRandomGenerator rng(2024);
    const QDate first(2023, 1, 1);
    {
        // The block closes actual.mdb, already committed, before the much longer filling of the
        // lot's file begins.
        db::Connection actual(g_data + QStringLiteral("actual.mdb"));
        db::Transaction tx(actual);
        // Lot 2 is only a row with its head count of 250, which brings the active animals to
        // 1,250; no file is made for it here.
        actual.write(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                    "VALUES (1, ?, ?, ?, 1), (2, ?, 250, ?, 1)"),
                     {g_lotFile, kAnimals, first.toString(Qt::ISODate), g_data + QStringLiteral("Lotes/2.mdb"),
                     first.toString(Qt::ISODate)});
        for (int i = 0; i < kEmployees; ++i)
            actual.write(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (?,?,1)"),
                         {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
        tx.commit();
    }
    db::Connection lot(g_lotFile);
    db::Transaction tx(lot);
    // An UPDATE relies on the row the template brings. pesolote is the weight of the whole lot,
    // 20,000 for 1,000 animals at 20 each.
    lot.write(QStringLiteral("UPDATE Configuracion SET Lote = 1, fechainicio = ?, Nocerdos = ?, costoxcerdo = 60, "
                             "pesolote = ?, flete = 500"),
              {first.toString(Qt::ISODate), kAnimals, kAnimals * 20});
    for (int i = 1; i <= kAnimals; ++i)
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                 "VALUES (?,1,?,?,?)"),
                  {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0), first.toString(Qt::ISODate)});
    // Names and marks grow in step: two fixed columns and three for each of the seven slots, 23 in
    // all. A column added to one list needs its mark in the other.
    QStringList fields{QStringLiteral("Fecha"), QStringLiteral("animales")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (const feedslots::Slot& s : feedslots::kLot) {
        fields << db::quote(s.feedField()) << db::quote(s.quantityField()) << db::quote(s.valueField());
        marks << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
    }
    // The two-argument arg() fills both places in one pass, so a percent sign and digit within a
    // column name would not be replaced.
    const QString feedSql =
        QStringLiteral("INSERT INTO Alimxdia1 (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u','));
    // Values follow the column order: date, animals, then name, quantity and value of each slot.
    // The columns come from kLot and the values from kCount, so the two must agree. Slot 0 gets
    // "Alimento 1", a quantity from 50 to below 250 and a value from 0.2 to below 1.7.
    for (int d = 0; d < kFeedingDays; ++d) {
        QVariantList v{first.addDays(d).toString(Qt::ISODate), kAnimals};
        for (int s = 0; s < feedslots::kCount; ++s)
            v << QStringLiteral("Alimento %1").arg(s + 1) << 50 + rng.bounded(200.0) << 0.2 + rng.bounded(1.5);
        lot.write(feedSql, v);
    }
    // Days 0, 7 and so on to 364 make 53 weighings. One animal in 50 is left out on average, about
    // 20 a time, so the latest weights do not all share one date. Weights rise by 0.3 a day, from
    // 20 to 25 on day 0 to about 129 to 134 on day 364.
    for (int d = 0; d < kFeedingDays; d += kWeighEvery)
        for (int i = 1; i <= kAnimals; ++i)
            if (rng.bounded(50) != 0)
                lot.write(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                          {QString::number(i), 20 + d * 0.3 + rng.bounded(5.0), first.addDays(d).toString(Qt::ISODate)});
    // Animals are drawn with repetition, two rows each on average, so some have several drugs and
    // others none.
    for (int i = 0; i < kDrugRows; ++i)
        lot.write(QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) "
                                 "VALUES (?,'Droga',?,?,'Tratamiento',?)"),
                  {QString::number(1 + rng.bounded(kAnimals)), 1 + rng.bounded(5), rng.bounded(20.0),
                  first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    for (int i = 0; i < kExpenseRows; ++i)
        lot.write(QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES ('Gasto',1,?,?)"),
                  {rng.bounded(2000.0), first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    // One commit covers some 54,000 inserts; the connections the benchmarks open see these rows
    // only after it.
    tx.commit();
}

void LotSummary(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const resumen::LotSummary s = resumen::lotSummary(g_data, g_lotFile, kAnimals);
        // An empty result would be quick to compute, so a summary lacking weight or feed fails the
        // run instead of giving a flattering ratio.
        if (!s.weight || s.feed <= 0)
            state.SkipWithError("the summary has no weight or no feed");
        benchmark::DoNotOptimize(s.total);
    }
}

// One plain read: open both files and read every field of every row of the
// tables and views the summary uses.
void OneRead(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        // Opened inside the loop, so that opening the file counts in the time of each read.
        db::Connection lot(g_lotFile);
        double cells =
            bench::readEveryField(lot, {"Alimxdia1", "Configuracion", "Drogas", "OtrosGastos", "Pesos", "Animales"});
        db::Connection actual(g_data + QStringLiteral("actual.mdb"));
        // These two are read from actual.mdb, not from the lot's file, and their count joins the
        // same sum.
        cells += bench::readEveryField(actual, {"EmpActivo", "Activo"});
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(LotSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The strings must equal the names registered with BENCHMARK, the measured one first and the
    // read it is divided by second.
    return bench::ratioMain(argc, argv, makeFarm, "LotSummary", "OneRead", "lot-summary/one-read");
}

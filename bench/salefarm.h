#pragma once
// The farm the sale benchmarks work on: the cost benchmark's lot of 1,000
// animals (a year of feeding days in all seven slots, drugs, expenses, a
// second active lot and the employees) weighed once a week, with a price
// table and a client; and the plain read the sale is measured against.
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "benchfarm.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"

namespace salefarm {

constexpr int kAnimals = 1000;
constexpr int kFeedingDays = 365;
constexpr int kWeighEvery = 7;
constexpr int kDrugRows = 2000;
constexpr int kExpenseRows = 50;
constexpr int kEmployees = 20;
constexpr int kLot = 1;
inline const QString kSaleDay = QStringLiteral("31/12/2023");
inline const QString kClient = QStringLiteral("Granja Sur");

// Builds the farm under root; answers the data directory.
inline QString make(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    const QString lotFile = data + QStringLiteral("Lotes/1.mdb");
    if (!QFile::copy(data + QStringLiteral("Lote.mdb"), lotFile))
        qFatal("cannot copy the lot template");

    QRandomGenerator rng(2024);
    const QDate first(2023, 1, 1);
    {
        db::Connection actual(data + QStringLiteral("actual.mdb"));
        db::Transaction tx(actual);
        actual.exec(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                   "VALUES (?,?,?,?,1)"),
                    {kLot, lotFile, kAnimals, first.toString(Qt::ISODate)});
        actual.exec(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                   "VALUES (2, ?, 250, ?, 1)"),
                    {data + QStringLiteral("Lotes/2.mdb"), first.toString(Qt::ISODate)});
        for (int i = 0; i < kEmployees; ++i)
            actual.exec(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (?,?)"),
                        {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
        actual.exec(QStringLiteral("UPDATE precios SET \"1a5\" = 9, \"40a45\" = 4, \"45a50\" = 3.8, \"50a\" = 3.5"));
        actual.exec(QStringLiteral("INSERT INTO clientes (Nombre) VALUES (?)"), {kClient});
        tx.commit();
    }
    db::Connection lot(lotFile);
    db::Transaction tx(lot);
    lot.exec(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
             {kLot, first.toString(Qt::ISODate), kAnimals});
    QList<int> arrival;
    for (int i = 1; i <= kAnimals; ++i) {
        arrival << rng.bounded(60);
        lot.exec(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                "VALUES (?,1,?,?,?)"),
                 {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                  first.addDays(arrival.last()).toString(Qt::ISODate)});
    }
    benchfarm::addFeedingDays(lot, first, kFeedingDays, kAnimals, rng);
    for (int d = 0; d < kFeedingDays; d += kWeighEvery)
        for (int i = 1; i <= kAnimals; ++i)
            if (d >= arrival[i - 1] && rng.bounded(50) != 0)
                lot.exec(QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                         {QString::number(i), 20 + d * 0.3 + rng.bounded(5.0), first.addDays(d).toString(Qt::ISODate)});
    for (int i = 0; i < kDrugRows; ++i)
        lot.exec(QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) "
                                "VALUES (?,'Droga',?,?,'Tratamiento',?)"),
                 {QString::number(1 + rng.bounded(kAnimals)), 1 + rng.bounded(5), rng.bounded(20.0),
                  first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    for (int i = 0; i < kExpenseRows; ++i)
        lot.exec(QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES ('Gasto',1,?,?)"),
                 {rng.bounded(2000.0), first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    tx.commit();
    return data;
}

// One plain read of the lot's tables: open the file and read every field of
// every row of the tables the sale reads and writes.
inline double readLot(const QString& lotFile)
{
    db::Connection lot(lotFile);
    double cells = 0;
    for (const char* table : {"Configuracion", "Animales", "Alimxdia1", "Drogas", "OtrosGastos", "Pesos"}) {
        QSqlQuery q = lot.exec(QStringLiteral("SELECT * FROM %1").arg(db::quote(QString::fromLatin1(table))));
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                cells += q.value(c).isValid() ? 1 : 0;
    }
    return cells;
}

// Runs the benchmarks and prints "ratio <label>: R", R the time per
// iteration of `measured` over that of `base`.
inline void runAndPrintRatio(int& argc, char** argv, const char* measured, const char* base, const char* label)
{
    class Reporter : public benchmark::ConsoleReporter {
    public:
        std::map<std::string, double> seconds;
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& r : runs)
                if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                    seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
            ConsoleReporter::ReportRuns(runs);
        }
    };
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto m = reporter.seconds.find(measured);
    const auto b = reporter.seconds.find(base);
    if (m != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
        std::printf("ratio %s: %.2f\n", label, m->second / b->second);
}

}  // namespace salefarm

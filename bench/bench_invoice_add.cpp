// "Agregar" of the sales invoice over a whole lot of 1,000 weighed animals
// against one plain read of the lot's tables: the price row, the latest
// weights and the costs are each read once, the lines staged in one
// transaction.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "salefarm.h"
#include "venta.h"

namespace {

QString g_data;

venta::Pedido wholeLot()
{
    venta::Pedido p;
    p.cliente = salefarm::kClient;
    p.numero = QStringLiteral("1");
    p.fecha = salefarm::kSaleDay;
    p.lote = QString::number(salefarm::kLot);
    p.archivo = g_data + QStringLiteral("Lotes/1.mdb");
    p.kilos = venta::Kilos::UltimoPeso;
    return p;
}

void InvoiceAdd(benchmark::State& state)
{
    const venta::Pedido p = wholeLot();
    for (auto _ : state) {
        state.PauseTiming();
        venta::vaciaLineas(g_data);
        state.ResumeTiming();
        const venta::Agregado a = venta::agrega(g_data, p);
        if (a.sumas.lineas != salefarm::kAnimals)
            state.SkipWithError("not every animal was added");
        benchmark::DoNotOptimize(a.sumas.total);
    }
}

void OneRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(salefarm::readLot(g_data + QStringLiteral("Lotes/1.mdb")));
}

BENCHMARK(InvoiceAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    g_data = salefarm::make(root.path());

    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto add = reporter.seconds.find("InvoiceAdd");
    const auto read = reporter.seconds.find("OneRead");
    if (add != reporter.seconds.end() && read != reporter.seconds.end() && read->second > 0)
        std::printf("ratio invoice-add/one-read: %.2f\n", add->second / read->second);
    return 0;
}

// "Agregar" of the sales invoice over a whole lot of 1,000 weighed animals
// against one plain read of the lot's tables: the price row, the latest
// weights and the costs are each read once, the lines staged in one
// transaction.
#include <benchmark/benchmark.h>


#include "benchmain.h"
#include "ratio.h"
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
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        venta::vaciaLineas(g_data);
        bench::resume(state);
        const venta::Agregado a = venta::agrega(g_data, p);
        if (a.sumas.lineas != salefarm::kAnimals)
            state.SkipWithError("not every animal was added");
        benchmark::DoNotOptimize(a.sumas.total);
    }
}

void OneRead(benchmark::State& state)
{
    for (auto _ : bench::timed(state))
        benchmark::DoNotOptimize(salefarm::readLot(g_data + QStringLiteral("Lotes/1.mdb")));
}

BENCHMARK(InvoiceAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::ratioMain(
        argc, argv, [](const QString& root) { g_data = salefarm::make(root); }, "InvoiceAdd", "OneRead",
        "invoice-add/one-read");
}

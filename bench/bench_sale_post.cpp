// Posting the sale of a whole lot of 1,000 weighed animals (header, lines,
// the removal of every animal and the archive of the emptied lot) against
// one plain read of the lot's tables. The animals leave in one pass over the
// lot's tables.
#include <benchmark/benchmark.h>

#include <QDir>

#include "benchmain.h"
#include "handover.h"
#include "ratio.h"
#include "salefarm.h"
#include "venta.h"

namespace {

QString g_pristine;  // the farm as built, copied afresh for each sale
QString g_work;

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir src(from);
    for (const QString& f : src.entryList(QDir::Files))
        if (!QFile::copy(src.filePath(f), to + u'/' + f))
            qFatal("cannot copy the benchmark farm");
    for (const QString& d : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyFolder(src.filePath(d), to + u'/' + d);
}

// A fresh copy of the farm with the whole lot staged; answers its data directory.
QString stagedFarm()
{
    QDir(g_work).removeRecursively();
    copyFolder(g_pristine, g_work);
    const QString data = g_work + QStringLiteral("/Data/");
    // The lot index names the pristine farm's files: point it at the copy.
    {
        db::Connection actual(data + QStringLiteral("actual.mdb"));
        actual.write(QStringLiteral("UPDATE Lotesb SET archivo = replace(archivo, ?, ?)"),
                     {g_pristine + QStringLiteral("/Data/"), data});
    }
    setCamino(data);
    venta::Pedido p;
    p.cliente = salefarm::kClient;
    p.numero = QStringLiteral("1");
    p.fecha = salefarm::kSaleDay;
    p.lote = QString::number(salefarm::kLot);
    p.archivo = data + QStringLiteral("Lotes/1.mdb");
    p.kilos = venta::Kilos::UltimoPeso;
    venta::vaciaLineas(data);
    if (venta::agrega(data, p).sumas.lineas != salefarm::kAnimals)
        qFatal("the lot was not staged");
    return data;
}

venta::Estado sale()
{
    venta::Estado e;
    e.numero = QStringLiteral("1");
    e.fecha = salefarm::kSaleDay;
    e.cliente = salefarm::kClient;
    e.contado = false;
    e.dias = QStringLiteral("30");
    return e;
}

void SalePost(benchmark::State& state)
{
    const venta::Estado e = sale();
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        const QString data = stagedFarm();
        bench::resume(state);
        const venta::Procesado out = venta::procesa(data, e);
        if (out.rechazo || out.archivados.size() != 1)
            state.SkipWithError("the lot was not sold out");
    }
}

void OneRead(benchmark::State& state)
{
    const QString lot = g_pristine + QStringLiteral("/Data/Lotes/1.mdb");
    for (auto _ : bench::timed(state))
        benchmark::DoNotOptimize(salefarm::readLot(lot));
}

BENCHMARK(SalePost)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const auto make = [](const QString& root) {
        g_pristine = root + QStringLiteral("/pristine");
        g_work = root + QStringLiteral("/work");
        salefarm::make(g_pristine);
    };
    return bench::ratioMain(argc, argv, make, "SalePost", "OneRead", "sale-post/one-read");
}

// A sale over twenty lots of the twenty-year farm (farm20.h): ten animals of
// each of its last twenty lots staged on one invoice and posted, a posting
// over more files than one connection holds (written in groups, each file
// copied aside first). Against one plain read of the twenty lots' tables.
// Before each sale the files it writes are put back as built, untimed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "benchmain.h"
#include "database.h"
#include "farm20.h"
#include "handover.h"
#include "ratio.h"
#include "salefarm.h"
#include "venta.h"

namespace {

constexpr int kSoldLots = 20;
constexpr int kSoldAnimals = 10;  // a lot
const QString kClient = QStringLiteral("Granja Sur");
const QString kSaleDay = QStringLiteral("31/12/2023");

QString g_data;
QString g_kept;          // the written files as built, and the staged lines
QStringList g_written;   // relative to the data directory

QList<int> soldLots()
{
    QList<int> out;
    for (int code = farm20::kLots - kSoldLots + 1; code <= farm20::kLots; ++code)
        out << code;
    return out;
}

void makeFarm(const QString& root)
{
    g_data = farm20::make(root);
    g_kept = root + QStringLiteral("/kept/");
    {
        db::Connection actual(g_data + QStringLiteral("actual.mdb"));
        actual.write(QStringLiteral("INSERT INTO clientes (Nombre) VALUES (?)"), {kClient});
        for (int code : soldLots()) {
            actual.write(QStringLiteral("UPDATE Lotesb SET Activo = 1 WHERE Codigo = ?"), {code});
            db::Connection lot(g_data + QStringLiteral("Lotes/%1.mdb").arg(code));
            lot.write(QStringLiteral("UPDATE Animales SET Activo = 1"));
        }
    }
    setCamino(g_data);
    venta::vaciaLineas(g_data);
    for (int code : soldLots()) {
        const auto picked = venta::eligeLote(g_data, QString::number(code));
        if (!picked)
            qFatal("lot %d cannot be sold", code);
        venta::Pedido p;
        p.cliente = kClient;
        p.numero = QStringLiteral("1");
        p.fecha = kSaleDay;
        p.lote = QString::number(code);
        p.archivo = picked->archivo;
        QStringList animals;
        for (int a = 1; a <= kSoldAnimals; ++a)
            animals << QString::number(a);
        p.animales = animals;
        p.kilos = venta::Kilos::UltimoPeso;
        if (venta::agrega(g_data, p).sumas.lineas != kSoldAnimals)
            qFatal("lot %d was not staged", code);
    }
    g_written = {QStringLiteral("actual.mdb"), QStringLiteral("contab.mdb"), QStringLiteral("temp.mdb")};
    for (int code : soldLots())
        g_written << QStringLiteral("Lotes/%1.mdb").arg(code);
    for (const QString& f : g_written) {
        QDir().mkpath(QFileInfo(g_kept + f).path());
        if (!QFile::copy(g_data + f, g_kept + f))
            qFatal("cannot keep %s", qPrintable(f));
    }
}

void putBack()
{
    for (const QString& f : g_written)
        if (!QFile::remove(g_data + f) || !QFile::copy(g_kept + f, g_data + f))
            qFatal("cannot put back %s", qPrintable(f));
}

void Sale20Lots(benchmark::State& state)
{
    venta::Estado e;
    e.numero = QStringLiteral("1");
    e.fecha = kSaleDay;
    e.cliente = kClient;
    e.contado = false;
    e.dias = QStringLiteral("30");
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        putBack();
        bench::resume(state);
        const venta::Procesado out = venta::procesa(g_data, e);
        if (out.rechazo)
            state.SkipWithError(qPrintable(out.rechazo->mensaje));
    }
}

// One plain read of the sold lots' tables.
void ReadSoldLots(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        double cells = 0;
        for (int code : soldLots())
            cells += salefarm::readLot(g_data + QStringLiteral("Lotes/%1.mdb").arg(code));
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(Sale20Lots)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSoldLots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::ratioMain(argc, argv, makeFarm, "Sale20Lots", "ReadSoldLots", "sale-20-lots/one-read");
}

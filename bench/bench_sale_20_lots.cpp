// A sale over twenty lots of the twenty-year farm (farm20.h), whose archive
// folder "borrados" holds 340 lots archived over the years: ten animals of
// each of its last twenty lots staged on one invoice and posted, a posting
// over more files than one connection holds (written in groups, each file
// copied aside first); and the same twenty lots sold whole, each lot emptied
// and archived into that folder. Against one plain read of the twenty lots'
// tables. Before each sale the files it writes are put back as built and
// the lots it archived taken out of the archive folder, untimed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "benchmain.h"
#include "database.h"
#include "farm20.h"
#include "fileops.h"
#include "handover.h"
#include "ratio.h"
#include "salefarm.h"
#include "venta.h"

namespace {

constexpr int kSoldLots = 20;
constexpr int kSoldAnimals = 10;  // a lot
constexpr int kArchived = 340;    // lots archived before, in "borrados"
const QString kClient = QStringLiteral("Granja Sur");
const QString kSaleDay = QStringLiteral("31/12/2023");

QString g_data;
QString g_kept;          // the written files as built, and the staged lines of each sale
QStringList g_written;   // relative to the data directory
QStringList g_archived;  // the archive folder as built

QList<int> soldLots()
{
    QList<int> out;
    for (int code = farm20::kLots - kSoldLots + 1; code <= farm20::kLots; ++code)
        out << code;
    return out;
}

// The lots archived over twenty years, named as the deletion, the sale and
// the transfer name them ("Lote12 03.05.09.mdb", "LoteVend12 03.05.09.mdb",
// "LoteElimin1203.05.09.mdb"), each a copy of the lot template.
void archiveEarlierLots()
{
    const QString folder = g_data + QStringLiteral("borrados/");
    QDir().mkpath(folder);
    const QString lotFile = g_data + QStringLiteral("Lote.mdb");
    for (int i = 0; i < kArchived; ++i) {
        const int code = 1 + i % farm20::kLots;
        const QString day = farm20::kFirst.addDays(i * 21).toString(QStringLiteral("dd.MM.yy"));
        static const char* const kinds[] = {"LoteVend%1 %2.mdb", "Lote%1 %2.mdb", "LoteElimin%1%2.mdb"};
        const QString name = QString::fromLatin1(kinds[i % 3]).arg(code).arg(day);
        if (!QFile::copy(lotFile, folder + name))
            qFatal("cannot archive %s", qPrintable(name));
    }
    g_archived = QDir(folder).entryList(QDir::Files);
}

// Stages the sale of `animals` of each sold lot (nothing: the whole lot) and
// keeps the staged lines as `kept`.
void stage(const std::optional<QStringList>& animals, int lines, const QString& kept)
{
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
        p.animales = animals;
        p.kilos = venta::Kilos::UltimoPeso;
        if (venta::agrega(g_data, p).sumas.lineas != lines)
            qFatal("lot %d was not staged", code);
    }
    QDir().mkpath(g_kept);
    if (!QFile::copy(g_data + QStringLiteral("temp.mdb"), g_kept + kept))
        qFatal("cannot keep the staged lines");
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
    archiveEarlierLots();
    QStringList some;
    for (int a = 1; a <= kSoldAnimals; ++a)
        some << QString::number(a);
    stage(some, kSoldAnimals, QStringLiteral("some.mdb"));
    stage(std::nullopt, farm20::kAnimals, QStringLiteral("whole.mdb"));
    g_written = {QStringLiteral("actual.mdb"), QStringLiteral("contab.mdb"), QStringLiteral("Muertes.mdb")};
    for (int code : soldLots())
        g_written << QStringLiteral("Lotes/%1.mdb").arg(code);
    for (const QString& f : g_written) {
        QDir().mkpath(QFileInfo(g_kept + f).path());
        if (!QFile::copy(g_data + f, g_kept + f))
            qFatal("cannot keep %s", qPrintable(f));
    }
}

// The farm as built, the lines of `staged` on the invoice.
void putBack(const QString& staged)
{
    const auto restore = [](const QString& from, const QString& to) {
        if ((QFile::exists(to) && !QFile::remove(to)) || !QFile::copy(from, to))
            qFatal("cannot put back %s", qPrintable(to));
    };
    for (const QString& f : g_written)
        restore(g_kept + f, g_data + f);
    restore(g_kept + staged, g_data + QStringLiteral("temp.mdb"));
    const QDir archive(g_data + QStringLiteral("borrados"));
    for (const QString& f : archive.entryList(QDir::Files))
        if (!g_archived.contains(f) && !QFile::remove(archive.filePath(f)))
            qFatal("cannot take %s out of the archive", qPrintable(f));
}

void sell(benchmark::State& state, const QString& staged)
{
    venta::Estado e;
    e.numero = QStringLiteral("1");
    e.fecha = kSaleDay;
    e.cliente = kClient;
    e.contado = false;
    e.dias = QStringLiteral("30");
    // The files and folders the program itself puts on the disk in a sale
    // (SQLite's own syncs of its commits aside), shown as "syncs".
    qint64 syncs = 0;
    qint64 sales = 0;
    files::setSyncWatch([&syncs](const QString&) { ++syncs; });
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        putBack(staged);
        bench::resume(state);
        ++sales;
        const venta::Procesado out = venta::procesa(g_data, e);
        if (out.rechazo)
            state.SkipWithError(qPrintable(out.rechazo->mensaje));
        else if (staged == QLatin1String("whole.mdb") && out.archivados.size() != kSoldLots)
            state.SkipWithError("the sold lots were not archived");
        // The sold lots' files back for the read measured beside it.
        bench::pause(state);
        putBack(staged);
        bench::resume(state);
    }
    files::setSyncWatch({});
    if (sales > 0)
        state.counters["syncs"] = double(syncs) / double(sales);
}

void Sale20Lots(benchmark::State& state) { sell(state, QStringLiteral("some.mdb")); }
void Sale20LotsWhole(benchmark::State& state) { sell(state, QStringLiteral("whole.mdb")); }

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
BENCHMARK(Sale20LotsWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSoldLots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::withFarm(argc, argv, makeFarm, [](int& c, char** v) {
        bench::runAndPrintRatios(c, v,
                                 {{"Sale20Lots", "ReadSoldLots", "sale-20-lots/one-read"},
                                  {"Sale20LotsWhole", "ReadSoldLots", "sale-20-lots-whole/one-read"}});
    });
}

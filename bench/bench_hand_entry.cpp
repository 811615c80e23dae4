// Numbers typed by hand into lots of 1,000 and 4,000 animals: five new
// animals typed and stored in the lot's hand-entry grid ("Modificar /
// Agregar animales al lote"), and five drug rows typed and stored in
// "Modificar drogas", each naming one animal of the lot by value. Each row
// checks its one number against the lot's animals: the check must cost what
// one animal costs, whatever the size of the lot, measured against one plain
// read of the lot's animals.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>

#include <functional>
#include <map>
#include <memory>

#include "benchfarm.h"
#include "benchmain.h"
#include "boundgrid.h"
#include "database.h"
#include "datadir.h"
#include "editadrogas.h"
#include "handover.h"
#include "lot.h"
#include "messages.h"
#include "nombrescerdos.h"
#include "plainread.h"
#include "ratio.h"

namespace {

constexpr int kTyped = 5;
const QDate kFirst(2023, 1, 1);

std::map<int, lots::Lot> g_lots;  // by head count

// A farm with one active lot of each size, coded 1, 2..., its animals
// numbered 1 on as a numbered batch numbers them.
void makeFarm(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    db::Connection actual(data + QStringLiteral("actual.mdb"));
    int code = 0;
    for (int animals : {1000, 4000}) {
        ++code;
        const QString file = benchfarm::listedLot(actual, data, code, animals, kFirst);
        db::Connection lot(file);
        db::Transaction tx(lot);
        for (int i = 1; i <= animals; ++i)
            lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                     "VALUES (?,1,20,50,?)"),
                      {QString::number(i), kFirst.toString(Qt::ISODate)});
        tx.commit();
        g_lots[animals] = lots::Lot{QString::number(code), file, kFirst.toString(Qt::ISODate), double(animals), true};
    }
}

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Puts the lot's file back as it was: the rows typed taken out.
void takeOut(const lots::Lot& lot, int animals)
{
    db::Connection c(lot.file);
    c.write(QStringLiteral("DELETE FROM Animales WHERE rowid > ?"), {animals});
    c.write(QStringLiteral("DELETE FROM Pesos"));
    c.write(QStringLiteral("DELETE FROM Drogas"));
}

// Rows typed on the new line of the grid of a window opened on the lot of
// `state.range(0)` animals, each stored before the next: a row's texts go
// to the columns in order, an empty one left untyped. Only the typing and
// storing are timed, not the opening and closing of the window.
void typedRows(benchmark::State& state, const std::function<std::unique_ptr<QWidget>(const lots::Lot&)>& open,
               const QList<QStringList>& rows)
{
    const int animals = int(state.range(0));
    const lots::Lot lot = g_lots.at(animals);
    msg::Script answers;
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        std::unique_ptr<QWidget> w = open(lot);
        processEvents();
        auto* g = w->findChild<BoundGrid*>(QStringLiteral("DBGrid1"));
        bench::resume(state);
        for (const QStringList& texts : rows) {
            const int row = g->storedRows();
            bool typed = true;
            for (int column = 0; column < texts.size(); ++column)
                if (!texts[column].isEmpty())
                    typed = typed && g->model()->setData(g->model()->index(row, column), texts[column], Qt::EditRole);
            if (!typed || !g->commitPending())
                state.SkipWithError("a typed row was not stored");
        }
        bench::pause(state);
        w.reset();
        processEvents();
        takeOut(lot, animals);
        bench::resume(state);
    }
}

// Five new animals typed into the hand-entry grid, numbered past the lot's
// last, with their weight and cost.
void HandEntry(benchmark::State& state)
{
    QList<QStringList> rows;
    for (int k = 1; k <= kTyped; ++k)
        rows << QStringList{QString::number(state.range(0) + k), QStringLiteral("25"), QStringLiteral("60")};
    typedRows(
        state,
        [](const lots::Lot& lot) {
            lots::handOver(lot);
            auto w = std::make_unique<NombresCerdos>();
            w->show();
            return std::unique_ptr<QWidget>(std::move(w));
        },
        rows);
}

// Five drug rows typed into "Modificar drogas" on the lot, each naming an
// animal as typed (with leading zeros, blanks, a point), with its quantity.
void DrugRows(benchmark::State& state)
{
    QList<QStringList> rows;
    for (const QString& code : {QStringLiteral("7"), QStringLiteral("0250"), QStringLiteral(" 999 "),
                                QStringLiteral("12.0"), QString::number(state.range(0))})
        rows << QStringList{code, QString(), QStringLiteral("2")};
    typedRows(
        state,
        [](const lots::Lot& lot) {
            auto w = std::make_unique<EditaDrogas>();
            w->show();
            auto* list = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
            const int index = list->findText(lot.code);
            list->setCurrentIndex(index);
            emit list->activated(index);
            return std::unique_ptr<QWidget>(std::move(w));
        },
        rows);
}

void OneRead(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    for (auto _ : bench::timed(state)) {
        db::Connection c(lot.file);
        benchmark::DoNotOptimize(bench::readEveryField(c, {"Animales"}));
    }
}

BENCHMARK(HandEntry)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrugRows)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::windowsMain(argc, argv, makeFarm,
                              {{"HandEntry/1000", "OneRead/1000", "hand-entry-1000/one-read"},
                               {"HandEntry/4000", "OneRead/4000", "hand-entry-4000/one-read"},
                               {"DrugRows/1000", "OneRead/1000", "drug-rows-1000/one-read"},
                               {"DrugRows/4000", "OneRead/4000", "drug-rows-4000/one-read"}});
}

// "Agregar" of the sales invoice window with "Todos los animales del lote."
// ticked, for lots of 1,000 and 4,000 weighed animals, against one plain
// read of the lot's tables: the lines staged, every entry of the list
// marked and selected, the grid refreshed. Each ratio to the read of its
// own lot, so that an add that grows with the lot shows about the same
// ratio for both.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <map>

#include "benchmain.h"
#include "cont_factura.h"
#include "handover.h"
#include "messages.h"
#include "ratio.h"
#include "salefarm.h"

namespace {

std::map<int, QString> g_data;  // the data directory of each farm, by head count

void makeFarms(const QString& root)
{
    for (int animals : {1000, 4000})
        g_data[animals] = salefarm::make(root + QStringLiteral("/%1").arg(animals), animals);
}

template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The lot picked in the window: its list filled afresh, without marks.
void pickLot(cont_factura& w)
{
    auto* combo = child<QComboBox>(w, "Combo2");
    combo->setCurrentIndex(combo->findText(QString::number(salefarm::kLot)));
    emit combo->activated(combo->currentIndex());
}

void WholeLot(benchmark::State& state)
{
    const int animals = int(state.range(0));
    setCamino(g_data.at(animals));
    msg::Script answers;
    cont_factura w;
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    w.show();
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        child<QPushButton>(w, "Command5")->click();  // "Borrar Todos"
        pickLot(w);
        bench::resume(state);
        child<QPushButton>(w, "Command2")->click();  // "Agregar"
        auto* list = child<QListWidget>(w, "List1");
        if (list->selectedItems().size() != animals || !answers.texts().isEmpty())
            state.SkipWithError("the lot was not added whole");
    }
}

void OneRead(benchmark::State& state)
{
    const QString lotFile = g_data.at(int(state.range(0))) + QStringLiteral("Lotes/1.mdb");
    for (auto _ : bench::timed(state))
        benchmark::DoNotOptimize(salefarm::readLot(lotFile));
}

BENCHMARK(WholeLot)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::windowsMain(argc, argv, makeFarms,
                              {{"WholeLot/1000", "OneRead/1000", "whole-lot-1000/one-read"},
                               {"WholeLot/4000", "OneRead/4000", "whole-lot-4000/one-read"}});
}

/*
 * Fills a drug window with the sows in lactation and turns its boxes into a PigletDrugOrder for
 * applyPigletDrug. A subclass narrows the order to one piglet through piglet() and reacts to the
 * chosen sow through sowPicked().
 */
#include "pigletdrugwindow.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "nursing.h"
#include "pigletdrugs.h"

#include <QComboBox>
#include <QLineEdit>

namespace lactation {

PigletDrugWindow::PigletDrugWindow(QWidget* parent) : DrugForm(parent) {}

void PigletDrugWindow::open(const QString& name)
{
    setUpDrugs(name, EscogeFecha::Rule::A);
    connect(lotList(), &QComboBox::activated, this, [this] { sowPicked(); });
    loadOrClose([&] {
        cycle::Choices sows;
        {
            Hourglass busy;
            sows = nursingSows(Camino());
            // The catalogue is read only when some sow is registered, since the window ends
            // otherwise.
            if (sows.any)
                loadDrugs(Camino());
        }
        // Tested outside the block above, so the hourglass is gone before the message appears.
        if (!sows.any) {
            msg::info(QStringLiteral("No hay cerdas registradas"), QString(), this);
            endWork();
            return;
        }
        edits::preset(findChild<QLineEdit*>(QStringLiteral("Text2")), dates::show(Clock::today()));
        lotList()->addItems(sows.items);
        lotList()->setCurrentIndex(-1);
    });
}

void PigletDrugWindow::aplicar()
{
    PigletDrugOrder order;
    order.sow = lotList()->currentText();
    order.piglet = piglet();
    order.drug = drugRowid();
    order.cantidad = quantity();
    order.fecha = date();
    order.motivo = motivo();
    order.deduct = deduct();
    // A refusal also comes back as an Outcome and is shown; only a call that failed leaves this
    // unused.
    supplies::Outcome out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = applyPigletDrug(Camino(), order); });
    }
    if (done)
        showOutcome(out);
}

}  // namespace lactation

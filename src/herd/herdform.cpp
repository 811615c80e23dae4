/*
 * Holds the steps the herd windows share: showing a refusal, placing a date picker, removing a
 * named animal, and keeping the lot list, animal list and code label in step. Widgets are found by
 * object name in the derived window, so these methods work only after its setupUi has run. Work on
 * the data goes through guarded, and a false answer makes the step stop.
 */
#include "herdform.h"

#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace herd {

HerdForm::HerdForm(QWidget* parent) : supplies::SupplyForm(parent) {}

bool HerdForm::showRefusal(const std::optional<Refusal>& r)
{
    if (!r)
        return false;
    for (const QString& m : r->messages)
        msg::box(m, msg::Buttons::Ok, msg::Icon::None, QString(), this);
    if (r->clearLotAndAnimal) {
        // A form that lacks one of these boxes is simply passed over.
        for (const char* name : {"Combo1", "Combo2"})
            if (auto* c = findChild<QComboBox*>(QString::fromLatin1(name)))
                c->setEditText(QString());
    }
    // Focus is set last, because the message boxes shown before would take it away again.
    if (QWidget* b = findChild<QWidget*>(r->box))
        b->setFocus();
    return true;
}

EscogeFecha* HerdForm::addPicker(QLineEdit* box, const QString& layout, int rule, const QString& button,
                                 const QString& frame, const QString& calendar)
{
    // The rule arrives as an int because the header only declares EscogeFecha by name; callers
    // must pass a value of its Rule.
    auto* p = new EscogeFecha(box, static_cast<EscogeFecha::Rule>(rule), this);
    p->setObjectName(button);
    p->setToolTip(box->toolTip());
    p->setNames(frame, calendar);
    if (auto* l = findChild<QBoxLayout*>(layout))
        l->addWidget(p);
    return p;
}

std::optional<bool> HerdForm::removeNamed(
    const std::function<std::optional<posting::Booked>(const QString&, const QString&)>& remove)
{
    const QString code = findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText();
    if (code.trimmed().isEmpty())
        return std::nullopt;
    std::optional<posting::Booked> removed;
    // Two levels of result are kept apart: guarded tells whether the removal ran, and removed
    // tells whether it found an animal to remove.
    if (!guarded([&] {
            Hourglass busy;
            removed = remove(Camino(), code);
        }))
        return std::nullopt;
    if (removed)
        tellBooked(*removed);
    return removed.has_value();
}

RegistrationForm::RegistrationForm(QWidget* parent) : HerdForm(parent) {}

QComboBox* RegistrationForm::lotBox() const { return findChild<QComboBox*>(QStringLiteral("Combo1")); }
QComboBox* RegistrationForm::animalBox() const { return findChild<QComboBox*>(QStringLiteral("Combo2")); }
QLabel* RegistrationForm::codeLabel() const { return findChild<QLabel*>(QStringLiteral("Label4")); }

bool RegistrationForm::loadLots()
{
    LotChoices lots;
    // On a failure the window is ended here, so callers must only return when the answer is false.
    if (!guarded([&] { lots = lotChoices(Camino()); })) {
        endWork();
        return false;
    }
    if (!lots.anyActive) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return false;
    }
    lotBox()->addItems(lots.items);
    // Filling an empty combo box selects its first entry; this undoes it so that no lot counts as
    // chosen.
    lotBox()->setCurrentIndex(-1);
    return true;
}

void RegistrationForm::wireLotAndAnimal()
{
    checkOnLeave(lotBox(), [this] { lotLeft(); });
    checkOnLeave(animalBox(), [this] { animalLeft(); });
}

void RegistrationForm::lotLeft()
{
    QComboBox* lot = lotBox();
    QComboBox* animal = animalBox();
    // A blank lot is not looked up, so passing through the empty box brings no message.
    if (lot->currentText().trimmed().isEmpty())
        return;
    LotAnimals found;
    if (!guarded([&] { found = lotAnimals(Camino(), lot->currentText()); }))
        return;
    switch (found.outcome) {
    case LotLookup::NoLot:
        msg::info(QStringLiteral("El lote introducido no existe."), QString(), this);
        // The emptied text also reaches the label below, which then shows just "."; a lot 12 that
        // was found gives "12.".
        lot->setEditText(QString());
        animal->clear();
        lot->setFocus();
        break;
    case LotLookup::NoAnimals:
        msg::info(QStringLiteral("Lo siento, No hay animales en el lote"), QString(), this);
        animal->clear();
        lot->setFocus();
        break;
    case LotLookup::Found:
        animal->clear();
        animal->addItems(found.items);
        // Neither an entry nor leftover text may remain, or an animal of the former lot could be
        // taken for one of this lot.
        animal->setCurrentIndex(-1);
        animal->setEditText(QString());
        break;
    }
    codeLabel()->setText(lot->currentText().trimmed() + u'.');
}

void RegistrationForm::animalLeft()
{
    // Lot 12 and animal 7 give "12.7".
    codeLabel()->setText(lotBox()->currentText().trimmed() + u'.' + animalBox()->currentText().trimmed());
}

}  // namespace herd

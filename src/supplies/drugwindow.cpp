/*
 * Runs the drug application windows on controls that are looked up by name in the derived form.
 * DrugForm loads the catalogue into memory, walks it with the navigator and keeps the index of the
 * entry shown, which the order later turns into a rowid. DrugWindow adds the lot list: open fills
 * it, aplicar gathers the boxes into a DrugOrder, and applyDrug's answer goes to showOutcome,
 * which ends the window or leads the user to the box to correct. The form's controls must exist
 * before open is called.
 */
#include "drugwindow.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "keyboard.h"
#include "leavecheck.h"
#include "lot.h"
#include "messages.h"
#include "numbers.h"
#include "recordbar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace supplies {
namespace {

// Finds a control by its object name and type. The callers use the result without a null check, so
// the form must hold each name asked for, with the matching widget class.
template <typename T>
T* part(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

DrugForm::DrugForm(QWidget* parent) : SupplyForm(parent) {}

QComboBox* DrugForm::lotList() const { return part<QComboBox>(this, "Combo1"); }

// The index is tested first, as -1 must not be used on the list.
qint64 DrugForm::drugRowid() const { return current_ < 0 ? -1 : drugs_[current_].rowid; }

QString DrugForm::quantity() const { return part<QLineEdit>(this, "Text1")->text(); }

QString DrugForm::date() const { return part<QLineEdit>(this, "Text2")->text(); }

QString DrugForm::motivo() const { return part<QPlainTextEdit>(this, "Text3")->toPlainText(); }

bool DrugForm::deduct() const { return part<QCheckBox>(this, "Check1")->isChecked(); }

void DrugForm::setUpDrugs(const QString& name, EscogeFecha::Rule rule)
{
    finishSetup(name, {});
    QLineEdit* date = part<QLineEdit>(this, "Text2");
    picker_ = new EscogeFecha(date, rule, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setToolTip(QStringLiteral("Entre la fecha de aplicación"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    part<QBoxLayout>(this, "dateLayout")->insertWidget(1, picker_);
    checkOnLeave(date, [this] { checkDate(); }, picker_);

    auto* nav = part<RecordBar>(this, "Data2");
    nav->setCaption(QStringLiteral("Drogas"));
    // The handlers pass on plain neighbouring indexes, even past the ends; showDrug brings them
    // back into range.
    connect(nav, &RecordBar::first, this, [this] { showDrug(0); });
    connect(nav, &RecordBar::previous, this, [this] { showDrug(current_ - 1); });
    connect(nav, &RecordBar::next, this, [this] { showDrug(current_ + 1); });
    connect(nav, &RecordBar::last, this, [this] { showDrug(int(drugs_.size()) - 1); });
    connect(part<QPushButton>(this, "Command1"), &QPushButton::clicked, this, [this] {
        // Command1 needs an entry shown and the leave checks passed, so a date that fails its
        // check does not reach aplicar.
        if (current_ >= 0 && leaveChecksPass())
            aplicar();
    });
    connect(part<QPushButton>(this, "Command2"), &QPushButton::clicked, this, &DrugForm::endWork);
    // Stays off until showDrug has an entry to show.
    part<QPushButton>(this, "Command1")->setEnabled(false);
    // The drug is chosen after the date, before the window's buttons.
    keys::order({date, nav, part<QPushButton>(this, "Command1"), part<QPushButton>(this, "Command2")});
}

// Replaces the whole list and starts again at the first entry, so an index from an earlier list is
// never kept.
void DrugForm::loadDrugs(const QString& dataDir)
{
    drugs_ = drugCatalogue(dataDir);
    showDrug(0);
}

void DrugForm::showDrug(int index)

{
    if (drugs_.isEmpty()) {
        current_ = -1;
        return;
    }
    // Clamps the index, so the navigator stops at either end instead of wrapping. With 5 entries,
    // index 5 stays on 4 and -1 stays on 0.
    current_ = qBound(0, index, int(drugs_.size()) - 1);
    const DrugItem& d = drugs_[current_];
    const QList<QPair<const char*, QString>> shown{
        {"datCodigo", d.codigo},     {"datNombre", d.nombre},        {"datDescripcion", d.descripcion},
        {"datUnidad", d.unidad},     {"datExistencia", d.existencia}, {"datDosisxkilo", d.dosisxkilo},
        {"datViaAdministracion", d.via}, {"datPsologia", d.psologia}, {"datPrecio", d.precio}};
    for (const auto& [label, text] : shown)
        part<QLabel>(this, label)->setText(text);
    // Without picture data, or with data Qt cannot load, the pixmap stays null. Setting an empty
    // one then clears the picture of the entry shown before.
    QPixmap picture;
    if (!d.picture.isEmpty())
        picture.loadFromData(d.picture);
    auto* box = part<QLabel>(this, "Picture1");
    box->setPixmap(picture.isNull() ? QPixmap()
                                    : picture.scaled(box->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Nothing to apply while the catalogue is empty.
    part<QPushButton>(this, "Command1")->setEnabled(true);
}

// Runs when the date box is left. An empty box passes here, so the user can move on and fill it
// later; a text that is no date is cleared and the focus brought back.
void DrugForm::checkDate()
{
    // Once the work has ended, leaving the box must not bring up a message.
    if (ended())
        return;
    QLineEdit* date = part<QLineEdit>(this, "Text2");
    if (date->text().isEmpty() || dates::isDate(date->text()))
        return;
    msg::info(QStringLiteral("Fecha Invalida"), QString(), this);
    date->clear();
    date->setFocus();
}

// Handles a refusal in a fixed order: the message first, then the lot choice, then the replacement
// date.
void DrugForm::showOutcome(const Outcome& out)
{
    QLabel* start = part<QLabel>(this, "Label19");
    if (out.ok()) {
        start->hide();
        endWork();
        return;
    }
    if (out.box.isEmpty())
        start->hide();
    msg::info(out.message, QString(), this);
    if (out.clearLot) {
        // Setting the index from code does not emit activated, so lotPicked does not run;
        // lotCleared tells the derived window instead.
        lotList()->setCurrentIndex(-1);
        lotCleared();
    }
    if (out.replace) {
        // The date box receives the earliest date allowed, and Label19 shows the same date as the
        // lot's start, so the user sees why it changed.
        part<QLineEdit>(this, "Text2")->setText(out.replacement);
        start->setText(QStringLiteral("Fecha de iniciación : ") + out.replacement);
        start->show();
    }
    if (QWidget* box = findChild<QWidget*>(out.box))
        box->setFocus();
}

DrugWindow::DrugWindow(QWidget* parent) : DrugForm(parent) {}

// Prepares the controls before anything is read, then loads lots and catalogue inside loadOrClose.
// To be called once per window, after the form has been built, since each call connects the
// signals again.
void DrugWindow::open(const QString& name, bool signBlank)
{
    setUpDrugs(name);
    // The activated signal comes only from the user's own choice, so filling the list below does
    // not trigger lotPicked.
    connect(lotList(), &QComboBox::activated, this, [this] { lotPicked(); });
    QLineEdit* date = part<QLineEdit>(this, "Text2");

    loadOrClose([&] {
        QList<lots::Lot> lots;
        {
            // The inner block ends the hourglass before a message can appear. The catalogue is
            // read only when there is a lot to apply it to.
            Hourglass busy;
            lots = lots::activeLots(Camino());
            if (!lots.isEmpty())
                loadDrugs(Camino());
        }
        if (lots.isEmpty()) {
            msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
            endWork();
            return;
        }
        edits::preset(date, dates::show(Clock::today()));
        for (const lots::Lot& l : lots) {
            // Numeric codes are rewritten from their number, with or without the sign blank; other
            // codes are listed as stored. The listed text is what aplicar hands over as the lot
            // code.
            const bool numeric = num::isNumber(l.code);
            lotList()->addItem(numeric ? (signBlank ? num::withSign(num::leading(l.code)) : num::text(num::leading(l.code)))
                                       : l.code);
        }
        // Qt selects the first item added to an empty list. Clearing that makes the user choose a
        // lot rather than apply to the first one by accident.
        lotList()->setCurrentIndex(-1);
    });
}

void DrugWindow::aplicar()
{
    DrugOrder order;
    // With nothing selected the code is left empty, which applyDrug refuses with its request for a
    // lot.
    order.lot = lotList()->currentIndex() < 0 ? QString() : lotList()->currentText();
    order.animal = animal();
    order.drug = drugRowid();
    order.cantidad = quantity();
    order.fecha = date();
    order.motivo = motivo();
    order.deduct = deduct();
    Outcome out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = applyDrug(Camino(), order); });
    }
    // The outcome is filled only when applyDrug returned. After a failure it still has its initial
    // value and must not be shown, and the window stays open.
    if (done)
        showOutcome(out);
}

}  // namespace supplies

#include "drugwindow.h"

#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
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

template <typename T>
T* part(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

DrugWindow::DrugWindow(QWidget* parent) : SupplyForm(parent) {}

QComboBox* DrugWindow::lotList() const { return part<QComboBox>(this, "Combo1"); }

void DrugWindow::open(const QString& name, bool signBlank)
{
    finishSetup(name, {});
    QLineEdit* date = part<QLineEdit>(this, "Text2");
    picker_ = new EscogeFecha(date, EscogeFecha::Rule::B, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setToolTip(QStringLiteral("Entre la fecha de aplicación"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    part<QBoxLayout>(this, "dateLayout")->insertWidget(1, picker_);
    checkOnLeave(date, [this] { checkDate(); }, picker_);

    auto* nav = part<RecordBar>(this, "Data2");
    nav->setCaption(QStringLiteral("Drogas"));
    connect(nav, &RecordBar::first, this, [this] { showDrug(0); });
    connect(nav, &RecordBar::previous, this, [this] { showDrug(current_ - 1); });
    connect(nav, &RecordBar::next, this, [this] { showDrug(current_ + 1); });
    connect(nav, &RecordBar::last, this, [this] { showDrug(int(drugs_.size()) - 1); });
    connect(part<QPushButton>(this, "Command1"), &QPushButton::clicked, this, &DrugWindow::aplicar);
    connect(part<QPushButton>(this, "Command2"), &QPushButton::clicked, this, &DrugWindow::endWork);
    connect(lotList(), &QComboBox::activated, this, [this] { lotPicked(); });
    part<QPushButton>(this, "Command1")->setEnabled(false);

    loadOrClose([&] {
        QList<lots::Lot> lots;
        {
            Hourglass busy;
            lots = lots::activeLots(Camino());
            if (!lots.isEmpty())
                drugs_ = drugCatalogue(Camino());
        }
        if (lots.isEmpty()) {
            msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
            endWork();
            return;
        }
        showDrug(0);
        date->setText(dates::show(Clock::today()));
        for (const lots::Lot& l : lots) {
            const bool numeric = num::isNumber(l.code);
            lotList()->addItem(numeric ? (signBlank ? num::withSign(num::leading(l.code)) : num::text(num::leading(l.code)))
                                       : l.code);
        }
        lotList()->setCurrentIndex(-1);
    });
}

void DrugWindow::showDrug(int index)
{
    if (drugs_.isEmpty()) {
        current_ = -1;
        return;
    }
    current_ = qBound(0, index, int(drugs_.size()) - 1);
    const DrugItem& d = drugs_[current_];
    const QList<QPair<const char*, QString>> shown{
        {"datCodigo", d.codigo},     {"datNombre", d.nombre},        {"datDescripcion", d.descripcion},
        {"datUnidad", d.unidad},     {"datExistencia", d.existencia}, {"datDosisxkilo", d.dosisxkilo},
        {"datViaAdministracion", d.via}, {"datPsologia", d.psologia}, {"datPrecio", d.precio}};
    for (const auto& [label, text] : shown)
        part<QLabel>(this, label)->setText(text);
    QPixmap picture;
    if (!d.picture.isEmpty())
        picture.loadFromData(d.picture);
    auto* box = part<QLabel>(this, "Picture1");
    box->setPixmap(picture.isNull() ? QPixmap()
                                    : picture.scaled(box->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Nothing to apply while the catalogue is empty.
    part<QPushButton>(this, "Command1")->setEnabled(true);
}

void DrugWindow::checkDate()
{
    if (ended())
        return;
    QLineEdit* date = part<QLineEdit>(this, "Text2");
    if (date->text().isEmpty() || dates::isDate(date->text()))
        return;
    msg::info(QStringLiteral("Fecha Invalida"), QString(), this);
    date->clear();
    date->setFocus();
}

void DrugWindow::aplicar()
{
    if (current_ < 0)
        return;
    DrugOrder order;
    order.lot = lotList()->currentIndex() < 0 ? QString() : lotList()->currentText();
    order.animal = animal();
    order.drug = drugs_[current_].rowid;
    order.cantidad = part<QLineEdit>(this, "Text1")->text();
    order.fecha = part<QLineEdit>(this, "Text2")->text();
    order.motivo = part<QPlainTextEdit>(this, "Text3")->toPlainText();
    order.deduct = part<QCheckBox>(this, "Check1")->isChecked();
    Outcome out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = applyDrug(Camino(), order); });
    }
    if (!done)
        return;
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
        lotList()->setCurrentIndex(-1);
        lotCleared();
    }
    if (out.replace) {
        part<QLineEdit>(this, "Text2")->setText(out.replacement);
        start->setText(QStringLiteral("Fecha de iniciación : ") + out.replacement);
        start->show();
    }
    if (QWidget* box = findChild<QWidget*>(out.box))
        box->setFocus();
}

}  // namespace supplies

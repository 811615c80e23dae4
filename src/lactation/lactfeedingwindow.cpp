/*
 * Runs the entry of extra feed for a nursing litter or for the sow herself. One class serves both:
 * the FedAnimals value given at construction chooses the texts and window flags, and later the
 * target of the posting. Activation fills the list of sows, and picking one keeps her file,
 * piglets and farrowing date in sow_. Registering gathers the boxes and sow_ into a FeedingEntry,
 * which is checked first and posted only if no check refuses it.
 */
#include "lactfeedingwindow.h"

#include "ui_lactfeedingwindow.h"

#include "catalog.h"
#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "feedslotform.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "nursing.h"
#include "rowbinding.h"

using namespace lactation;
using namespace supplies;

LactFeedingWindow::LactFeedingWindow(FedAnimals who, QWidget* parent)
    : Form(parent), who_(who), ui(std::make_unique<Ui::LactFeedingWindow>())
{
    ui->setupUi(this);
    const bool litter = who == FedAnimals::Litter;
    setObjectName(litter ? QStringLiteral("c_alimentacionLechones") : QStringLiteral("c_registraralimentcerda"));
    setWindowTitle(litter ? QStringLiteral("Registrar alimentación de lechigada")
                          : QStringLiteral("Registrar alimentación adicional de la cerda."));
    if (litter)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo8->setEditable(false);
    setUpFeedingForm(this, ui->Text2, ui->desdeLayout, ui->Text3, ui->hastaLayout);

    const QString fromTip = litter ? QStringLiteral("Fecha inicial de la alimentación")
                                   : QStringLiteral("Entre fecha inicial de la alimentación a aplicar");
    const QString toTip = litter ? QStringLiteral("Fecha final de la alimentación")
                                 : QStringLiteral("Entre fecha final de la alimentación a aplicar");
    ui->Text2->setToolTip(fromTip);
    ui->Text3->setToolTip(toTip);
    if (!litter) {
        // These widgets are looked up by object name, so renaming one leaves a null pointer here
        // at run time instead of a compile error.
        for (const char* name : {"Command3", "Label4"})
            findChild<QWidget*>(QString::fromLatin1(name))->setToolTip(fromTip);
        for (const char* name : {"Command4", "Label5"})
            findChild<QWidget*>(QString::fromLatin1(name))->setToolTip(toTip);
        ui->Label3->setToolTip(QStringLiteral("Número de lechones a cargo de la cerda"));
    }
    const QString quantityTip = litter ? QStringLiteral("Entre la cantidad de alimento suministrado por día a los lechones")
                                       : QStringLiteral("Entre la cantidad de alimento suministrado por día a la cerda");
    const QString costTip = litter ? QStringLiteral("Entre el costo unitario del alimento")
                                   : QStringLiteral("Entre el precio unitario del alimento que se va a registrar como costo");
    const QString feedTip = litter ? QStringLiteral("Entre el alimento a suministrar")
                                   : QStringLiteral("Entre el alimento a suministrar a la cerda");

    QStringList feeds;
    loadOrClose([&] { feeds = supplies::names(Camino(), supplies::feeds()); });
    fillFeedPickers(this, feeds, [this](int k) { pickFeed(k); });
    for (int k = 0; k < feedslots::kCount; ++k) {
        slotPicker(this, k)->setToolTip(feedTip);
        slotBox(this, supplies::quantityBox(k))->setToolTip(quantityTip);
        slotBox(this, supplies::costBox(k))->setToolTip(costTip);
        if (!litter)
            for (int column = 0; column < 3; ++column)
                slotTick(this, column, k)->setToolTip(QStringLiteral("Seleccione las opciones de actualización que desee"));
    }

    // QComboBox::activated fires on the user's choice and not on setCurrentIndex, so clearing the
    // list from code does not run pickSow again.
    connect(ui->Combo8, &QComboBox::activated, this, &LactFeedingWindow::pickSow);
    // Each heading box drives one tick column, numbered from 0. The clicked signal stays silent
    // when code sets the box, so only the user's press changes a whole column.
    connect(ui->Check1, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 0, on); });
    connect(ui->Check2, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 1, on); });
    connect(ui->Check3, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 2, on); });
    connect(ui->Command1, &QPushButton::clicked, this, &LactFeedingWindow::registrar);
    connect(ui->Command5, &QPushButton::clicked, this, [this] { clearSlots(this); });
    connect(ui->Command2, &QPushButton::clicked, this, &LactFeedingWindow::endWork);
}

// Defined here because unique_ptr needs the complete Ui::LactFeedingWindow to delete it, and the
// header only declares that type.
LactFeedingWindow::~LactFeedingWindow() = default;

// Prepares the ticks, dates and sow list, dropping any sow picked before. An empty register and a
// register with no sow in lactation are told apart by `any` and `items`; each has its own message
// and ends the window.
void LactFeedingWindow::onActivate()
{
    tickAllSlots(this);
    edits::preset(ui->Text2, dates::show(Clock::today()));
    edits::preset(ui->Text3, dates::show(Clock::today()));
    loadOrClose([&] {
        Hourglass busy;
        const cycle::Choices sows = nursingSows(Camino());
        if (!sows.any) {
            msg::info(QStringLiteral("Lo siento, no hay cerdas registradas."), QString(), this);
            endWork();
            return;
        }
        if (sows.items.isEmpty()) {
            msg::info(QStringLiteral("No hay cerdas en lactancia"), QString(), this);
            endWork();
            return;
        }
        // Reset together with the list, so that entry() cannot pair the refilled list with the
        // file of a sow picked earlier.
        sow_.reset();
        ui->Label3->clear();
        ui->List1->clear();
        ui->Combo8->clear();
        ui->Combo8->addItems(sows.items);
        ui->Combo8->setCurrentIndex(-1);  // no sow is picked until the user picks one
    });
}

void LactFeedingWindow::pickSow()
{
    const QString code = ui->Combo8->currentText();
    if (code.isEmpty())
        return;
    // Two cases share the branch below: the read failed, or it succeeded and no row has the code.
    std::optional<FeedingSow> sow;
    if (!guarded([&] { sow = feedingSow(Camino(), code); }) || !sow) {
        // No sow is chosen while her file cannot be read.
        sow_.reset();
        ui->Combo8->setCurrentIndex(-1);
        ui->Label3->clear();
        ui->List1->clear();
        return;
    }
    sow_ = sow;
    ui->Label3->setText(sow_->piglets);
    // A range may not start before her farrowing.
    for (QLineEdit* dateBox : {ui->Text2, ui->Text3}) {
        // Dates only move forward. With a farrowing on 10 May, a box showing 3 May becomes 10 May
        // and one showing 12 May stays. Text that is no date, or a sow without a valid farrowing
        // date, leaves the box as it is.
        const QDate d = dates::parse(dateBox->text());
        if (d.isValid() && sow_->start.isValid() && d < sow_->start)
            dateBox->setText(dates::show(sow_->start));
    }
    ui->List1->clear();
    ui->List1->addItems(sow_->numbers);
}

void LactFeedingWindow::pickFeed(int k)
{
    guarded([&] { offerPrice(this, k, Camino()); });
}

// Takes the dates as typed text and leaves judging them to checkLactationFeeding. With no sow
// picked, lot, lotFile and start keep their defaults.
FeedingEntry LactFeedingWindow::entry() const
{
    FeedingEntry e;
    // Both tests are needed: pickSow returns early on an empty code and leaves sow_ as it was, so
    // sow_ alone does not prove that a sow is selected now.
    if (sow_ && !ui->Combo8->currentText().isEmpty()) {
        e.lot = ui->Combo8->currentText();
        e.lotFile = sow_->file;
        e.start = sow_->start;
    }
    e.from = ui->Text2->text();
    e.to = ui->Text3->text();
    e.feeds = readSlots(this);
    return e;
}

// Ends the window only after a posting that went through. A refusal or a failed posting leaves the
// entry on screen, so nothing has to be typed again.
void LactFeedingWindow::registrar()
{
    const FeedingEntry e = entry();
    if (const auto r = checkLactationFeeding(e)) {
        showRefusal(this, *r);
        return;
    }
    bool ok = false;
    {
        // The inner block ends the hourglass before endWork runs.
        Hourglass busy;
        ok = guarded([&] { postLactationFeeding(Camino(), who_, e); });
    }
    if (ok)
        endWork();
}

// Closing through reject takes the same endWork path as the Command2 button.
void LactFeedingWindow::reject() { endWork(); }

// Quantities alone decide; a picked sow or a changed date does not count as unposted work.
bool LactFeedingWindow::holdsUnposted() const { return anyQuantity(this); }

c_alimentacionLechones::c_alimentacionLechones(QWidget* parent) : LactFeedingWindow(FedAnimals::Litter, parent) {}

c_registraralimentcerda::c_registraralimentcerda(QWidget* parent) : LactFeedingWindow(FedAnimals::Sow, parent) {}

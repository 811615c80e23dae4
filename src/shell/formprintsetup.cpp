/*
 * Lets the user choose the printer and page settings for later documents. The constructor lists
 * the printers and marks the setup kept by printing::setup(), or the defaults when there is none;
 * choices() reads the controls back into a Setup, and ok() hands it to printing::setSetup(). List
 * rows and button ids serve as indexes, so the controls must keep the order of the data behind
 * them.
 */
#include "formprintsetup.h"

#include "ui_formprintsetup.h"

#include <QButtonGroup>

formPrintSetup::formPrintSetup(QWidget* parent) : formPrintSetup(printing::installedPrinters(), parent) {}

formPrintSetup::formPrintSetup(const QList<printing::Installed>& printers, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::formPrintSetup>()), printers_(printers)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Ids count from 0 in the order given: optOficio gets 1, and that number is what Setup::paper
    // holds. Reordering the buttons changes the meaning of a kept setup.
    auto group = [this](std::initializer_list<QAbstractButton*> buttons) {
        auto* g = new QButtonGroup(this);
        int id = 0;
        for (QAbstractButton* b : buttons)
            g->addButton(b, id++);
        return g;
    };
    orientation_ = group({ui->optNormal, ui->optLandscape});
    paper_ = group({ui->optCarta, ui->optOficio, ui->optEjecutivo});
    quality_ = group({ui->optBorrador, ui->optBaja, ui->optMedia, ui->optAlta});
    ui->cboBandeja->addItems(printing::trays());

    for (const printing::Installed& p : printers_)
        ui->lstImpresoras->addItem(p.shown);
    const bool none = printers_.isEmpty();
    ui->lstImpresoras->setVisible(!none);
    ui->lblSinImpresoras->setVisible(none);
    for (QWidget* w : {static_cast<QWidget*>(ui->fraOrientacion), static_cast<QWidget*>(ui->fraPapel),
                       static_cast<QWidget*>(ui->fraCalidad), static_cast<QWidget*>(ui->fraBandeja)})
        w->setEnabled(!none);

    // The printer chosen before while it is still installed, else the
    // system's default printer, else the first.
    const std::optional<printing::Setup> kept = printing::setup();
    auto indexOf = [this](const QString& name) {
        for (int i = 0; i < printers_.size(); ++i)
            if (printers_[i].name == name)
                return i;
        return -1;
    };
    int current = kept ? indexOf(kept->printer) : -1;
    if (current < 0)
        current = indexOf(printing::defaultPrinterName());
    // With no printer the row stays -1, which selects nothing, and choices() then answers nothing.
    if (current < 0 && !none)
        current = 0;
    ui->lstImpresoras->setCurrentRow(current);
    showChoices(kept.value_or(printing::Setup{}));

    connect(ui->cmdOK, &QPushButton::clicked, this, &formPrintSetup::ok);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &formPrintSetup::endWork);
}

formPrintSetup::~formPrintSetup() = default;

void formPrintSetup::showChoices(const printing::Setup& setup)
{
    orientation_->button(setup.orientation == QPageLayout::Landscape ? 1 : 0)->setChecked(true);
    // A kept number outside the list is brought to its nearest end: with three paper sizes, 7
    // checks button 2 and -1 checks button 0. The list must not outgrow the group, where button()
    // gives null for an unknown id.
    paper_->button(qBound(0, setup.paper, int(printing::paperSizes().size()) - 1))->setChecked(true);
    quality_->button(qBound(0, setup.quality, int(printing::qualities().size()) - 1))->setChecked(true);
    ui->cboBandeja->setCurrentIndex(qBound(0, setup.tray, ui->cboBandeja->count() - 1));
}

std::optional<printing::Setup> formPrintSetup::choices() const
{
    const int row = ui->lstImpresoras->currentRow();
    if (row < 0 || row >= printers_.size())
        return std::nullopt;
    printing::Setup s;
    s.printer = printers_[row].name;
    s.orientation = orientation_->checkedId() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    s.paper = paper_->checkedId();
    s.quality = quality_->checkedId();
    s.tray = ui->cboBandeja->currentIndex();
    return s;
}

void formPrintSetup::ok()
{
    const std::optional<printing::Setup> chosen = choices();
    // Without a chosen printer the window stays open and the kept setup is untouched.
    if (!chosen)
        return;
    printing::setSetup(chosen);
    endWork();
}

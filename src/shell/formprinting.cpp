/*
 * Lets the user abandon a document while it prints: watch() keeps pointers to the caller's sheet
 * and target, and cancel(), also reached through reject(), gives up both.
 */
#include "formprinting.h"

#include "ui_formprinting.h"

#include "printtarget.h"
#include "textprinter.h"

formPrinting::formPrinting(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::formPrinting>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &formPrinting::cancel);
}

formPrinting::~formPrinting() = default;

void formPrinting::watch(textprint::Sheet& sheet, printing::Target& target)
{
    sheet_ = &sheet;
    target_ = &target;
    ui->lblImpresora->setText(target.shown);
}

void formPrinting::cancel()
{
    if (sheet_) {
        sheet_->abandon();
        printing::discard(*target_);
        // Cleared so that a second cancel only closes the window.
        sheet_ = nullptr;
        target_ = nullptr;
    }
    endWork();
}

void formPrinting::reject() { cancel(); }

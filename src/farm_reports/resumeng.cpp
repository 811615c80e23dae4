#include "resumeng.h"

#include "ui_resumeng.h"

#include "clock.h"
#include "handover.h"
#include "hourglass.h"
#include "imprimeventana.h"
#include "resumen.h"

#include <QCoreApplication>
#include <QGroupBox>

ResumenG::ResumenG(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ResumenG>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ResumenG"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    connect(ui->Command1, &QPushButton::clicked, this, &ResumenG::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &ResumenG::imprimir);
}

ResumenG::~ResumenG() = default;

void ResumenG::onActivate()
{
    if (computed_)
        return;
    computed_ = true;
    // The window is drawn with its boxes empty before the work starts; the
    // work itself does not yield.
    QCoreApplication::processEvents();
    Hourglass busy;
    totalcerdos();
}

void ResumenG::totalcerdos()
{
    resumen::Figures figures;
    if (!loadOrClose([&] { figures = resumen::totalcerdos(Camino(), Clock::today()); }))
        return;
    for (const auto& [box, text] : resumen::boxes(figures))
        findChild<QLabel*>(box)->setText(text);
    ui->Label48->setText(ui->Label40->text());
}

PrintLook ResumenG::printLook()
{
    // A clean white sheet: white backgrounds, no borders, both buttons greyed.
    PrintLook look;
    look.white << this << ui->Frame7;
    look.noBorder << ui->Frame7;
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        look.white << g;
        look.noBorder << g;
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        look.white << l;
        look.noBorder << l;
    }
    look.disabled << ui->Command2 << ui->Command1;
    return look;
}

void ResumenG::imprimir()
{
    if (ImprimeVentana(this, printLook()))
        endWork();
}

void ResumenG::reject()
{
    // No close box; Escape leaves as "Salir" does.
    endWork();
}

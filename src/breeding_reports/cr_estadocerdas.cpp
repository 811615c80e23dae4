/*
 * Shows the sows of one state in a grid and prints that grid. The kind given to the constructor
 * decides the name, caption, headings and which labels appear, and the same kind drives the build
 * and the report. Data goes from the built list to the grid and labels, and the printout is made
 * from those.
 */
#include "cr_estadocerdas.h"

#include "ui_cr_estadocerdas.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"

cr_estadocerdas::cr_estadocerdas(const sowstate::Kind& kind, QWidget* parent)
    : ListWindow(parent), ui(std::make_unique<Ui::cr_estadocerdas>()), kind_(kind)
{
    ui->setupUi(this);
    finishSetup(kind.name, {});
    setWindowTitle(kind.caption);
    ui->MSFlexGrid1->setHorizontalHeaderLabels(sowstate::headings(kind));
    ui->Label3->setVisible(kind.piglets);
    ui->Label4->setVisible(kind.piglets);
    if (!kind.tips) {
        ui->Command1->setToolTip(QString());
        ui->Salir->setToolTip(QString());
    }
    connect(ui->Command1, &QPushButton::clicked, this, &cr_estadocerdas::print);
    connect(ui->Salir, &QPushButton::clicked, this, [this] { endWork(); });
    // Comes last, because load() fills the grid and labels prepared above.
    firstLoad();
}

cr_estadocerdas::~cr_estadocerdas() = default;

bool cr_estadocerdas::load()
{
    sowstate::List list;
    {
        Hourglass wait;
        if (!loadOrClose([&] { list = sowstate::build(Camino(), kind_); }))
            return false;
    }
    if (list.noSows) {
        msg::info(kind_.emptyMessage, QString(), this);
        endWork();
        return false;
    }
    fill(list);
    return true;
}

void cr_estadocerdas::fill(const sowstate::List& list)
{
    fillGrid(ui->MSFlexGrid1, list.rows, [](int c, const QString&) { return c != 0; });
    ui->Label2->setText(list.count);
    ui->Label4->setText(list.pigletCount);
}

void cr_estadocerdas::print()
{
    QString text;
    {
        Hourglass wait;
        // Takes the texts on screen instead of building again, so paper and window agree even if
        // the files have changed since.
        text = sowstate::report(kind_, Clock::today(), gridRows(ui->MSFlexGrid1), ui->Label2->text(),
                                ui->Label4->text());
    }
    preview(text);
}

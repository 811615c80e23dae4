/*
 * Lists the active lots with their total of animals and prints that list. Each activation empties
 * the list and reads the lots again; when there are none the window says so and ends its work.
 * Printing takes the lines and the total already on screen, shows the preview and then activates
 * the window again.
 */
#include "animdispo.h"

#include "ui_animdispo.h"

#include "clock.h"
#include "disponibles.h"
#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"

AnimDispo::AnimDispo(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::AnimDispo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Columns filled up with blanks line up only in a font whose characters are all equally wide.
    QFont listFont;
    listFont.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSizeF(9.75);
    ui->List1->setFont(listFont);
    connect(ui->Command1, &QPushButton::clicked, this, &AnimDispo::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &AnimDispo::imprimir);
}

AnimDispo::~AnimDispo() = default;

QString AnimDispo::space(const QString& x) { return disponibles::space(x); }

void AnimDispo::onActivate()
{
    // Emptied before the read, so a failed read leaves no old lines behind.
    ui->List1->clear();
    QList<disponibles::ActiveLot> lots;
    if (!loadOrClose([&] { lots = disponibles::activeLots(Camino()); }))
        return;
    if (lots.isEmpty()) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return;
    }
    const disponibles::Listing l = disponibles::listing(lots, Clock::today());
    ui->List1->addItems(l.lines);
    ui->Text2->setText(num::text(l.total));
}

void AnimDispo::imprimir()
{
    QString text;
    try {
        // This fresh read only decides whether there is anything to print; the report itself uses
        // the lines on screen.
        if (disponibles::activeLots(Camino()).isEmpty()) {
            msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
            return;
        }
        // Lives until the try block ends, so it is gone before the preview opens.
        Hourglass busy;
        QStringList lines;
        for (int i = 0; i < ui->List1->count(); ++i)
            lines << ui->List1->item(i)->text();
        text = disponibles::report(EncabezadoReporte(), lines, ui->Text2->text());
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    // The preview outlives this window: it stays loaded for the next report.
    showReport(text, printing::listingName(windowTitle()), parentWidget());
    // Back from the preview the list is read again, as on any activation.
    activate();
}

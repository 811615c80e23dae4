/*
 * Shows one list of piglets in a grid with its count and cost, and prints it. The member given to
 * the constructor supplies the caption, the report title and the flag that selects the piglets.
 * Each load builds the list as of today, while printing reuses the texts already in the grid and
 * labels.
 */
#include "cr_pendientes.h"

#include "ui_cr_pendientes.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"

cr_pendientes::cr_pendientes(const pending::Member& member, QWidget* parent)
    : ListWindow(parent), ui(std::make_unique<Ui::cr_pendientes>()), member_(member)
{
    ui->setupUi(this);
    finishSetup(member.name, {});
    setWindowTitle(member.caption);
    ui->Grid1->setHorizontalHeaderLabels(pending::headings());
    // The button named Salir prints here, and Command1 closes.
    connect(ui->Salir, &QPushButton::clicked, this, &cr_pendientes::print);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    firstLoad();
}

cr_pendientes::~cr_pendientes() = default;

bool cr_pendientes::load()
{
    pending::List list;
    {
        Hourglass wait;
        if (!loadOrClose([&] { list = pending::build(Camino(), member_.flag, Clock::today()); }))
            return false;
    }
    if (list.noSows) {
        msg::info(QStringLiteral("No existen cerdas en lactancia"), QString(), this);
        endWork();
        return false;
    }
    fill(list);
    // The flag is set before the message appears, so a load started by the window becoming active
    // again does not repeat it.
    if (!list.missing.isEmpty() && !missingTold_) {
        missingTold_ = true;
        msg::info(QStringLiteral("Lo siento, no se encuentra el archivo de la cerda: ") +
                      list.missing.join(QStringLiteral(", ")),
                  QString(), this);
    }
    return true;
}

void cr_pendientes::fill(const pending::List& list)
{
    // Figures to the right, texts to the left.
    fillGrid(ui->Grid1, list.rows, [](int, const QString& t) {
        // The second section of the money format opens with a parenthesis, so such amounts need
        // their own test to align with the others.
        return num::isNumber(t) || t.startsWith(u'$') || t.startsWith(u'(');
    });
    ui->Label2->setText(list.count);
    ui->Label4->setText(list.costText);
}

void cr_pendientes::print()
{
    QString text;
    {
        Hourglass wait;
        try {
            text = pending::report(member_.title, Clock::today(), gridRows(ui->Grid1), ui->Label2->text(),
                                   ui->Label4->text());
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
    }
    preview(text);
}

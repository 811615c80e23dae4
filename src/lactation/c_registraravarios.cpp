/*
 * Records four routine jobs as tick boxes, for a sow's whole litter or for one piglet. pickSow()
 * finds her file and keeps it in file_, which pickPiglet() and registrar() need and refuse to work
 * without. Check5 sets the scope: ticked means the litter, unticked brings up the piglet box.
 * Recording does not end the form, so several piglets or sows can be done in turn.
 */
#include "c_registraravarios.h"

#include "ui_c_registraravarios.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "handover.h"
#include "hourglass.h"
#include "lactfeeding.h"
#include "messages.h"
#include "nursing.h"
#include "pigletrecords.h"
#include "sowlist.h"

using namespace lactation;

c_registraravarios::c_registraravarios(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::c_registraravarios>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("c_registraravarios"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo1->setEditable(false);
    ui->Combo2->setEditable(false);
    // Keeps the keyboard out of the date box, which onActivate() fills with today.
    ui->Text1->setFocusPolicy(Qt::NoFocus);
    // The piglet box and its label start hidden; scope() shows them when Check5 is unticked.
    ui->Combo2->hide();
    ui->Label4->hide();
    // activated and clicked fire on the user's action only, so the setCurrentIndex(-1) and
    // setChecked() calls below do not set off these slots.
    connect(ui->Combo1, &QComboBox::activated, this, &c_registraravarios::pickSow);
    connect(ui->Combo2, &QComboBox::activated, this, &c_registraravarios::pickPiglet);
    connect(ui->Check5, &QCheckBox::clicked, this, &c_registraravarios::scope);
    connect(ui->Command2, &QPushButton::clicked, this, &c_registraravarios::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &c_registraravarios::endWork);
}

c_registraravarios::~c_registraravarios() = default;

void c_registraravarios::onActivate()
{
    edits::preset(ui->Text1, dates::show(Clock::today()));
    loadOrClose([&] {
        offerNursingSows(ui->Combo1, Camino(), QStringLiteral("No hay cerdas registradas"), this);
    });
}

void c_registraravarios::pickSow()
{
    const QString code = ui->Combo1->currentText();
    if (code.isEmpty())
        return;
    // The ticks may describe a piglet of the sow shown before, so they must not carry over to the
    // new litter.
    for (QCheckBox* b : {ui->Check1, ui->Check2, ui->Check3, ui->Check4})
        b->setChecked(false);
    ui->Combo2->clear();
    QString file;
    QStringList piglets;
    const bool ok = guarded([&] {
        // An empty name means no file was found for the code; it is handled below together with a
        // failed read.
        file = sowFileOf(Camino(), code, Match::First);
        if (!file.isEmpty())
            piglets = pigletNumbers(file);
    });
    if (!ok || file.isEmpty()) {
        // No sow is chosen while her file cannot be read.
        ui->Combo1->setCurrentIndex(-1);
        // Without this, registrar() would go on writing to the file of the sow picked earlier.
        file_.clear();
        return;
    }
    file_ = file;
    ui->Combo2->addItems(piglets);
    // No piglet is preselected, so registrar() can tell a real choice from none.
    ui->Combo2->setCurrentIndex(-1);
}

void c_registraravarios::pickPiglet()
{
    const QString piglet = ui->Combo2->currentText();
    if (piglet.isEmpty() || file_.isEmpty())
        return;
    std::optional<PigletJobs> jobs;
    if (!guarded([&] { jobs = pigletJobs(file_, piglet); }) || !jobs)
        return;
    // The boxes take the piglet's recorded jobs, so recording again starts from what is already
    // done.
    ui->Check1->setChecked(jobs->castrado);
    ui->Check2->setChecked(jobs->descolmillado);
    ui->Check3->setChecked(jobs->descolado);
    ui->Check4->setChecked(jobs->marcado);
}

void c_registraravarios::scope()
{
    const bool one = !ui->Check5->isChecked();
    ui->Combo2->setVisible(one);
    ui->Label4->setVisible(one);
}

void c_registraravarios::registrar()
{
    if (ui->Combo1->currentText().isEmpty() || file_.isEmpty())
        return;
    // Left without a value, this stands for the whole litter.
    std::optional<QString> piglet;
    if (!ui->Check5->isChecked()) {
        // One piglet was asked for but none is chosen; going on would pass nullopt and apply the
        // jobs to the whole litter.
        if (ui->Combo2->currentText().isEmpty())
            return;
        piglet = ui->Combo2->currentText();
    }
    // The values are given by position, so their order must follow the fields of PigletJobs; box
    // and job pair up as in pickPiglet().
    const PigletJobs jobs{ui->Check1->isChecked(), ui->Check2->isChecked(), ui->Check3->isChecked(),
                          ui->Check4->isChecked()};
    Hourglass busy;
    // The result is not tested because nothing follows it: the window stays open with its choices
    // after success and failure alike.
    guarded([&] { registerJobs(Camino(), file_, piglet, jobs); });
}

void c_registraravarios::reject() { endWork(); }

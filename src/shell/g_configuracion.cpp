/*
 * Shows the settings row for editing and saves it when the window is destroyed. The constructor
 * copies the row into loaded_ and fills the boxes from it; the destructor reads them back through
 * record() and saves only when something differs from that copy. A new setting must be added to
 * the constructor, to record() and to the comparison.
 */
#include "g_configuracion.h"
#include "ui_g_configuracion.h"

#include "failure.h"
#include "messages.h"

g_configuracion::g_configuracion(QWidget* parent) : Form(parent), ui(new Ui::g_configuracion)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    try {
        loaded_ = settings::current();
        // Reached only when the row was read; otherwise the boxes show a default record and the
        // destructor writes nothing.
        haveRow_ = true;
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
    ui->Text1->setText(loaded_.Camino);
    // A long path shows its start; the whole of it is in the tooltip.
    ui->Text1->setToolTip(loaded_.Camino);
    ui->Text2->setText(loaded_.Compania);
    ui->Text3->setText(loaded_.nit);
    ui->Text4->setText(loaded_.telefono);
    ui->Text5->setText(loaded_.direccion);
    ui->Text6->setText(loaded_.ciudad);
    ui->Text7->setText(loaded_.pais);
    ui->Text8->setText(loaded_.iva);
    ui->Text9->setText(loaded_.banco);
    ui->Text10->setText(loaded_.diascerdas);
}

g_configuracion::~g_configuracion()
{
    // The boxes still exist here: members are destroyed after the destructor's body.
    const SettingsRecord now = record();
    const bool changed = now.Compania != loaded_.Compania || now.nit != loaded_.nit ||
                         now.telefono != loaded_.telefono || now.direccion != loaded_.direccion ||
                         now.ciudad != loaded_.ciudad || now.pais != loaded_.pais || now.iva != loaded_.iva ||
                         now.banco != loaded_.banco || now.diascerdas != loaded_.diascerdas;
    if (!haveRow_ || !changed)
        return;
    // An exception leaving a destructor ends the program, so the failure is caught and shown here.
    try {
        settings::save(now);
    } catch (const Failure& f) {
        msg::error(f.text());
    }
}

SettingsRecord g_configuracion::record() const
{
    SettingsRecord r;
    r.Camino = loaded_.Camino;  // the data directory box is locked
    r.Compania = ui->Text2->text();
    r.nit = ui->Text3->text();
    r.telefono = ui->Text4->text();
    r.direccion = ui->Text5->text();
    r.ciudad = ui->Text6->text();
    r.pais = ui->Text7->text();
    r.iva = ui->Text8->text();
    r.banco = ui->Text9->text();
    r.diascerdas = ui->Text10->text();
    return r;
}

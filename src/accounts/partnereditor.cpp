/*
 * Runs the client and supplier editors, one class told apart by a partners::Book and a
 * PartnerWording. The window is Idle, on a Picked row or on a New one, and loaded_ holds the box
 * texts from when that row became current, so an edit is a box that differs from it. Picking,
 * "Nuevo" and refilling the list first pass through leaveRow, which checks and writes the edits or
 * keeps the user on the row. Destruction goes through unloadRow instead, which shows no refusal
 * and drops what cannot be kept. The partners functions do the checking and the file work.
 */
#include "partnereditor.h"

#include "ui_partnereditor.h"

#include "escogefecha.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "messages.h"
#include "numbers.h"
#include "windows.h"

#include <QCloseEvent>
#include <QLayout>

using partners::Texts;

namespace {

// Serves both as the window's object name and as its key in the windows registry.
const QString kSupplierEditor = QStringLiteral("cont_modificaproveedores");

// The boxes checked as they lose the focus to another control.
const QStringList kCheckedBoxes{QStringLiteral("Text8"), QStringLiteral("Text1"), QStringLiteral("Text9")};

PartnerWording clientWording()
{
    PartnerWording w;
    w.name = QStringLiteral("cont_editaclientes");
    w.caption = QStringLiteral("Modificar / Agregar archivo de Clientes");
    w.upperFrame = QStringLiteral("Cliente:");
    w.upperFrameTip = QStringLiteral("Escoger cliente de la lista");
    w.listTip = QStringLiteral("Escoja el nombre del cliente a modificar de la lista");
    w.dataFrame = QStringLiteral("Datos del cliente:");
    // Keys are box names; the constructor puts "lbl" before each to find its label, so "Text8"
    // words "lblText8".
    w.labels = {{"Text8", QStringLiteral("Ultima venta:")},
                {"Text1", QStringLiteral("Saldo:")},
                {"Text9", QStringLiteral("Acumulado de ventas:")}};
    w.tips = {
        {"Text3", QStringLiteral("Entre el nombre del cliente (Este dato se usa para identificarlo de los otros)")},
        {"Text4", QStringLiteral("Entre la cédula o el NIT del cliente")},
        {"Text5", QStringLiteral("Entre la dirección del cliente")},
        {"Text6", QStringLiteral("Entre el número de fax")},
        {"Text7", QStringLiteral("Entre el número de teléfono")},
        {"Text8", QStringLiteral("Fecha de la última venta que se realizó a este cliente")},
        {"Text1", QStringLiteral("Modifique el saldo que este cliente le debe")},
        {"Text9", QStringLiteral("Acumulado de las compras que este este cliente le ha hecho")},
        {"Text2", QStringLiteral("Entre cualquier comentario que crea pertinente")},
        {"Command3", QStringLiteral("Crear nuevo archivo de cliente")},
        {"Command2", QStringLiteral("Borrar un cliente")},
        {"Command4", QStringLiteral("Guardar la información del cliente modificado o nuevo")},
        {"Command1", QStringLiteral("Cerrar esta ventana")},
    };
    return w;
}

PartnerWording supplierWording()
{
    PartnerWording w;
    w.name = kSupplierEditor;
    w.caption = QStringLiteral("Agregar / Modificar archivo de Proveedores");
    w.upperFrame = QStringLiteral("Proveedor:");
    w.listTip = QStringLiteral("Escoja el nombre del proveedor a modificar");
    w.dataFrame = QStringLiteral("Datos del proveedor:");
    w.labels = {{"Text8", QStringLiteral("Ultima compra:")},
                {"Text1", QStringLiteral("Saldo por pagar:")},
                {"Text9", QStringLiteral("Acumulado de compras:")}};
    w.tips = {
        {"Text3", QStringLiteral("Entre el nombre del proveedor")},
        {"Text4", QStringLiteral("Entre la cédula o NIT del proveedor")},
        {"Text5", QStringLiteral("Entre la dirección del proveedor")},
        {"Text6", QStringLiteral("Entre el número de fax del proveedor")},
        {"Text7", QStringLiteral("Entre el teléfono del proveedor")},
        {"Text8", QStringLiteral("Edite la fecha de la última compra efectuada por el proveedor")},
        {"Text1", QStringLiteral("Edite el saldo de las cuentas por pagar a este proveedor")},
        {"Text9", QStringLiteral("Edite el acumulado de compras efectuadas a este proveedor")},
        {"Text2", QStringLiteral("Ente comentarios que estime conveniente de este proveedor")},
        {"Command3", QStringLiteral("Crear nuevo proveedor")},
        {"Command2", QStringLiteral("Borrar el proveedor seleccionado")},
        {"Command4", QStringLiteral("Guardar los cambios efectuados")},
        {"Command1", QStringLiteral("Cerrar esta ventana")},
    };
    // Only this wording asks for the hourglass; the client's keeps the default, false.
    w.hourglassOnDelete = true;
    return w;
}

}  // namespace

// The book is kept by reference and must outlive the window; the wording is copied.
PartnerEditor::PartnerEditor(const partners::Book& book, const PartnerWording& wording, QWidget* parent)
    : Form(parent), book_(book), wording_(wording), ui(std::make_unique<Ui::PartnerEditor>())
{
    ui->setupUi(this);
    setObjectName(wording_.name);
    // With CustomizeWindowHint only the hints named here apply, so the title bar comes without a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    picker_ = new EscogeFecha(ui->Text8, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command5"));
    picker_->setNames(QStringLiteral("EscogeFecha"), QStringLiteral("Calendar1"));
    ui->dateRow->addWidget(picker_);

    setWindowTitle(wording_.caption);
    ui->Frame1->setTitle(wording_.upperFrame);
    ui->Frame1->setToolTip(wording_.upperFrameTip);
    ui->Combo1->setToolTip(wording_.listTip);
    ui->lblCombo1->setToolTip(wording_.listTip);
    ui->Frame2->setTitle(wording_.dataFrame);
    for (auto it = wording_.labels.cbegin(); it != wording_.labels.cend(); ++it)
        findChild<QLabel*>(QStringLiteral("lbl") + it.key())->setText(it.value());
    for (auto it = wording_.tips.cbegin(); it != wording_.tips.cend(); ++it) {
        // Every key of tips must name a widget of the form, as the result is used untested; a
        // label is optional, since buttons have none.
        findChild<QWidget*>(it.key())->setToolTip(it.value());
        if (auto* label = findChild<QLabel*>(QStringLiteral("lbl") + it.key()))
            label->setToolTip(it.value());
    }

    for (const QString& box : kCheckedBoxes)
        checkOnLeave(findChild<QLineEdit*>(box), [this, box] { checkLeaving(box); },
                     box == u"Text8" ? picker_ : nullptr);
    // activated comes only from a choice by the user, so the setCurrentIndex calls in this class
    // do not lead back into pick.
    connect(ui->Combo1, &QComboBox::activated, this, &PartnerEditor::pick);
    connect(ui->Command3, &QPushButton::clicked, this, &PartnerEditor::nuevo);
    connect(ui->Command2, &QPushButton::clicked, this, &PartnerEditor::borrar);
    connect(ui->Command4, &QPushButton::clicked, this, &PartnerEditor::actualiza);
    connect(ui->Command1, &QPushButton::clicked, this, &PartnerEditor::salir);

    // The state is still Idle here, so leaveRow has nothing to write and this only fills the list
    // and disables the boxes.
    refrescacombo();
}

// The body runs before the members and child widgets are destroyed, so the boxes can still be
// read.
PartnerEditor::~PartnerEditor() { unloadRow(); }

// ---- the boxes ----

Texts PartnerEditor::boxTexts() const
{
    // A field's box is either a line edit or a plain text edit, so both are tried by name; setText
    // does the same.
    Texts t;
    for (const partners::FieldBox& f : book_.fields) {
        if (auto* e = findChild<QLineEdit*>(f.box))
            t.insert(f.box, e->text());
        else if (auto* p = findChild<QPlainTextEdit*>(f.box))
            t.insert(f.box, p->toPlainText());
    }
    return t;
}

// A box missing from loaded_ compares as empty text, so after toIdle, with blank boxes and nothing
// loaded, there are no changes.
Texts PartnerEditor::changed() const
{
    Texts out;
    const Texts now = boxTexts();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != loaded_.value(it.key()))
            out.insert(it.key(), it.value());
    return out;
}

void PartnerEditor::setText(const QString& box, const QString& text)
{
    if (auto* e = findChild<QLineEdit*>(box))
        e->setText(text);
    else if (auto* p = findChild<QPlainTextEdit*>(box))
        p->setPlainText(text);
}

// A box without an entry in texts is blanked, which is why showRow({}) clears the whole form.
void PartnerEditor::showRow(const Texts& texts)
{
    for (const partners::FieldBox& f : book_.fields)
        setText(f.box, texts.value(f.box));
}

// The enabling of the states: Idle, a picked row, a new row.
void PartnerEditor::setState(State s)
{
    state_ = s;
    const bool isNew = s == State::New;
    for (const partners::FieldBox& f : book_.fields)
        findChild<QWidget*>(f.box)->setEnabled(s != State::Idle);
    // A new row locks the list and the other buttons, leaving "Actualiza" as the way on. A picked
    // row has no save button: it is written when it is left.
    ui->Combo1->setEnabled(!isNew);
    ui->Command3->setEnabled(!isNew);
    ui->Command2->setEnabled(!isNew);
    ui->Command1->setEnabled(!isNew);
    ui->Command4->setEnabled(isNew);
}

void PartnerEditor::toIdle()
{
    rowid_ = -1;
    pickedIndex_ = -1;
    loaded_.clear();
    showRow({});
    setState(State::Idle);
}

bool PartnerEditor::refused(const std::optional<partners::Refusal>& r)
{
    if (!r)
        return false;
    msg::box(r->message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
    // Only a refusal that carries a replacement changes the box; otherwise the typed text stays
    // there to be corrected.
    if (r->replacement)
        setText(r->box, *r->replacement);
    if (QWidget* b = findChild<QWidget*>(r->box))
        b->setFocus();
    return true;
}

// ---- leaving the current row ----

bool PartnerEditor::leaveRow()
{
    switch (state_) {
    case State::Idle:
        return true;
    case State::Picked: {
        // Only the boxes that differ are written, not the whole row.
        const Texts edits = changed();
        if (edits.isEmpty())
            return true;
        if (refusedEdits(edits))
            return false;
        if (!guarded([&] { partners::write(Camino(), book_, rowid_, edits); }))
            return false;
        // The row stays current after the write, so the new texts become its baseline; without
        // this, leaving it again would write the same edits twice.
        loaded_ = boxTexts();
        return true;
    }
    case State::New: {
        const Texts typed = boxTexts();
        if (changed().isEmpty()) {
            // Nothing typed: no row is added.
            toIdle();
            return true;
        }
        // A new row is checked and added with all its boxes, the blank ones too. If either step
        // fails the state stays New and the typing is kept.
        if (refused(partners::checkRow(book_, typed)))
            return false;
        if (!guarded([&] { partners::add(Camino(), book_, typed); }))
            return false;
        toIdle();
        return true;
    }
    }
    return true;
}

bool PartnerEditor::refusedEdits(const Texts& edits)
{
    // The edits are checked first and the untouched amounts only if those pass, so one message at
    // most is shown.
    return refused(partners::checkRow(book_, edits, loaded_)) || refused(storedRefusal(edits));
}

std::optional<partners::Refusal> PartnerEditor::storedRefusal(const Texts& edits) const
{
    // The amounts of the row left as they were stored (an empty one stores
    // nothing): one that is no figure the currency holds (put in outside the
    // program) refuses the whole row, which is then never written, the
    // figure neither rewritten nor reformatted. The refusal names the figure
    // and its partner, and shows the figure as stored.
    if (edits.isEmpty())
        return std::nullopt;
    // The name is taken from the loaded texts, so the message names the partner as stored even
    // while its name box is being edited.
    QString name;
    for (const partners::FieldBox& f : book_.fields)
        if (f.field == u"Nombre")
            name = loaded_.value(f.box);
    for (const partners::FieldBox& f : book_.fields) {
        const QString stored = loaded_.value(f.box);
        // Passed over are fields that are not amounts, boxes being edited (checkRow judges those),
        // blank amounts and amounts that pass their check. What is left is a bad stored figure the
        // user did not touch.
        if (f.kind != partners::Kind::Amount || edits.contains(f.box) || stored.trimmed().isEmpty() ||
            !partners::checkBox(book_, f.box, stored, stored))
            continue;
        return partners::Refusal{num::storedNotValid(partners::figureOf(book_, f.field, name), stored), f.box,
                                 std::nullopt};
    }
    return std::nullopt;
}

void PartnerEditor::unloadRow()
{
    // File failures are thrown, and this runs from the destructor, which must not let one out;
    // hence guarded around all of it.
    guarded([&] {
        if (state_ == State::Picked) {
            // Here the refusal is only tested, not shown: the edits are dropped without a message.
            if (storedRefusal(changed()))
                return;
            const Texts edits = partners::takeBack(book_, changed(), loaded_);
            Texts write;
            // A box that took back its stored value is no longer an edit. With "100" loaded and
            // "abc" typed, takeBack gives "100" again, which equals loaded_ and is left out, while
            // a valid new address beside it is still written.
            for (auto it = edits.cbegin(); it != edits.cend(); ++it)
                if (it.value() != loaded_.value(it.key()))
                    write.insert(it.key(), it.value());
            partners::write(Camino(), book_, rowid_, write);
        } else if (state_ == State::New && !changed().isEmpty()) {
            const Texts row = partners::takeBack(book_, boxTexts(), loaded_);
            // A new row has no stored values to fall back on beyond its blank start, so it is
            // added only if the row still passes the check.
            if (!partners::checkRow(book_, row))
                partners::add(Camino(), book_, row);
        }
    });
    state_ = State::Idle;
}

// ---- the list and the buttons ----

void PartnerEditor::refrescacombo()
{
    if (!leaveRow())
        return;
    ui->Combo1->clear();
    guarded([&] { ui->Combo1->addItems(partners::names(Camino(), book_)); });
    // Filling an empty combo box selects its first entry; -1 undoes that, so that no name looks
    // picked while the state is Idle.
    ui->Combo1->setCurrentIndex(-1);
    toIdle();
}

void PartnerEditor::pick(int index)
{
    const QString name = ui->Combo1->itemText(index);
    // The combo box already shows the new choice by now, so when the current row cannot be left it
    // is set back to the row still being edited.
    if (name.isEmpty() || !leaveChecksPass() || !leaveRow()) {
        ui->Combo1->setCurrentIndex(pickedIndex_);
        return;
    }
    std::optional<qint64> rid;
    Texts row;
    if (!guarded([&] {
            // Number and texts are both fetched before any box changes, so a failed read leaves
            // the boxes and the current row as they were.
            rid = partners::find(Camino(), book_, name);
            if (rid)
                row = partners::read(Camino(), book_, *rid);
        }))
        return;
    if (!rid || row.isEmpty()) {
        // The entry names no row any more (renamed or deleted since the list was filled).
        toIdle();
        ui->Combo1->setCurrentIndex(-1);
        return;
    }
    showRow(row);
    // Taken from the boxes, not from row, because a widget may alter text it is given: a plain
    // text edit returns "\r\n" as "\n". Comparing with row would count that as an edit.
    loaded_ = boxTexts();
    rowid_ = *rid;
    pickedIndex_ = index;
    setState(State::Picked);
}

void PartnerEditor::nuevo()
{
    if (!leaveChecksPass() || !leaveRow()) {
        ui->Combo1->setCurrentIndex(pickedIndex_);
        return;
    }
    ui->Combo1->setCurrentIndex(-1);
    rowid_ = -1;
    pickedIndex_ = -1;
    showRow({});
    // The blank boxes are the baseline, so "Actualiza" with nothing typed adds no row.
    loaded_ = boxTexts();
    setState(State::New);
    // Must follow setState, as a disabled box cannot take the focus.
    ui->Text3->setFocus();
}

void PartnerEditor::actualiza()
{
    // refrescacombo does the saving: its leaveRow adds the row, then the list is read again with
    // the new name in it. On a refusal it stops before touching the list.
    if (state_ == State::New && leaveChecksPass())
        refrescacombo();
}

void PartnerEditor::salir()
{
    // The row is written as the window unloads, not now; but edits that its
    // write would refuse are refused here, as on leaving the row, so that
    // the window never closes on edits it will not keep.
    if (!leaveChecksPass())
        return;
    // "Salir" is disabled for a new row and Idle has no edits, so only a picked row can be refused
    // here.
    if (state_ == State::Picked) {
        const Texts edits = changed();
        if (!edits.isEmpty() && refusedEdits(edits))
            return;
    }
    endWork();
}

void PartnerEditor::borrar()
{
    // Optional, so that the hourglass appears only when the wording asks for it and can be ended
    // before the message below.
    std::optional<Hourglass> busy;
    if (wording_.hourglassOnDelete)
        busy.emplace();
    if (state_ == State::Picked) {
        bool deleted = false;
        if (!guarded([&] { deleted = partners::remove(Camino(), book_, rowid_); }))
            return;
        // The partner was kept, so its row stays current with any edits still in the boxes.
        if (!deleted) {
            busy.reset();
            msg::box(book_.pending, msg::Buttons::Ok, msg::Icon::None, QString(), this);
            return;
        }
        // The row is gone, and what was typed for it with it.
        toIdle();
    }
    // After a deletion the state is Idle, so leaveRow writes nothing back to the deleted row. With
    // no row picked, the button just refills the list.
    refrescacombo();
}

// ---- focus and activation ----

void PartnerEditor::onActivate() { setCursor(Qt::ArrowCursor); }

void PartnerEditor::checkLeaving(const QString& box)
{
    auto* e = findChild<QLineEdit*>(box);
    // A box also loses the focus when setState disables it, and its text then no longer belongs to
    // a row being edited.
    if (ended() || !e->isEnabled())
        return;
    // A stored row's box holding its stored text was not typed into: it is
    // never refused, so a stored value the check would refuse keeps no one in it.
    const bool stored = state_ == State::Picked;
    if (stored && e->text() == loaded_.value(box))
        return;
    // The stored text goes along only for a picked row; a new one has none. The result is not
    // needed, as refused has already shown the message and moved the focus.
    refused(partners::checkBox(book_, box, e->text(),
                               stored ? std::optional<QString>(loaded_.value(box)) : std::nullopt));
}

void PartnerEditor::closeEvent(QCloseEvent* event)
{
    // No close box: the buttons are the only way out.
    event->ignore();
}

// ---- the two windows ----

cont_editaclientes::cont_editaclientes(QWidget* parent) : PartnerEditor(partners::clients(), clientWording(), parent) {}

// Book and wording are all that differ from the client window; the behaviour is the base class's.
cont_modificaproveedores::cont_modificaproveedores(QWidget* parent)
    : PartnerEditor(partners::suppliers(), supplierWording(), parent)
{
}

Form& supplierEditor(QWidget* caller)
{
    if (!windows::has(kSupplierEditor))
        windows::add(kSupplierEditor, [](QWidget* p) { return new cont_modificaproveedores(p); });
    // It outlives the purchase window that shows it: it belongs to the main window.
    QWidget* top = caller ? caller->window() : nullptr;
    // Climbs from window to owner until one has no parent: from a dialog opened by a dialog of the
    // main window it takes two steps and ends at the main window. Without a caller, top stays
    // null.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return *windows::kept(kSupplierEditor, top);
}

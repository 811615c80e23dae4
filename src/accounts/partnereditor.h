#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "form.h"
#include "partners.h"

class EscogeFecha;
class QComboBox;
class QLineEdit;
namespace Ui {
class PartnerEditor;
}

// What tells the client editor from the supplier editor on screen.
struct PartnerWording {
    QString name;                   // the window's given name
    QString caption;
    QString upperFrame;
    QString upperFrameTip;
    QString listTip;
    QString dataFrame;
    QHash<QString, QString> labels; // by box, where the two differ
    QHash<QString, QString> tips;   // by box or button
    bool hourglassOnDelete = false;
};

// A partner file editor: pick a partner by name and edit its row in place,
// add one ("Nuevo", then "Actualiza"), or delete the picked one unless its
// documents still show a balance. The boxes belong to the current row and
// are written when the window leaves it: on a pick, "Nuevo", "Actualiza",
// "Borrar", the refill of the list and the unloading of the window. Hiding
// the window ("Salir") writes nothing, but refuses, as leaving the row does,
// edits that the row's write would refuse. A write is refused while a box
// holds what its field cannot keep; on unloading such a box takes back the
// row's stored value instead. A row whose stored amount no farm can have is
// never written: leaving it edited, and "Salir", are refused with a message
// naming the figure, and unloading drops its edits.
class PartnerEditor : public Form {
    Q_OBJECT
public:
    enum class State { Idle, Picked, New };

    PartnerEditor(const partners::Book& book, const PartnerWording& wording, QWidget* parent = nullptr);
    ~PartnerEditor() override;

    State state() const { return state_; }

    // Writes the current row, then fills the name list again from the table;
    // no row is current afterwards. Nothing happens while the current row
    // is refused.
    void refrescacombo();

protected:
    void onActivate() override;
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void pick(int index);
    void nuevo();
    void actualiza();
    void borrar();
    void salir();

    // Checks and writes what was typed for the current row; false when a box
    // refused it (its message shown, the focus in it) or the write failed.
    bool leaveRow();
    // Writes what was typed for the current row as the window unloads: a
    // box that its field cannot keep takes back the row's stored value.
    void unloadRow();
    bool refused(const std::optional<partners::Refusal>& r);
    // The checks of leaving the picked row with these edits: true, with the
    // refusal shown, when its write would be refused.
    bool refusedEdits(const partners::Texts& edits);
    // The refusal of a stored amount of the current row that the edits leave
    // as it was, when there are edits: such a row is never written.
    std::optional<partners::Refusal> storedRefusal(const partners::Texts& edits) const;
    void checkLeaving(const QString& box);

    partners::Texts boxTexts() const;
    partners::Texts changed() const;
    void showRow(const partners::Texts& texts);
    void toIdle();
    void setState(State s);
    void setText(const QString& box, const QString& text);

    const partners::Book& book_;
    PartnerWording wording_;
    std::unique_ptr<Ui::PartnerEditor> ui;
    EscogeFecha* picker_ = nullptr;
    State state_ = State::Idle;
    qint64 rowid_ = -1;
    int pickedIndex_ = -1;
    partners::Texts loaded_;  // what the current row held when it became current
};

// The client file ("cont_editaclientes").
class cont_editaclientes : public PartnerEditor {
    Q_OBJECT
public:
    explicit cont_editaclientes(QWidget* parent = nullptr);
};

// The supplier file ("cont_modificaproveedores"). Besides the menu, the
// purchase windows show it; it then stays loaded, with its state, between
// their showings.
class cont_modificaproveedores : public PartnerEditor {
    Q_OBJECT
public:
    explicit cont_modificaproveedores(QWidget* parent = nullptr);
};

// The supplier editor's one loaded instance, loaded on first use under the
// program's main window, for a purchase window to show modally and leave
// loaded. The menu's opening shows this instance and unloads it after.
Form& supplierEditor(QWidget* caller);

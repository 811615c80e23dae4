#pragma once
#include <QStringList>
#include <functional>
#include <optional>

#include "catalog.h"
#include "form.h"
#include "rowbinding.h"

class QComboBox;
class QPlainTextEdit;

namespace supplies {

// A fixed dialog with no close box: its "Salir" is the only way out, so the
// close request and Escape are ignored.
class SupplyForm : public Form {
    Q_OBJECT
public:
    explicit SupplyForm(QWidget* parent = nullptr);

protected:
    // Gives the window its exact name and the array members theirs.
    void finishSetup(const QString& name, const QStringList& arrays);
    // Shows a refusal's message and puts the focus in its box; answers
    // whether there was one.
    bool refused(const std::optional<Refusal>& r);
    // A box of several lines that takes at most max characters.
    static void limitLength(QPlainTextEdit* box, int max);

    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
};

// A catalogue editor: the list of names (Combo1) and the boxes bound to the
// row the user picked or is creating.
class CatalogueWindow : public SupplyForm {
    Q_OBJECT
public:
    CatalogueWindow(const Catalogue& catalogue, QWidget* parent = nullptr);

protected:
    QComboBox* list() const;
    // Fills the list again from the table; no row is shown afterwards.
    void refill();
    // The boxes by name, enabled or not.
    void enableBoxes(const QStringList& boxes, bool on);
    // Keeps the code box read-only.
    void lockCode();
    // The list's entry of the shown row selected again (after a refused leave).
    void reselectShown();
    // The checks of the window's rows (by default, of the catalogue's figures).
    using Check = std::function<std::optional<Refusal>(const Texts&)>;
    void setCheck(Check check) { check_ = std::move(check); }
    // The checks of the shown row's edits before they are stored: a refusal
    // of a box the user changed stops the step (its message shown, the focus
    // in the box). A stored figure no farm can have refuses its row as well
    // when any box of it changed, so that the row is never written; in a row
    // left as it was it is shown with its message and the step goes on, as
    // nothing of the row is written.
    bool refusedEdits();
    // Stores the shown row's edits once they pass the checks; answers false
    // when they were refused or storing failed.
    bool storeShown();
    // Picks the row named as the list's entry at index, as the window compares names.
    void showPicked(int index, Match match);
    // Writes the names as stored into the list's entries, keeping the choice.
    void renameEntries();
    // The focus in the first of the catalogue's boxes that takes typing, in
    // field order: where a new entry starts, once its boxes are open.
    void focusFirstBox();

    const Catalogue& catalogue_;
    RowBinding binding_;
    int shownIndex_ = -1;
    Check check_;
};

// A catalogue editor whose boxes stay locked while no entry is shown: pick
// an entry by name and edit it in place (stored when another is picked, on
// "Nuevo" and on each showing), create one under the next code ("Nuevo",
// Command1), or delete the picked one ("Borrar", Command2). While a new entry
// is pending only "Actualizar" (Command3) works; the window stores it and
// leaves by "Salir" (Command4) in its own way. Each showing starts afresh.
class LockingCatalogueWindow : public CatalogueWindow {
    Q_OBJECT
public:
    LockingCatalogueWindow(const Catalogue& catalogue, const QStringList& boxes, Match match,
                           QWidget* parent = nullptr);

protected:
    // Once the form is set up: the window's name, the list, "Nuevo" and "Borrar" wired.
    void setUpEditor(const QString& name);
    void onActivate() override;
    // No entry shown, the list read again, the buttons as on opening.
    void reset();
    // Stores the pending new entry, then starts afresh.
    void insertNew();

private:
    void setPending(bool pending);
    void pick(int index);
    void nuevo();
    void borrar();

    const QStringList boxes_;
    const Match match_;
};

// "txtFields(0)" ... "txtFields(n)".
QStringList boxRange(int from, int to);

}  // namespace supplies

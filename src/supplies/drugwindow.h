#pragma once
#include <optional>

#include "drugapply.h"
#include "escogefecha.h"
#include "supplyform.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace supplies {

// What every drug application window shares: the drug catalogue walked with
// the navigator and shown in bound labels with its picture, the quantity, the
// deduction tick box, the date box with its picker and its check on leaving,
// "Aplicar" (Command1) and "Cancelar" (Command2), and the showing of what an
// application came to. The form has the controls by their names; the list
// Combo1 names what the drug is given to.
class DrugForm : public SupplyForm {
    Q_OBJECT
public:
    explicit DrugForm(QWidget* parent = nullptr);

    // The catalogue entry shown; -1 for none.
    int shownDrug() const { return current_; }

protected:
    // Finishes the form: names, picker (preset by its rule), navigator and
    // buttons.
    void setUpDrugs(const QString& name, EscogeFecha::Rule rule = EscogeFecha::Rule::B);
    // Reads the catalogue and shows its first entry. Throws Failure.
    void loadDrugs(const QString& dataDir);
    // The catalogue row of the entry shown; -1 for none.
    qint64 drugRowid() const;
    QComboBox* lotList() const;
    QString quantity() const;
    QString date() const;
    QString motivo() const;
    bool deduct() const;
    // "Aplicar" with a drug shown.
    virtual void aplicar() = 0;
    // Shows an application's outcome: the window ends when it was written;
    // otherwise the message, the date box's replacement beside Label19, the
    // list's choice dropped when asked, and the focus in the box to correct.
    void showOutcome(const Outcome& out);
    // The list's choice was dropped after a refusal.
    virtual void lotCleared() {}

private:
    void showDrug(int index);
    void checkDate();

    QList<DrugItem> drugs_;
    int current_ = -1;
    EscogeFecha* picker_ = nullptr;
};

// The two drug application windows of a fattening lot.
class DrugWindow : public DrugForm {
    Q_OBJECT
public:
    explicit DrugWindow(QWidget* parent = nullptr);

protected:
    // Finishes the form and opens (the lots listed with or without the sign
    // blank).
    void open(const QString& name, bool signBlank);
    // The animal to apply to; nothing for the whole lot.
    virtual std::optional<QString> animal() const { return std::nullopt; }
    // A lot picked in the list (the one-animal window loads its animals).
    virtual void lotPicked() {}
    void aplicar() override;
};

}  // namespace supplies

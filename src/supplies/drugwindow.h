#pragma once
#include <optional>

#include "drugapply.h"
#include "supplyform.h"

class EscogeFecha;
class QComboBox;
class QLabel;
class QLineEdit;

namespace supplies {

// What the two drug application windows share: the lot list, the drug
// catalogue walked with the navigator and shown in bound labels with its
// picture, the quantity, the deduction tick box, the date box with its
// picker and its check on leaving, and "Aplicar". A window whose form has
// the controls by their names gives the lot (and the animal) to apply to.
class DrugWindow : public SupplyForm {
    Q_OBJECT
public:
    explicit DrugWindow(QWidget* parent = nullptr);

    // The catalogue entry shown; -1 for none.
    int shownDrug() const { return current_; }

protected:
    // Finishes the form: names, picker, navigator and buttons; then opens
    // (the lots listed with or without the sign blank).
    void open(const QString& name, bool signBlank);
    // The animal to apply to; nothing for the whole lot.
    virtual std::optional<QString> animal() const { return std::nullopt; }
    // A lot picked in the list (the one-animal window loads its animals).
    virtual void lotPicked() {}
    // The lot choice was dropped after a refusal.
    virtual void lotCleared() {}
    QComboBox* lotList() const;

private:
    void showDrug(int index);
    void checkDate();
    void aplicar();

    QList<DrugItem> drugs_;
    int current_ = -1;
    EscogeFecha* picker_ = nullptr;
};

}  // namespace supplies

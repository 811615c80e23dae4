#pragma once
#include "expenses.h"
#include "supplyform.h"

class EscogeFecha;
class QLineEdit;

namespace supplies {

// What the two expense windows share: the date box with its picker (preset
// to today, then to the box's date) and its check on leaving, the
// description, the quantity and the unit value with their checks on
// leaving, the total shown as they change, and the display of a refusal.
class ExpenseWindow : public SupplyForm {
    Q_OBJECT
public:
    explicit ExpenseWindow(QWidget* parent = nullptr);

protected:
    // Finishes the form: its name, the picker, the checks and the total;
    // the date box gets today's date.
    void setUp(const QString& name);
    Expense expense() const;
    QLineEdit* dateBox() const;
    // Shows a refusal: its message, the box's replacement, the focus.
    void showRefusal(const Outcome& out);

private:
    void showTotal();
    void checkEmpty(QLineEdit* box, const QString& message);
    void checkDate();

    EscogeFecha* picker_ = nullptr;
};

}  // namespace supplies

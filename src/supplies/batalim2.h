#pragma once
#include <memory>

#include "feeding.h"
#include "form.h"

class EscogeFecha;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class BatAlim2;
}

// The feeding of a lot over a range of days: the lot picked from the active
// lots, up to seven feeds with their daily quantity and unit cost, and per
// slot whether it lowers the stock (E), sets the price (P) and goes into the
// day rows (A).
class BatAlim2 : public Form {
    Q_OBJECT
public:
    explicit BatAlim2(QWidget* parent = nullptr);
    ~BatAlim2() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    QComboBox* feedBox(int k) const;
    QLineEdit* box(const QString& name) const;
    QCheckBox* tick(int column, int k) const;  // column 0 E, 1 P, 2 A
    void pickLot();
    void pickFeed(int k);
    void tickColumn(int column, bool on);
    void borrar();
    void registrar();
    supplies::FeedingEntry entry() const;

    std::unique_ptr<Ui::BatAlim2> ui;
    EscogeFecha* fromPicker_ = nullptr;
    EscogeFecha* toPicker_ = nullptr;
    std::optional<supplies::FeedingLot> lot_;
};

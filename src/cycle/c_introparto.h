#pragma once
#include <memory>

#include "farrowing.h"
#include "herdform.h"

namespace Ui {
class c_introparto;
}
class QLineEdit;

// Records a sow's farrowing: the sows in gestation, the proposed date, the
// cycle and sire of the picked sow, the litter by sex and outcome, the
// treatments and work done at birth, the numbering and the pen.
class c_introparto : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_introparto(QWidget* parent = nullptr);
    ~c_introparto() override;

protected:
    void onActivate() override;

private:
    void ReiniciaParto();
    void sowPicked();
    void showUnit(QComboBox* drug, QLabel* unit);
    void totals();
    void totalWeight();
    cycle::FarrowingInput input() const;
    void registrar();
    // The whole window, the progress panel aside, closed to the user.
    void setBusy(bool busy);
    void clearAfterCancel();
    QLineEdit* count(int i) const;

    std::unique_ptr<Ui::c_introparto> ui;
    bool registering_ = false;
};

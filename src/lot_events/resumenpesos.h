#pragma once
#include <memory>

#include "form.h"
#include "lot.h"

namespace Ui {
class ResumenPesos;
}
class QChartView;

// The weights of every animal of the lot handed over, day by day, as one
// chart of the lot weight table: one line an animal, or one bar an animal
// when the lot was weighed once. Read-only; it can print itself.
class ResumenPesos : public Form {
    Q_OBJECT
public:
    explicit ResumenPesos(QWidget* parent = nullptr);
    ~ResumenPesos() override;

    QChartView* chartView() const { return chart_; }

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::ResumenPesos> ui;
    QChartView* chart_ = nullptr;
    bool shown_ = false;
};

#pragma once
#include <memory>

#include "form.h"

struct PrintLook;

namespace Ui {
class ResumenPesoLote;
}
class QChartView;
class QTableView;

// How the lot handed over gained weight and what it ate, on four tabs: the
// lot's average weight per day, the grid of recorded weights with each day's
// total and average, the daily quantity of each feed slot, and each day's
// share of every feed beside the day's share of the lot's weight.
// Read-only; it can print itself.
class ResumenPesoLote : public Form {
    Q_OBJECT
public:
    explicit ResumenPesoLote(QWidget* parent = nullptr);
    ~ResumenPesoLote() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    void reject() override;

protected:
    void onActivate() override;

private:
    void calcula();
    void imprimir();

    std::unique_ptr<Ui::ResumenPesoLote> ui;
    QChartView* average_ = nullptr;
    QChartView* feed_ = nullptr;
    QChartView* relation_ = nullptr;
    bool shown_ = false;
};

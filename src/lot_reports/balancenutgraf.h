#pragma once
#include <array>
#include <memory>

#include "form.h"
#include "nutrientes.h"

struct PrintLook;

namespace Ui {
class BalanceNutgraf;
}
class NutriControles;
class QChartView;
class QCheckBox;
class QLabel;

// The nutrient balance of the lot handed over as a chart: one bar a
// nutrient, its height the nutrient's percentage of all the feed counted
// over the range of days and the slots ticked. Read-only; it can print its
// own image.
class BalanceNutgraf : public Form {
    Q_OBJECT
public:
    explicit BalanceNutgraf(QWidget* parent = nullptr);
    ~BalanceNutgraf() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    void reject() override;

    QChartView* chartView() const { return chart_; }

protected:
    void onActivate() override;

private:
    void calcular();
    void imprimir();

    std::unique_ptr<Ui::BalanceNutgraf> ui;
    NutriControles* controls_ = nullptr;
    QChartView* chart_ = nullptr;
};

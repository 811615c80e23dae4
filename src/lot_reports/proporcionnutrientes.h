#pragma once
#include <array>
#include <memory>

#include "form.h"
#include "nutrientes.h"

namespace Ui {
class ProporcionNutrientes;
}
class NutriControles;
class QChartView;

// Each feed's share of each nutrient that the lot handed over received over
// a range of days: five charts on five tabs, one a nutrient, one bar a feed
// slot. Every slot counts. Read-only.
class ProporcionNutrientes : public Form {
    Q_OBJECT
public:
    explicit ProporcionNutrientes(QWidget* parent = nullptr);
    ~ProporcionNutrientes() override;

    void reject() override;

    // The tabs in order, and the nutrient each one charts.
    static constexpr int kTabs = 5;
    static int tabNutrient(int tab);
    QChartView* chartView(int tab) const { return charts_[size_t(tab)]; }

protected:
    void onActivate() override;

private:
    void calcular();

    std::unique_ptr<Ui::ProporcionNutrientes> ui;
    NutriControles* controls_ = nullptr;
    std::array<QChartView*, kTabs> charts_{};
};

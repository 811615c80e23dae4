#pragma once
#include <QList>
#include <array>
#include <memory>

#include "form.h"
#include "nutrientes.h"

struct PrintLook;

namespace Ui {
class BalanceNutri;
}
class NutriControles;
class QCheckBox;
class QLabel;

// The nutrient balance of the lot handed over, as a table: per feed slot its
// feed, the quantity given over the range of days and the five nutrients it
// brought, then the nutrient totals and their percentages of all the feed.
// Read-only; it can print its own image.
class BalanceNutri : public Form {
    Q_OBJECT
public:
    explicit BalanceNutri(QWidget* parent = nullptr);
    ~BalanceNutri() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    void reject() override;

    // The cells of the table, Label3(0) to Label3(58).
    QLabel* cell(int index) const { return cells_[size_t(index)]; }
    // The nutrient cells of slot k (0 to 6), and of the rows "Total:" and
    // "Porcentaje %", in the order proteina, grasa, humedad, cenizas, fibra.
    static std::array<int, nutricion::kNutrients> nutrientCells(int slot);
    static std::array<int, nutricion::kNutrients> totalCells();
    static std::array<int, nutricion::kNutrients> percentCells();

protected:
    void onActivate() override;

private:
    void buildTable();
    void calcular();
    void imprimir();

    std::unique_ptr<Ui::BalanceNutri> ui;
    NutriControles* controls_ = nullptr;
    std::array<QLabel*, 59> cells_{};
    std::array<QCheckBox*, nutricion::kSlots> slotBoxes_{};
    QList<QLabel*> headers_;
};

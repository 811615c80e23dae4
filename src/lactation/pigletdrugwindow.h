#pragma once
#include <optional>

#include "drugwindow.h"

namespace lactation {

// The two windows that give a drug or procedure to piglets: the sows in
// lactation in the list Combo1, the catalogue shown with its navigator, and
// "Aplicar" writing one row per piglet treated.
class PigletDrugWindow : public supplies::DrugForm {
    Q_OBJECT
public:
    explicit PigletDrugWindow(QWidget* parent = nullptr);

protected:
    // Finishes the form and opens: with no sow registered it says so and ends.
    void open(const QString& name);
    // The piglet to treat; nothing for the whole litter.
    virtual std::optional<QString> piglet() const { return std::nullopt; }
    // A sow picked in the list.
    virtual void sowPicked() {}
    void aplicar() override;
};

}  // namespace lactation

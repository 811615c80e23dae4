#pragma once
#include <memory>

#include "pigletdrugwindow.h"

namespace Ui {
class c_drogaUnLechon;
}

// A drug or procedure given on one date to one piglet, picked from the
// piglets of a sow in lactation.
class c_drogaUnLechon : public lactation::PigletDrugWindow {
    Q_OBJECT
public:
    explicit c_drogaUnLechon(QWidget* parent = nullptr);
    ~c_drogaUnLechon() override;

protected:
    std::optional<QString> piglet() const override;
    void sowPicked() override;
    void lotCleared() override;

private:
    std::unique_ptr<Ui::c_drogaUnLechon> ui;
};

#pragma once
#include <memory>

#include "pigletdrugwindow.h"

namespace Ui {
class c_drogalechones;
}

// A drug or procedure given on one date to every piglet a sow nurses.
class c_drogalechones : public lactation::PigletDrugWindow {
    Q_OBJECT
public:
    explicit c_drogalechones(QWidget* parent = nullptr);
    ~c_drogalechones() override;

protected:
    void lotCleared() override;

private:
    std::unique_ptr<Ui::c_drogalechones> ui;
};

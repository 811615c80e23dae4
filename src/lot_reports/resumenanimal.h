#pragma once
#include <memory>
#include <optional>

#include "form.h"
#include "lot.h"

struct PrintLook;

namespace Ui {
class ResumenAnimal;
}

// The summary of one active animal of an active lot, picked from the lists
// of the window: its costs to today, its gain and break-even price. One
// computation an opening; it then hands its lot over to the weight window
// and can print its own image.
class ResumenAnimal : public Form {
    Q_OBJECT
public:
    explicit ResumenAnimal(QWidget* parent = nullptr);
    ~ResumenAnimal() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

private:
    void chooseLot(int index);
    void recalcular();
    void verPesos();
    void imprimir();

    std::unique_ptr<Ui::ResumenAnimal> ui;
    std::optional<lots::Lot> lot_;
};

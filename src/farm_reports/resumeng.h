#pragma once
#include <memory>

#include "form.h"

struct PrintLook;

namespace Ui {
class ResumenG;
}

// The farm on one screen, on today's date: animals, sows by state, piglets by
// age and sex, stocks, accounts, bank and the grand total. Drawn first with
// its boxes empty, then computed under the hourglass; it can print its image.
class ResumenG : public Form {
    Q_OBJECT
public:
    explicit ResumenG(QWidget* parent = nullptr);
    ~ResumenG() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    void reject() override;

    // Computes every figure and writes every value box.
    void totalcerdos();

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::ResumenG> ui;
    bool computed_ = false;
};

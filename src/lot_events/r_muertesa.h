#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class r_muertesa;
}

// The log of dead lot animals: every death in a grid, their number and their
// summed cost, and the printed listing.
class r_muertesa : public Form {
    Q_OBJECT
public:
    explicit r_muertesa(QWidget* parent = nullptr);
    ~r_muertesa() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void print();

    std::unique_ptr<Ui::r_muertesa> ui;
};

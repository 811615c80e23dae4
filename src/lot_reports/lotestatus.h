#pragma once
#include <memory>

#include "form.h"

struct PrintLook;

namespace Ui {
class LoteStatus;
}

// The summary of the lot handed over by the lot chooser: its costs to today,
// per animal, and its weight on the latest weighing day. Computed once when
// the window is shown; it can print its own image.
class LoteStatus : public Form {
    Q_OBJECT
public:
    explicit LoteStatus(QWidget* parent = nullptr);
    ~LoteStatus() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

protected:
    void onActivate() override;

private:
    void recalcular();
    void imprimir();

    std::unique_ptr<Ui::LoteStatus> ui;
    bool shown_ = false;
};

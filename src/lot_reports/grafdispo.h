#pragma once
#include <memory>

#include "form.h"

struct PrintLook;

namespace Ui {
class GrafDispo;
}
class QChartView;

// The head count of each active lot as one bar a lot, labelled with its code,
// with the total of animals, the number of lots and the average per lot. It
// prints its own image.
class GrafDispo : public Form {
    Q_OBJECT
public:
    explicit GrafDispo(QWidget* parent = nullptr);
    ~GrafDispo() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    QChartView* chartView() const { return chart_; }

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::GrafDispo> ui;
    QChartView* chart_ = nullptr;
};

#pragma once
#include <QString>
#include <memory>

#include "form.h"
#include "lot.h"

struct PrintLook;

namespace Ui {
class ResumenPesos;
}
class QChartView;
class QListWidget;

// The weights of every animal of the lot handed over, day by day, as one
// chart of the lot weight table: one line an animal, listed by colour beside
// the chart (a lot has more animals than a legend can show), or one bar an
// animal when the lot was weighed once. Read-only; it can print itself.
class ResumenPesos : public Form {
    Q_OBJECT
public:
    explicit ResumenPesos(QWidget* parent = nullptr);
    ~ResumenPesos() override;
    // What the window changes on itself for its image to print.
    PrintLook printLook();

    QChartView* chartView() const { return chart_; }
    // The animals' lines by their colours, beside the chart.
    QListWidget* lineList() const { return lines_; }

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::ResumenPesos> ui;
    QChartView* chart_ = nullptr;
    QListWidget* lines_ = nullptr;
    bool shown_ = false;
    QString printTitle_;  // the title over every printed page
};

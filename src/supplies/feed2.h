#pragma once
#include <QList>
#include <QStringList>
#include <memory>

#include "form.h"

class GridHeadings;
class QLabel;

namespace Ui {
class Feed2;
}

// The correction of a lot's feeding days: any lot of the index, active or
// not, its day rows in a grid (day, and quantity and unit cost of each of the
// seven slots), each typed cell checked before it is taken. Rows are neither
// added nor deleted here. Above each slot's pair of columns stands the feed
// name that slot holds in the current row.
class Feed2 : public Form {
    Q_OBJECT
public:
    explicit Feed2(QWidget* parent = nullptr);
    ~Feed2() override;

    void reject() override;

private:
    void fillLots();
    void pick(int index);
    void showFeedNames();
    void salir();

    std::unique_ptr<Ui::Feed2> ui;
    QStringList codes_;
    QList<QLabel*> feedNames_;  // the slots' feed names, over each pair of columns
    GridHeadings* headings_ = nullptr;  // places the names and captions over their columns
};

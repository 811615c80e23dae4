#pragma once
#include <memory>

#include "form.h"
#include "lactfeeding.h"

class GridHeadings;

namespace Ui {
class FeedDaysWindow;
}

// The feeding days of one nursing sow (her litter's or her own) in a grid
// that corrects their day, quantities and unit costs; the feed names of the
// current row stand above their columns. No row is added or deleted, and
// the feed catalogue is not touched.
class FeedDaysWindow : public Form {
    Q_OBJECT
public:
    FeedDaysWindow(lactation::FedAnimals who, QWidget* parent = nullptr);
    ~FeedDaysWindow() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void pick();
    void showFeeds();
    void salir();

    lactation::FedAnimals who_;
    std::unique_ptr<Ui::FeedDaysWindow> ui;
    GridHeadings* headings_ = nullptr;  // the feed names and captions over their columns
};

// The litter's feeding days.
class c_modificaalimentlechones : public FeedDaysWindow {
    Q_OBJECT
public:
    explicit c_modificaalimentlechones(QWidget* parent = nullptr);
};

// The sow's additional feeding days.
class c_modificaalimentlcerda : public FeedDaysWindow {
    Q_OBJECT
public:
    explicit c_modificaalimentlcerda(QWidget* parent = nullptr);
};

#pragma once
#include <memory>

#include "feeding.h"
#include "form.h"


namespace Ui {
class BatAlim2;
}

// The feeding of a lot over a range of days: the lot picked from the active
// lots, up to seven feeds with their daily quantity and unit cost, and per
// slot whether it lowers the stock (E), sets the price (P) and goes into the
// day rows (A).
class BatAlim2 : public Form {
    Q_OBJECT
public:
    explicit BatAlim2(QWidget* parent = nullptr);
    ~BatAlim2() override;

    void reject() override;

protected:
    void onActivate() override;
    // Quantities typed for the period and not yet registered.
    bool holdsUnposted() const override;

private:
    void pickLot();
    void pickFeed(int k);
    void registrar();
    supplies::FeedingEntry entry() const;

    std::unique_ptr<Ui::BatAlim2> ui;
    std::optional<supplies::FeedingLot> lot_;
};

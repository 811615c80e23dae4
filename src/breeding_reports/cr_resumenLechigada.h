#pragma once
#include <QLabel>
#include <array>
#include <memory>

#include "feedslots.h"
#include "littersummary.h"
#include "supplyform.h"

namespace Ui {
class cr_resumenLechigada;
}

// What the current litter of a nursing sow has cost so far, item by item,
// with the cost per piglet and per kilo, and the feeding slot by slot.
class cr_resumenLechigada : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit cr_resumenLechigada(QWidget* parent = nullptr);
    ~cr_resumenLechigada() override;

protected:
    void onActivate() override;

private:
    // The boxes of one feeding tab.
    struct FeedBoxes {
        std::array<QLabel*, feedslots::kCount> quantity{}, value{}, name{};
        QLabel* total = nullptr;
    };
    static FeedBoxes feedTab(QWidget* frame);
    static void fill(const FeedBoxes& boxes, const littersummary::FeedTab& tab);
    void CostoLechigada();
    void display(const littersummary::Shown& s);

    std::unique_ptr<Ui::cr_resumenLechigada> ui;
    FeedBoxes lotTab_, sowTab_, pigletTab_;
};

#pragma once
#include <memory>
#include <optional>

#include "form.h"
#include "lactfeeding.h"

namespace Ui {
class LactFeedingWindow;
}

// The extra feeding of a nursing sow's litter, or of the sow herself, over a
// range of days: the sow picked from the sows in lactation, up to seven
// feeds with their daily quantity and unit cost, and per slot whether it
// lowers the stock (E), sets the price (P) and goes into the day rows (A).
class LactFeedingWindow : public Form {
    Q_OBJECT
public:
    LactFeedingWindow(lactation::FedAnimals who, QWidget* parent = nullptr);
    ~LactFeedingWindow() override;

    void reject() override;

protected:
    void onActivate() override;
    // Quantities typed for the period and not yet registered.
    bool holdsUnposted() const override;

private:
    void pickSow();
    void pickFeed(int k);
    void registrar();
    lactation::FeedingEntry entry() const;

    lactation::FedAnimals who_;
    std::unique_ptr<Ui::LactFeedingWindow> ui;
    std::optional<lactation::FeedingSow> sow_;
};

// The litter's feeding.
class c_alimentacionLechones : public LactFeedingWindow {
    Q_OBJECT
public:
    explicit c_alimentacionLechones(QWidget* parent = nullptr);
};

// The sow's additional feeding.
class c_registraralimentcerda : public LactFeedingWindow {
    Q_OBJECT
public:
    explicit c_registraralimentcerda(QWidget* parent = nullptr);
};

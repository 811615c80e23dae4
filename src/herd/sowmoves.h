#pragma once
#include <functional>
#include <memory>

#include "herdform.h"

namespace Ui {
class c_trasferiraparidera;
class c_transjaulas;
}

namespace herd {

// A window moving one sow: her present cage shown when she is picked, and
// the move run under the hourglass, the window ending once it went through.
class SowMoveForm : public HerdForm {
    Q_OBJECT
public:
    using HerdForm::HerdForm;

protected:
    // Fills a pick-only list and leaves nothing chosen.
    static void fill(QComboBox* list, const QStringList& items);
    void showCage(QComboBox* sows, QLabel* cage);
    void move(const std::function<std::optional<Refusal>(const QString& dataDir)>& run);
};

}  // namespace herd

// Moves a sow in gestation to a free farrowing pen on a date: her card, the
// pen and the cage she leaves are written in one posting.
class c_trasferiraparidera : public herd::SowMoveForm {
    Q_OBJECT
public:
    explicit c_trasferiraparidera(QWidget* parent = nullptr);
    ~c_trasferiraparidera() override;

protected:
    void onActivate() override;

private:
    void transferir();

    std::unique_ptr<Ui::c_trasferiraparidera> ui;
};

// Moves a sow at rest or in gestation to another free gestation cage,
// carrying her occupation with her.
class c_transjaulas : public herd::SowMoveForm {
    Q_OBJECT
public:
    explicit c_transjaulas(QWidget* parent = nullptr);
    ~c_transjaulas() override;

protected:
    void onActivate() override;

private:
    void transferir();

    std::unique_ptr<Ui::c_transjaulas> ui;
};

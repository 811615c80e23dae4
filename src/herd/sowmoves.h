#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class c_trasferiraparidera;
class c_transjaulas;
}

// Moves a sow in gestation to a free farrowing pen on a date: her card, the
// pen and the cage she leaves are written in one posting.
class c_trasferiraparidera : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_trasferiraparidera(QWidget* parent = nullptr);
    ~c_trasferiraparidera() override;

protected:
    void onActivate() override;

private:
    void sowPicked();
    void transferir();

    std::unique_ptr<Ui::c_trasferiraparidera> ui;
};

// Moves a sow at rest or in gestation to another free gestation cage,
// carrying her occupation with her.
class c_transjaulas : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_transjaulas(QWidget* parent = nullptr);
    ~c_transjaulas() override;

protected:
    void onActivate() override;

private:
    void sowPicked();
    void transferir();

    std::unique_ptr<Ui::c_transjaulas> ui;
};

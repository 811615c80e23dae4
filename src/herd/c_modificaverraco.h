#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class c_modificaVerraco;
}

// Shows a boar's card with his mating counters and corrects four fields of
// the card.
class c_modificaVerraco : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_modificaVerraco(QWidget* parent = nullptr);
    ~c_modificaVerraco() override;

protected:
    void onActivate() override;

private:
    void pick();
    void actualizar();

    std::unique_ptr<Ui::c_modificaVerraco> ui;
};

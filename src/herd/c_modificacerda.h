#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class c_modificaCerda;
}

// Shows a sow's card and corrects six of its fields; the cycle's counters are
// shown only.
class c_modificaCerda : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_modificaCerda(QWidget* parent = nullptr);
    ~c_modificaCerda() override;

protected:
    void onActivate() override;

private:
    void pick();
    void actualizar();

    std::unique_ptr<Ui::c_modificaCerda> ui;
};

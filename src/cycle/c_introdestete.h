#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class c_introdestete;
}

// Weans a sow's litter: the sows in lactation, the weaning date, what the
// litter has cost up to it, a new lot or an existing one for the piglets and
// the gestation cage the sow moves to. After the weaning the lot editor opens
// on the piglets' lot and must be saved.
class c_introdestete : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_introdestete(QWidget* parent = nullptr);
    ~c_introdestete() override;

protected:
    void onActivate() override;

private:
    void costo();
    void forgetSow();
    void newLot(bool on);
    void existingLot(bool on);
    void registrar();

    std::unique_ptr<Ui::c_introdestete> ui;
    bool registering_ = false;
};

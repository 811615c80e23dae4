#pragma once
#include <memory>

#include "form.h"
#include "lot.h"

namespace Ui {
class IntroPesos;
}
class EscogeFecha;

// A weighing session of the lot the lot chooser handed over: every animal of
// the lot in a grid, the weights typed in it, and "Actualizar" storing one
// weighing per weighed animal on the date of the box.
class IntroPesos : public Form {
    Q_OBJECT
public:
    explicit IntroPesos(QWidget* parent = nullptr);
    ~IntroPesos() override;

    void reject() override;

protected:
    void onActivate() override;
    // Weights typed and not yet stored as the weighing.
    bool holdsUnposted() const override;

private:
    void checkDate();
    void actualizar();

    std::unique_ptr<Ui::IntroPesos> ui;
    EscogeFecha* picker_ = nullptr;
    lots::Lot lot_;
};

#pragma once
#include <QList>
#include <memory>

#include "form.h"
#include "lot.h"
#include "muerte.h"

namespace Ui {
class registroMuerteAnimal;
}
class EscogeFecha;

// The death of an animal of an active lot: the lot and the animal picked from
// lists, the date and the reason typed; the window shows what the animal cost
// up to that date and "Registrar" records the death.
class registroMuerteAnimal : public Form {
    Q_OBJECT
public:
    explicit registroMuerteAnimal(QWidget* parent = nullptr);
    ~registroMuerteAnimal() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void chooseLot(int index);
    void CostoMuerte();
    void showCost(const muertes::CostoMuerte& cost);
    void checkDate();
    void registrar();

    std::unique_ptr<Ui::registroMuerteAnimal> ui;
    EscogeFecha* picker_ = nullptr;
    QList<lots::Lot> lots_;
    std::optional<lots::Lot> lot_;
};

#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class eliminalote;
}

// The deletion window: lists every lot and deletes the chosen one, refusing
// while breeding stock belongs to it.
class eliminalote : public Form {
    Q_OBJECT
public:
    explicit eliminalote(QWidget* parent = nullptr);
    ~eliminalote() override;

protected:
    void onActivate() override;

private:
    void borrar();

    std::unique_ptr<Ui::eliminalote> ui;
};

#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class LotesInactivos;
}

// The inactive lots as a text list with their total head count, rebuilt each
// time the window becomes active, and their printed list.
class LotesInactivos : public Form {
    Q_OBJECT
public:
    explicit LotesInactivos(QWidget* parent = nullptr);
    ~LotesInactivos() override;

protected:
    void onActivate() override;

private:
    void print();

    std::unique_ptr<Ui::LotesInactivos> ui;
};

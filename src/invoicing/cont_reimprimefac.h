#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class cont_reimprimefac;
}

// The reprint of a posted sales invoice: the invoice picked by its number,
// its figures with cost and profit, and its document printed again.
class cont_reimprimefac : public Form {
    Q_OBJECT
public:
    explicit cont_reimprimefac(QWidget* parent = nullptr);
    ~cont_reimprimefac() override;

protected:
    void onActivate() override;

private:
    void picked();
    void imprimir();
    void limpia();

    std::unique_ptr<Ui::cont_reimprimefac> ui;
};

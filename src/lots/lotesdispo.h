#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class LotesDispo;
}

// The active lots in a grid with their total head count, and their printed list.
class LotesDispo : public Form {
    Q_OBJECT
public:
    explicit LotesDispo(QWidget* parent = nullptr);
    ~LotesDispo() override;

private:
    void print();

    std::unique_ptr<Ui::LotesDispo> ui;
};

#pragma once
#include <QList>
#include <memory>

#include "form.h"
#include "lot_activation.h"

namespace Ui {
class ActivaLote;
}

// Browses every lot of the lot index and switches the shown lot between
// active and inactive; the change is stored as soon as the box is clicked.
class ActivaLote : public Form {
    Q_OBJECT
public:
    explicit ActivaLote(QWidget* parent = nullptr);
    ~ActivaLote() override;

protected:
    void onActivate() override;

private:
    void showRow();
    void moveTo(int index);
    void store(bool active);

    std::unique_ptr<Ui::ActivaLote> ui;
    QList<lotactivation::IndexRow> rows_;
    int current_ = 0;
};

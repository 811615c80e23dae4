#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class c_modificaLechones;
}

// The piglets of one nursing sow, corrected in a grid over a scratch copy of
// her rows and written back whole by "Actualizar".
class c_modificaLechones : public Form {
    Q_OBJECT
public:
    explicit c_modificaLechones(QWidget* parent = nullptr);
    ~c_modificaLechones() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void pick();
    void actualizar();

    std::unique_ptr<Ui::c_modificaLechones> ui;
    QString file_;
};

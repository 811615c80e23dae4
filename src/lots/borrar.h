#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class Borrar;
}

// The reset of the lot registry: one button empties the lot index and the
// freed codes and sets the last code back to 0, without a question; the
// lots' files stay. The other button closes the window.
class Borrar : public Form {
    Q_OBJECT
public:
    explicit Borrar(QWidget* parent = nullptr);
    ~Borrar() override;

private:
    std::unique_ptr<Ui::Borrar> ui;
};

#pragma once
#include <memory>
#include "form.h"

namespace Ui {
class SINFO;
}

// The About window, shown without blocking. "OK", Enter, Escape or its close
// box unload it.
class SINFO : public Form {
    Q_OBJECT
public:
    explicit SINFO(QWidget* parent = nullptr);
    ~SINFO() override;

private:
    std::unique_ptr<Ui::SINFO> ui;
};

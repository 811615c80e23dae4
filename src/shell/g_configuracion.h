#pragma once
#include <memory>
#include "form.h"
#include "settings.h"

namespace Ui {
class g_configuracion;
}

// The settings window: the settings row in ten boxes on two tabs. Its edits
// are written back when the window is unloaded (its caller does so as soon
// as "Salir" has hidden it); until then every other window still reads the
// row as stored.
class g_configuracion : public Form {
    Q_OBJECT
public:
    explicit g_configuracion(QWidget* parent = nullptr);
    ~g_configuracion() override;

    // The boxes as a settings record.
    SettingsRecord record() const;

private:
    std::unique_ptr<Ui::g_configuracion> ui;
    SettingsRecord loaded_;
    bool haveRow_ = false;
};

#pragma once
#include <QList>
#include <memory>
#include <optional>

#include "form.h"
#include "printtarget.h"

class QButtonGroup;
namespace Ui {
class formPrintSetup;
}

// The printer set-up: the installed printers, the orientation, the paper
// size, the print quality and the tray. "OK" keeps the choices for every
// later document on the chosen printer and closes the window; with no
// printer installed the window says so and "OK" does nothing. "Cancelar"
// closes the window and keeps nothing.
class formPrintSetup : public Form {
    Q_OBJECT
public:
    // Lists the printers installed on the system.
    explicit formPrintSetup(QWidget* parent = nullptr);
    // Lists the printers given.
    formPrintSetup(const QList<printing::Installed>& printers, QWidget* parent = nullptr);
    ~formPrintSetup() override;

    // The choices as the window shows them; nothing when no printer is chosen.
    std::optional<printing::Setup> choices() const;

private:
    void showChoices(const printing::Setup& setup);
    void ok();

    std::unique_ptr<Ui::formPrintSetup> ui;
    QList<printing::Installed> printers_;
    QButtonGroup* orientation_;
    QButtonGroup* paper_;
    QButtonGroup* quality_;
};

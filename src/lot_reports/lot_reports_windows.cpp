/*
 * Enters seven lot report windows in the window registry, each as a name paired with a function
 * that builds the window. No window is created here; one comes into being when its function is
 * called.
 */
#include "lot_reports_windows.h"

#include "windows.h"

#include "animdispo.h"
#include "balancenutgraf.h"
#include "balancenutri.h"
#include "grafdispo.h"
#include "lotestatus.h"
#include "proporcionnutrientes.h"
#include "resumenanimal.h"

void registerLotReportWindows()
{
    // The lambda captures nothing and passes the parent on, so it can be called repeatedly and
    // gives a new window each time. The name is the key under which the window is registered, so
    // changing it also affects whoever asks for it.
    windows::add(QStringLiteral("BalanceNutri"), [](QWidget* p) { return new BalanceNutri(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("BalanceNutgraf"), [](QWidget* p) { return new BalanceNutgraf(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("ProporcionNutrientes"), [](QWidget* p) { return new ProporcionNutrientes(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("LoteStatus"), [](QWidget* p) { return new LoteStatus(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("ResumenAnimal"), [](QWidget* p) { return new ResumenAnimal(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("AnimDispo"), [](QWidget* p) { return new AnimDispo(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("GrafDispo"), [](QWidget* p) { return new GrafDispo(p); }, windows::Keeps::Nothing);
}

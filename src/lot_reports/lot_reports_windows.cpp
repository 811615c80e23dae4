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
    windows::add(QStringLiteral("BalanceNutri"), [](QWidget* p) { return new BalanceNutri(p); });
    windows::add(QStringLiteral("BalanceNutgraf"), [](QWidget* p) { return new BalanceNutgraf(p); });
    windows::add(QStringLiteral("ProporcionNutrientes"), [](QWidget* p) { return new ProporcionNutrientes(p); });
    windows::add(QStringLiteral("LoteStatus"), [](QWidget* p) { return new LoteStatus(p); });
    windows::add(QStringLiteral("ResumenAnimal"), [](QWidget* p) { return new ResumenAnimal(p); });
    windows::add(QStringLiteral("AnimDispo"), [](QWidget* p) { return new AnimDispo(p); });
    windows::add(QStringLiteral("GrafDispo"), [](QWidget* p) { return new GrafDispo(p); });
}

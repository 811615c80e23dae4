#include "lot_reports_windows.h"

#include "windows.h"

#include "balancenutgraf.h"
#include "balancenutri.h"
#include "proporcionnutrientes.h"

void registerLotReportWindows()
{
    windows::add(QStringLiteral("BalanceNutri"), [](QWidget* p) { return new BalanceNutri(p); });
    windows::add(QStringLiteral("BalanceNutgraf"), [](QWidget* p) { return new BalanceNutgraf(p); });
    windows::add(QStringLiteral("ProporcionNutrientes"), [](QWidget* p) { return new ProporcionNutrientes(p); });
}

#include "cycle_windows.h"

#include "windows.h"

#include "c_intro_monta.h"

void registerCycleWindows()
{
    windows::add(QStringLiteral("C_intro_monta"), [](QWidget* p) { return new C_intro_monta(p); });
}

/*
 * Gives the window registry a name and a factory for each window of the cycle; the parent is
 * supplied when one is created.
 */
#include "cycle_windows.h"

#include "windows.h"

#include "c_intro_monta.h"
#include "c_introparto.h"
#include "c_introdestete.h"

void registerCycleWindows()
{
    windows::add(QStringLiteral("C_intro_monta"), [](QWidget* p) { return new C_intro_monta(p); });
    windows::add(QStringLiteral("c_introparto"), [](QWidget* p) { return new c_introparto(p); });
    windows::add(QStringLiteral("c_introdestete"), [](QWidget* p) { return new c_introdestete(p); });
}

/*
 * Registers the shell's windows by name, each with a function that builds the window for a given
 * parent. Some are added with Keeps::Nothing, the others with the default of windows::add().
 */
#include "shell_windows.h"

#include "formprint.h"
#include "formprinting.h"
#include "formprintsetup.h"
#include "SINFO.h"
#include "g_configuracion.h"
#include "windows.h"

#include "calcfechas.h"
#include "calendario.h"
#include "form1.h"
#include "repair.h"

// The lambdas capture nothing, so they stay usable after this function returns, and each call of
// one makes a new window.
void registerShellWindows()
{
    windows::add("repair", [](QWidget* p) { return new repair(p); }, windows::Keeps::Nothing);
    windows::add("Form1", [](QWidget* p) { return new Form1(p); });
    windows::add("Calendario", [](QWidget* p) { return new Calendario(p); }, windows::Keeps::Nothing);
    windows::add("calcfechas", [](QWidget* p) { return new calcfechas(p); }, windows::Keeps::Nothing);
    addPreviewWindow();
    windows::add(QStringLiteral("formPrintSetup"), [](QWidget* p) { return new formPrintSetup(p); });
    windows::add(QStringLiteral("formPrinting"), [](QWidget* p) { return new formPrinting(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("g_configuracion"), [](QWidget* p) { return new g_configuracion(p); });
    windows::add(QStringLiteral("SINFO"), [](QWidget* p) { return new SINFO(p); }, windows::Keeps::Nothing);
}

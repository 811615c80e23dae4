#include "shell_windows.h"

#include "SINFO.h"
#include "g_configuracion.h"
#include "windows.h"

void registerShellWindows()
{
    windows::add(QStringLiteral("g_configuracion"), [](QWidget* p) { return new g_configuracion(p); });
    windows::add(QStringLiteral("SINFO"), [](QWidget* p) { return new SINFO(p); });
}

#include "shell_windows.h"

#include "formprint.h"
#include "windows.h"

void registerShellWindows()
{
    windows::add(QStringLiteral("formPrint"), [](QWidget* p) { return new formPrint(p); });
}

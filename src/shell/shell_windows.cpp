#include "shell_windows.h"

#include "windows.h"

void registerShellWindows()
{
}

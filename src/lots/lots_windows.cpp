#include "lots_windows.h"

#include "windows.h"

void registerLotWindows()
{
}

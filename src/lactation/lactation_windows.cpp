#include "lactation_windows.h"

void registerLactationWindows() {}

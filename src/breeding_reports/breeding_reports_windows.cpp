#include "breeding_reports_windows.h"

#include "windows.h"

#include "cr_pendientes.h"

void registerBreedingReportWindows()
{
    for (const pending::Member& m : pending::members())
        windows::add(m.name, [&m](QWidget* p) { return new cr_pendientes(m, p); });
}

/*
 * Gathers the registration of the window groups into one call, which main makes before it builds
 * and loads the main window. A new group needs its header and its call here, or its windows stay
 * unregistered.
 */
#include "all_windows.h"

#include "herd_windows.h"
#include "lot_events_windows.h"
#include "lot_reports_windows.h"
#include "lots_windows.h"
#include "shell_windows.h"
#include "supplies_windows.h"
#include "accounts_windows.h"
#include "farm_reports_windows.h"
#include "invoicing_windows.h"
#include "breeding_reports_windows.h"
#include "cycle_windows.h"
#include "lactation_windows.h"

void registerAllWindows()
{
    registerShellWindows();
    registerLotWindows();
    registerLotEventWindows();
    registerSupplyWindows();
    registerLotReportWindows();
    registerAccountWindows();
    registerInvoicingWindows();
    registerHerdWindows();
    registerFarmReportWindows();
    registerBreedingReportWindows();
    registerCycleWindows();
    registerLactationWindows();
}

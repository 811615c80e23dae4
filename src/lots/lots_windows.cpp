#include "lots_windows.h"

#include "selectlote.h"
#include "windows.h"

void registerLotWindows()
{
    windows::add(QStringLiteral("SelectLote"), [](QWidget* p) { return new SelectLote(p); });
}

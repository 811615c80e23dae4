#include "lot_events_windows.h"

#include "windows.h"

#include "editapesos.h"
#include "intropesos.h"
#include "resumenpesolote.h"
#include "resumenpesos.h"

void registerLotEventWindows()
{
    windows::add(QStringLiteral("IntroPesos"), [](QWidget* p) { return new IntroPesos(p); });
    windows::add(QStringLiteral("EditaPesos"), [](QWidget* p) { return new EditaPesos(p); });
    windows::add(QStringLiteral("ResumenPesos"), [](QWidget* p) { return new ResumenPesos(p); });
    windows::add(QStringLiteral("ResumenPesoLote"), [](QWidget* p) { return new ResumenPesoLote(p); });
}

/*
 * Ties the name of each farm report window to a function that builds it under a given parent.
 * Registering builds no window. For the four listings the name equals the window text of their
 * Listing, which Listado takes as object name.
 */
#include "farm_reports_windows.h"

#include "windows.h"

#include "listado.h"
#include "resumeng.h"

void registerFarmReportWindows()
{
    windows::add(QStringLiteral("ResumenG"), [](QWidget* p) { return new ResumenG(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("r_inventario"), [](QWidget* p) { return new r_inventario(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("r_listaempleados"), [](QWidget* p) { return new r_listaempleados(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("r_alimentos"), [](QWidget* p) { return new r_alimentos(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("r_invdrogas"), [](QWidget* p) { return new r_invdrogas(p); }, windows::Keeps::Nothing);
}

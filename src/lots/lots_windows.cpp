#include "lots_windows.h"

#include "windows.h"
#include "eliminalote.h"
#include "inicializalote.h"
#include "modificalote.h"

void registerLotWindows()
{
    windows::add(QStringLiteral("InicializaLote"), [](QWidget* p) { return new InicializaLote(p); });
    windows::add(QStringLiteral("ModificaLote"), [](QWidget* p) { return new ModificaLote(p); });
    windows::add(QStringLiteral("eliminalote"), [](QWidget* p) { return new eliminalote(p); });
}

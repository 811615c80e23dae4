#include "invoicing_windows.h"

#include "windows.h"

#include "cont_factura.h"
#include "cont_reimprimefac.h"

void registerInvoicingWindows()
{
    windows::add(QStringLiteral("cont_factura"), [](QWidget* p) { return new cont_factura(p); });
    windows::add(QStringLiteral("cont_reimprimefac"), [](QWidget* p) { return new cont_reimprimefac(p); });
}

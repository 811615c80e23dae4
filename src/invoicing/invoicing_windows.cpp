/*
 * Registers the invoicing windows by name, each with a function that builds it under a given
 * parent, so a window is created only when its function is called.
 */
#include "invoicing_windows.h"

#include "windows.h"

#include "cont_factura.h"
#include "cont_reimprimefac.h"
#include "c_ingresacompra.h"
#include "cont_reimprimeentrada.h"
#include "cont_comprarcerdos.h"

void registerInvoicingWindows()
{
    windows::add(QStringLiteral("cont_factura"), [](QWidget* p) { return new cont_factura(p); });
    // Keeps::Nothing suits a reprint: its list and figures are loaded afresh at each activation.
    windows::add(QStringLiteral("cont_reimprimefac"), [](QWidget* p) { return new cont_reimprimefac(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("c_ingresacompra"), [](QWidget* p) { return new c_ingresacompra(p); });
    windows::add(QStringLiteral("cont_reimprimeentrada"), [](QWidget* p) { return new cont_reimprimeentrada(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_comprarcerdos"), [](QWidget* p) { return new cont_comprarcerdos(p); });
}

/*
 * Ties window names to the code that builds them, so that a caller needs neither the window's
 * class nor its header. Each call to windows::add hands over a name and a small factory; no window
 * is built here, since a factory creates its window with the parent it receives when it is called.
 */
#include "accounts_windows.h"

#include "windows.h"

#include "b_estadocuenta.h"
#include "b_modificatrans.h"
#include "bankentry.h"
#include "partnereditor.h"
#include "partnerlist.h"
#include "paymentwindow.h"
#include "rangereport.h"

void registerAccountWindows()
{
    windows::add(QStringLiteral("b_consignacion"), [](QWidget* p) { return new b_consignacion(p); });
    windows::add(QStringLiteral("b_cheque"), [](QWidget* p) { return new b_cheque(p); });
    // The text repeats the class name letter for letter, capital included, as it does for
    // "Cont_pagoFactura" below; a new entry should keep to that.
    windows::add(QStringLiteral("B_modificatrans"), [](QWidget* p) { return new B_modificatrans(p); });
    // Keeps::Nothing is given to this statement, the two lists and the last four windows; the
    // other seven leave the argument at its default.
    windows::add(QStringLiteral("b_estadocuenta"), [](QWidget* p) { return new b_estadocuenta(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_editaclientes"), [](QWidget* p) { return new cont_editaclientes(p); });
    windows::add(QStringLiteral("cont_modificaproveedores"), [](QWidget* p) { return new cont_modificaproveedores(p); });
    windows::add(QStringLiteral("cont_listadoclientes"), [](QWidget* p) { return new cont_listadoclientes(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_listadoproveedores"), [](QWidget* p) { return new cont_listadoproveedores(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_ingresapago"), [](QWidget* p) { return new cont_ingresapago(p); });
    windows::add(QStringLiteral("Cont_pagoFactura"), [](QWidget* p) { return new Cont_pagoFactura(p); });
    windows::add(QStringLiteral("cont_ctaxcobrar"), [](QWidget* p) { return new cont_ctaxcobrar(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("conta_cuentasxpagar"), [](QWidget* p) { return new conta_cuentasxpagar(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_relaventas"), [](QWidget* p) { return new cont_relaventas(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cont_relacompra"), [](QWidget* p) { return new cont_relacompra(p); },
                 windows::Keeps::Nothing);
}

/*
 * Pairs text names with factories through windows::add, so that a window of the lot registry can
 * be asked for by name without its class being included. Nothing is built here: each lambda
 * creates its window, with the parent it is given, only when it is called. Some entries also pass
 * windows::Keeps::Nothing, while the others leave that argument at its default.
 */
#include "lots_windows.h"

#include "windows.h"

#include "activalote.h"
#include "autonombres.h"
#include "borrar.h"
#include "eliminalote.h"
#include "inicializalote.h"
#include "lotesdispo.h"
#include "lotesinactivos.h"
#include "modificalote.h"
#include "nombrescerdos.h"
#include "selectlote.h"

void registerLotWindows()
{
    windows::add(QStringLiteral("SelectLote"), [](QWidget* p) { return new SelectLote(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("InicializaLote"), [](QWidget* p) { return new InicializaLote(p); });
    windows::add(QStringLiteral("ModificaLote"), [](QWidget* p) { return new ModificaLote(p); });
    // This key is all lower case, like its class, while the other keys start with a capital.
    windows::add(QStringLiteral("eliminalote"), [](QWidget* p) { return new eliminalote(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("NombresCerdos"), [](QWidget* p) { return new NombresCerdos(p); });
    windows::add(QStringLiteral("AutoNombres"), [](QWidget* p) { return new AutoNombres(p); });
    windows::add(QStringLiteral("ActivaLote"), [](QWidget* p) { return new ActivaLote(p); });
    windows::add(QStringLiteral("LotesDispo"), [](QWidget* p) { return new LotesDispo(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("LotesInactivos"), [](QWidget* p) { return new LotesInactivos(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("Borrar"), [](QWidget* p) { return new Borrar(p); }, windows::Keeps::Nothing);
}

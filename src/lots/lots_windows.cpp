#include "lots_windows.h"

#include "selectlote.h"
#include "windows.h"
#include "autonombres.h"
#include "nombrescerdos.h"

#include "activalote.h"
#include "lotesdispo.h"
#include "lotesinactivos.h"

void registerLotWindows()
{
    windows::add("ActivaLote", [](QWidget* p) { return new ActivaLote(p); });
    windows::add("LotesDispo", [](QWidget* p) { return new LotesDispo(p); });
    windows::add("LotesInactivos", [](QWidget* p) { return new LotesInactivos(p); });
    windows::add(QStringLiteral("SelectLote"), [](QWidget* p) { return new SelectLote(p); });
    windows::add(QStringLiteral("NombresCerdos"), [](QWidget* p) { return new NombresCerdos(p); });
    windows::add(QStringLiteral("AutoNombres"), [](QWidget* p) { return new AutoNombres(p); });
#include "eliminalote.h"
#include "inicializalote.h"
#include "modificalote.h"

void registerLotWindows()
{
    windows::add(QStringLiteral("InicializaLote"), [](QWidget* p) { return new InicializaLote(p); });
    windows::add(QStringLiteral("ModificaLote"), [](QWidget* p) { return new ModificaLote(p); });
    windows::add(QStringLiteral("eliminalote"), [](QWidget* p) { return new eliminalote(p); });
}

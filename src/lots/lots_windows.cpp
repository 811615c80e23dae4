#include "lots_windows.h"

#include "windows.h"
#include "autonombres.h"
#include "nombrescerdos.h"

void registerLotWindows()
{
    windows::add(QStringLiteral("NombresCerdos"), [](QWidget* p) { return new NombresCerdos(p); });
    windows::add(QStringLiteral("AutoNombres"), [](QWidget* p) { return new AutoNombres(p); });
}

#include "lactation_windows.h"

#include "windows.h"

#include "c_drogalechones.h"
#include "c_drogaunlechon.h"
#include "c_modificadrogalechones.h"
#include "c_registramuerteslechones.h"
#include "c_transferirlechones.h"

void registerLactationWindows()
{
    windows::add(QStringLiteral("C_RegistraMuertesLechones"), [](QWidget* p) { return new C_RegistraMuertesLechones(p); });
    windows::add(QStringLiteral("c_transferirlechones"), [](QWidget* p) { return new c_transferirlechones(p); });
    windows::add(QStringLiteral("c_drogalechones"), [](QWidget* p) { return new c_drogalechones(p); });
    windows::add(QStringLiteral("c_drogaUnLechon"), [](QWidget* p) { return new c_drogaUnLechon(p); });
    windows::add(QStringLiteral("c_modificadrogalechones"), [](QWidget* p) { return new c_modificadrogalechones(p); });
}

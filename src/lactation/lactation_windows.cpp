/*
 * Ties each lactation window's name to a function that builds it, so that a window can be opened
 * by name alone. Registering creates no window; each one is built when its function is called.
 */
#include "lactation_windows.h"

#include "windows.h"

#include "c_drogalechones.h"
#include "c_drogaunlechon.h"
#include "c_modificadrogalechones.h"
#include "c_registramuerteslechones.h"
#include "c_transferirlechones.h"
#include "c_modificalechones.h"
#include "c_registraravarios.h"
#include "feeddayswindow.h"
#include "lactfeedingwindow.h"

// Has to run before any of these names is asked for. The names are plain strings which the
// compiler does not check against the classes, and their capitals vary, as in
// C_RegistraMuertesLechones and c_drogaUnLechon.
void registerLactationWindows()
{
    // The parent passed in goes to the new window, which Qt then deletes along with that parent.
    windows::add(QStringLiteral("C_RegistraMuertesLechones"), [](QWidget* p) { return new C_RegistraMuertesLechones(p); });
    windows::add(QStringLiteral("c_transferirlechones"), [](QWidget* p) { return new c_transferirlechones(p); });
    windows::add(QStringLiteral("c_drogalechones"), [](QWidget* p) { return new c_drogalechones(p); });
    windows::add(QStringLiteral("c_drogaUnLechon"), [](QWidget* p) { return new c_drogaUnLechon(p); });
    windows::add(QStringLiteral("c_modificadrogalechones"), [](QWidget* p) { return new c_modificadrogalechones(p); });
    windows::add(QStringLiteral("c_alimentacionLechones"), [](QWidget* p) { return new c_alimentacionLechones(p); });
    windows::add(QStringLiteral("c_registraralimentcerda"), [](QWidget* p) { return new c_registraralimentcerda(p); });
    windows::add(QStringLiteral("c_modificaalimentlechones"), [](QWidget* p) { return new c_modificaalimentlechones(p); });
    windows::add(QStringLiteral("c_modificaalimentlcerda"), [](QWidget* p) { return new c_modificaalimentlcerda(p); });
    windows::add(QStringLiteral("c_modificaLechones"), [](QWidget* p) { return new c_modificaLechones(p); });
    windows::add(QStringLiteral("c_registraravarios"), [](QWidget* p) { return new c_registraravarios(p); });
}

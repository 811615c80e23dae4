/*
 * Enters the herd's windows in the windows registry, each under its class name with a function
 * that creates it. No window is built here; that happens when its function is called with a
 * parent. The names must be kept letter for letter, as some start with C_ and others with c_.
 */
#include "herd_windows.h"

#include "windows.h"

#include "c_desactiva_verraco.h"
#include "c_elimina_cerda.h"
#include "c_modificacerda.h"
#include "c_modificaverraco.h"
#include "c_registrar_verraco.h"
#include "c_registro_cerda.h"
#include "c_modificasemen.h"
#include "housinggrids.h"
#include "sowmoves.h"

void registerHerdWindows()
{
    // The new window is handed its parent, and Qt deletes a child together with its parent.
    windows::add(QStringLiteral("C_Registro_Cerda"), [](QWidget* p) { return new C_Registro_Cerda(p); });
    windows::add(QStringLiteral("C_Registrar_Verraco"), [](QWidget* p) { return new C_Registrar_Verraco(p); });
    // This window and C_desactiva_verraco pass Keeps::Nothing; the other entries leave that
    // argument at its default.
    windows::add(QStringLiteral("C_Elimina_Cerda"), [](QWidget* p) { return new C_Elimina_Cerda(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("C_desactiva_verraco"), [](QWidget* p) { return new C_desactiva_verraco(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("c_modificaCerda"), [](QWidget* p) { return new c_modificaCerda(p); });
    windows::add(QStringLiteral("c_modificaVerraco"), [](QWidget* p) { return new c_modificaVerraco(p); });
    windows::add(QStringLiteral("c_modificasemen"), [](QWidget* p) { return new c_modificasemen(p); });
    windows::add(QStringLiteral("EditaJaulas"), [](QWidget* p) { return new EditaJaulas(p); });
    windows::add(QStringLiteral("C_Editar_Jaulas"), [](QWidget* p) { return new C_Editar_Jaulas(p); });
    windows::add(QStringLiteral("c_trasferiraparidera"), [](QWidget* p) { return new c_trasferiraparidera(p); });
    windows::add(QStringLiteral("c_transjaulas"), [](QWidget* p) { return new c_transjaulas(p); });
}

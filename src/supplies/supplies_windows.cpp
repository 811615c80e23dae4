/*
 * Enters thirteen supply windows in the application's table of windows, each under a name with a
 * function that builds it. No window is created here: each function makes a new one when it is
 * called, with the parent it is given.
 */
#include "supplies_windows.h"

#include "windows.h"

#include "batalim2.h"
#include "edicion_alimentos.h"
#include "editdrogas.h"
#include "empedita.h"
#include "feed2.h"
#include "invfisico.h"
#include "tabladeprecios.h"
#include "drogaxlotes.h"
#include "drogaxanimal.h"
#include "editadrogas.h"
#include "aplicargastos.h"
#include "aplicarunlotegastos.h"
#include "editagastos.h"

void registerSupplyWindows()
{
    // The registered name has an accent that the class name lacks, so the window has to be asked
    // for with the accent.
    windows::add(QStringLiteral("Edición_Alimentos"), [](QWidget* p) { return new Edicion_Alimentos(p); });
    windows::add(QStringLiteral("EditDrogas"), [](QWidget* p) { return new EditDrogas(p); });
    windows::add(QStringLiteral("InvFisico"), [](QWidget* p) { return new InvFisico(p); });
    windows::add(QStringLiteral("EmpEdita"), [](QWidget* p) { return new EmpEdita(p); });
    windows::add(QStringLiteral("tabladeprecios"), [](QWidget* p) { return new tabladeprecios(p); });
    windows::add(QStringLiteral("DrogaxLotes"), [](QWidget* p) { return new DrogaxLotes(p); });
    windows::add(QStringLiteral("DrogaxAnimal"), [](QWidget* p) { return new DrogaxAnimal(p); });
    // A different window from "EditDrogas" above, although the names differ by one letter; each
    // name must stay with its own class.
    windows::add(QStringLiteral("EditaDrogas"), [](QWidget* p) { return new EditaDrogas(p); });
    windows::add(QStringLiteral("AplicarGastos"), [](QWidget* p) { return new AplicarGastos(p); });
    windows::add(QStringLiteral("aplicarUnLoteGastos"), [](QWidget* p) { return new aplicarUnLoteGastos(p); });
    windows::add(QStringLiteral("EditaGastos"), [](QWidget* p) { return new EditaGastos(p); });
    windows::add(QStringLiteral("BatAlim2"), [](QWidget* p) { return new BatAlim2(p); });
    windows::add(QStringLiteral("Feed2"), [](QWidget* p) { return new Feed2(p); });
}

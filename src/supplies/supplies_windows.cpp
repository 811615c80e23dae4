#include "supplies_windows.h"

#include "windows.h"

#include "edicion_alimentos.h"
#include "editdrogas.h"
#include "empedita.h"
#include "invfisico.h"
#include "tabladeprecios.h"

void registerSupplyWindows()
{
    windows::add(QStringLiteral("Edición_Alimentos"), [](QWidget* p) { return new Edicion_Alimentos(p); });
    windows::add(QStringLiteral("EditDrogas"), [](QWidget* p) { return new EditDrogas(p); });
    windows::add(QStringLiteral("InvFisico"), [](QWidget* p) { return new InvFisico(p); });
    windows::add(QStringLiteral("EmpEdita"), [](QWidget* p) { return new EmpEdita(p); });
    windows::add(QStringLiteral("tabladeprecios"), [](QWidget* p) { return new tabladeprecios(p); });
}

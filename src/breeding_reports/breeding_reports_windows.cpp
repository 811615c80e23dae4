/*
 * Registers, under each breeding report's name, a function that creates its window with the parent
 * it is given. The pending piglet lists share one window class and the sow states another, so each
 * list entry gets its own registration to tell them apart.
 */
#include "breeding_reports_windows.h"

#include "windows.h"

#include "cr_estadocerdas.h"
#include "cr_estadoverracos.h"
#include "cr_muerteslechones.h"
#include "cr_pendientes.h"
#include "cr_resumenLechigada.h"

void registerBreedingReportWindows()
{
    // The stored function keeps a reference to m, which stays valid because members() hands out a
    // static list.
    for (const pending::Member& m : pending::members())
        windows::add(m.name, [&m](QWidget* p) { return new cr_pendientes(m, p); }, windows::Keeps::Nothing);
    windows::add(pending::available().name, [](QWidget* p) { return new cr_pendientes(pending::available(), p); },
                 windows::Keeps::Nothing);
    for (const sowstate::Kind& k : sowstate::kinds())
        windows::add(k.name, [&k](QWidget* p) { return new cr_estadocerdas(k, p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("cr_estadoverracos"), [](QWidget* p) { return new cr_estadoverracos(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cr_muerteslechones"), [](QWidget* p) { return new cr_muerteslechones(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("cr_resumenLechigada"), [](QWidget* p) { return new cr_resumenLechigada(p); },
                 windows::Keeps::Nothing);
}

/*
 * Enters seven windows in the `windows` registry, each as a name with a function that builds the
 * window on the parent it is given.
 */
#include "lot_events_windows.h"

#include "windows.h"

#include "editapesos.h"
#include "intropesos.h"
#include "r_muertesa.h"
#include "registromuerteanimal.h"
#include "resumenpesolote.h"
#include "resumenpesos.h"
#include "trnsferiranimales.h"

void registerLotEventWindows()
{
    windows::add(QStringLiteral("IntroPesos"), [](QWidget* p) { return new IntroPesos(p); });
    windows::add(QStringLiteral("EditaPesos"), [](QWidget* p) { return new EditaPesos(p); });
    // ResumenPesos, ResumenPesoLote and r_muertesa are entered with Keeps::Nothing; the other four
    // leave that argument at its default.
    windows::add(QStringLiteral("ResumenPesos"), [](QWidget* p) { return new ResumenPesos(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("ResumenPesoLote"), [](QWidget* p) { return new ResumenPesoLote(p); },
                 windows::Keeps::Nothing);
    windows::add(QStringLiteral("registroMuerteAnimal"), [](QWidget* p) { return new registroMuerteAnimal(p); });
    windows::add(QStringLiteral("r_muertesa"), [](QWidget* p) { return new r_muertesa(p); }, windows::Keeps::Nothing);
    windows::add(QStringLiteral("trnsferiranimales"), [](QWidget* p) { return new trnsferiranimales(p); });
}

#include "Marvento.h"
#include "lots_windows.h"
#include "shell_windows.h"
#include "startup.h"
#include "supplies_windows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The main window never closes by itself; the program ends only through
    // the exit question or "Salir".
    app.setQuitOnLastWindowClosed(false);
    if (!startup::prepareFolders())
        return 1;
    registerShellWindows();
    registerLotWindows();
    registerSupplyWindows();
    Marvento w;
    w.load();
    return app.exec();
}

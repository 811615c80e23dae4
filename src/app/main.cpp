#include "Marvento.h"
#include "all_windows.h"
#include "desktop.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own words in Spanish, the calendars' names and the read-only look.
    desktop::install();
    // The main window never closes by itself; the program ends only through
    // the exit question or "Salir".
    app.setQuitOnLastWindowClosed(false);
    if (!startup::prepareFolders())
        return 1;
    registerAllWindows();
    Marvento w;
    w.load();
    return app.exec();
}

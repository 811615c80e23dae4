#include "datadir.h"
#include "handover.h"
#include "lots_windows.h"
#include "shell_windows.h"
#include "messages.h"
#include "paths.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList problems = datadir::prepareRoot(paths::root());
    if (!problems.isEmpty())
        msg::error(problems.join(u'\n'));
    setCamino(paths::defaultDataDirectory());
    registerShellWindows();
    registerLotWindows();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Ovindo Tirsal 2.0"));
    w.showMaximized();
    return app.exec();
}

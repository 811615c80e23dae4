#pragma once
// Every registered window opened as the user meets it: on a small farm that
// gives each window something to show, shown and loaded.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <memory>

#include "database.h"
#include "edits.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "keyboard.h"
#include "lotinputs.h"
#include "nurseryfarm.h"
#include "widths.h"
#include "windows.h"

namespace everywindow {

// Walks every table of every data file of the farm, the scratch file aside,
// files in the order of their paths and tables in the order of their names:
// `visit` gets the file opened for reading, its path within the data folder
// and the table's name. A file that cannot be opened is named in `out`.
inline void eachStoredTable(const FixtureFarm& farm, QStringList& out,
                            const std::function<void(QSqlDatabase&, const QString&, const QString&)>& visit)
{
    QDirIterator it(farm.dataDir(), {"*.mdb"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    const QString name = QStringLiteral("everywindow-stored");
    for (const QString& f : std::as_const(files)) {
        if (QFileInfo(f).fileName().compare("temp.mdb", Qt::CaseInsensitive) == 0)
            continue;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(f);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                out << f + ": not read";
            } else {
                QSqlQuery tables(db);
                tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
                QStringList names;
                while (tables.next())
                    names << tables.value(0).toString();
                for (const QString& t : std::as_const(names))
                    visit(db, QDir(farm.dataDir()).relativeFilePath(f), t);
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
}

// The small farm every window opens on: one active lot of three animals,
// handed over as the lot chooser does; sows nursing, one in gestation; a
// drug; a boar at work and a sow at rest; a supplier and a client; a
// feed, a tool and an employee; a feeding day of the lot; an inactive lot;
// a sale and a purchase posted.
inline void smallFarm(FixtureFarm& farm)
{
    nursery::nurseryFarm(farm);
    QFile::copy(farm.path("verracos.mdb"), farm.path("verracos") + "/3.7.mdb");
    farm.exec("actual.mdb", "INSERT INTO Verracos (Numero, Archivo, Activo, ciclo) VALUES ('3.7', '3.7.mdb', 1, 0)");
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) "
                            "VALUES ('30.1', '', '', '30.1.mdb', 1, 'Descanso')");
    QFile::copy(farm.path("cerdas.mdb"), farm.path("cerdas") + "/30.1.mdb");
    farm.exec("cerdas/30.1.mdb", "UPDATE configuracion SET numero = '30.1', estado = 'Descanso'");
    farm.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 100, 1000)");
    farm.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
    farm.addAnimal(5, "1", QDate(2024, 1, 9), 20, 50);
    farm.addAnimal(5, "2", QDate(2024, 1, 9), 21, 50);
    farm.addAnimal(5, "3", QDate(2024, 1, 9), 22, 50);
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (1, 'Maiz', 1.5, '100')");
    farm.exec("Inventario.mdb",
              "INSERT INTO Herramientas (Codigo, Nombre, ValorUnit, Cantidad) VALUES (3, 'Pala', '12.5', 2)");
    lotinputs::addEmployee(farm, 1000, 200);
    lotinputs::addNamedFeedDay(farm, 5, QDate(2024, 2, 1), 3, {{"Maiz", 10}});
    farm.addLot(6, QDate(2023, 5, 1), 0, false);
    farm.exec("contab.mdb", "INSERT INTO facturaser (numero, fecha, CLIENTE, Totalfactura, items, totalcosto, "
                            "formadepago, diascredito, fechavencimiento) VALUES (7, '2024-03-01', 'Granja Sur', 1500, "
                            "200, 1200.5, 'Credito', 30, '2024-03-31')");
    farm.exec("contab.mdb", "INSERT INTO compraser (NUMERO, fecha, cliente, totalfactura, items, totalcosto, "
                            "diascredito, formadepago, fechavencimiento) VALUES (7, '2024-03-01', 'Agro Sur', 116, 16, "
                            "100, 30, 'Credito', '2024-03-31')");
    Variables().Text1 = file;
    Variables().Text3 = " 5";
    Variables().Text4 = "3";
    Variables().Text5 = "09/01/2024";
}

// Whether the control is part of one that chooses what the window works on.
inline bool choosing(const Form& w, const QWidget* c)
{
    for (const QWidget* p = c; p && p != &w; p = p->parentWidget())
        if (p->property(keys::kChooser).toBool())
            return true;
    return false;
}

// The first box of the window the user types an entry into, in Tab order:
// a chooser's own box (a sow's number typed to pick her) is no entry, nor,
// alone, a box the window fills with what it proposes (a posting's date).
inline QLineEdit* firstTypingBox(Form& w)
{
    for (QWidget* s : keys::chain(&w)) {
        if (choosing(w, s) || s->property(edits::kPreset).toBool())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(s); e && !e->isReadOnly())
            return e;
        if (auto* c = qobject_cast<QComboBox*>(s); c && c->isEditable())
            return c->lineEdit();
    }
    return nullptr;
}

// A record editor that shows no record yet (edits::kNoEntry) gets the first
// entry of its list of names picked by keys, as the user would before typing.
inline void pickARecord(Form& w)
{
    if (!w.property(edits::kNoEntry).toBool())
        return;
    for (QWidget* s : keys::chain(&w)) {
        auto* c = qobject_cast<QComboBox*>(s);
        if (!c || !choosing(w, c) || c->count() == 0)
            continue;
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Down);
        QCoreApplication::processEvents();
        return;
    }
}

// A window opened by name and shown as the user sees it, on the screen
// given (at its top left corner) or the primary one; null when it ended
// while loading (nothing to work on this farm).
inline std::unique_ptr<Form> open(const QString& name, QScreen* screen = nullptr)
{
    // A list that shows its report at once: the preview is closed as the
    // user would, and the list is looked at after it.
    QTimer closePreview;
    QObject::connect(&closePreview, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible() && m->objectName() == QLatin1String("formPrint"))
            m->hide();
    });
    closePreview.start(20);
    std::unique_ptr<Form> w(windows::create(name));
    if (!w || w->ended())
        return nullptr;
    if (screen) {
        w->setScreen(screen);
        w->move(screen->availableGeometry().topLeft() + QPoint(0, widths::kTitleBar));
    }
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (w->ended() || !w->isVisible())
        return nullptr;
    return w;
}

}  // namespace everywindow

#pragma once
// What the tests of Escape's question share: the question, the farm they
// open the windows on, and every stored row read from the files.
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

#include "database.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "keyboard.h"
#include "messages.h"
#include "windows.h"

namespace discarding {

inline const QString kQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");

// Every row of every table of every data file (the scratch file aside).
inline QStringList contents(const FixtureFarm& farm)
{
    QStringList out;
    everywindow::eachStoredTable(farm, out, [&out](QSqlDatabase& db, const QString& file, const QString& t) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quote(t)));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            out << file + "/" + t + ": " + cells.join(u'|');
        }
    });
    return out;
}

// The small farm, with an entry in each record window: an employee by
// name, an insemination product and a bank transaction.
inline void recordFarm(FixtureFarm& farm)
{
    everywindow::smallFarm(farm);
    farm.exec("actual.mdb", "UPDATE Empleados SET Nombre = 'Juan', Codigo = 1");
    farm.exec("actual.mdb", "INSERT INTO semen (Numero, descripcion, existencia, costo) VALUES (1, 'Duroc', 5, 20)");
    farm.exec("contab.mdb", "INSERT INTO banco (descripcion, transaccion, valor, saldo, fecha, Numero, Anombre) "
                            "VALUES ('Venta', 'consignacion', 100, 100, '2024-03-01', '12', 'Granja Sur')");
}

// Whether the control is part of one that chooses what the window works on.
inline bool choosing(const Form& w, const QWidget* c)
{
    for (const QWidget* p = c; p && p != &w; p = p->parentWidget())
        if (p->property(keys::kChooser).toBool())
            return true;
    return false;
}

// Escape where the focus is, "Sí" ready for the question it asks.
inline void escapeAnsweringYes(msg::Script& script)
{
    script.clear();
    script.add(QVariant::fromValue(msg::Answer::Yes));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// A window that keeps nothing, just changed by the user: Escape closes it
// at once, without the question, and the files hold what they held before
// (`before`), read once the window and those kept loaded are gone.
inline void closesAtOnce(FixtureFarm& farm, std::unique_ptr<Form>& w, const QStringList& before,
                         msg::Script& script, const QString& what)
{
    script.clear();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == w.get() ? focus : w.get(), Qt::Key_Escape);
    QVERIFY2(!script.texts().contains(kQuestion), qPrintable(what + ": " + script.texts().join(u'|')));
    QVERIFY2(w->ended(), qPrintable(what + ": " + script.texts().join(u'|')));
    windows::unloadAll();
    w.reset();
    QCoreApplication::processEvents();
    QCOMPARE(contents(farm), before);
}

}  // namespace discarding

#pragma once
// What the tests of Escape's question share: the question, the farm they
// open the windows on, and every stored row read from the files.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <optional>

#include "database.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "keyboard.h"
#include "messages.h"
#include "windows.h"

namespace discarding {

inline const QString kQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");

// What each window keeps, as the tests know it, whatever the registry marks:
// the windows that store what is typed, ticked or picked in them (a
// posting, a record editor, a setting), by name...
inline const QStringList& storing()
{
    static const QStringList names{
        "ActivaLote", "AplicarGastos", "AutoNombres", "B_modificatrans", "BatAlim2", "C_Editar_Jaulas",
        "C_RegistraMuertesLechones", "C_Registrar_Verraco", "C_Registro_Cerda", "C_intro_monta", "Cont_pagoFactura",
        "DrogaxAnimal", "DrogaxLotes", "Edición_Alimentos", "EditDrogas", "EditaDrogas", "EditaGastos",
        "EditaJaulas", "EditaPesos", "EmpEdita", "Feed2", "Form1", "InicializaLote", "IntroPesos", "InvFisico",
        "ModificaLote", "NombresCerdos", "aplicarUnLoteGastos", "b_cheque", "b_consignacion",
        "c_alimentacionLechones", "c_drogaUnLechon", "c_drogalechones", "c_ingresacompra", "c_introdestete",
        "c_introparto", "c_modificaCerda", "c_modificaLechones", "c_modificaVerraco", "c_modificaalimentlcerda",
        "c_modificaalimentlechones", "c_modificadrogalechones", "c_modificasemen", "c_registraralimentcerda",
        "c_registraravarios", "c_transferirlechones", "c_transjaulas", "c_trasferiraparidera", "cont_comprarcerdos",
        "cont_editaclientes", "cont_factura", "cont_ingresapago", "cont_modificaproveedores", "formPrintSetup",
        "g_configuracion", "registroMuerteAnimal", "tabladeprecios", "trnsferiranimales"};
    return names;
}

// ...and those that keep nothing (a report, a listing, a chart, a preview,
// a calculator, a chooser of what to show or remove).
inline const QStringList& keepingNothing()
{
    static const QStringList names{
        "AnimDispo", "BalanceNutgraf", "BalanceNutri", "Borrar", "C_Elimina_Cerda", "C_desactiva_verraco",
        "Calendario", "Cr_cerdasgestacion", "GrafDispo", "LoteStatus", "LotesDispo", "LotesInactivos",
        "ProporcionNutrientes", "ResumenAnimal", "ResumenG", "ResumenPesoLote", "ResumenPesos", "SINFO",
        "SelectLote", "b_estadocuenta", "calcfechas", "cont_ctaxcobrar", "cont_listadoclientes",
        "cont_listadoproveedores", "cont_reimprimeentrada", "cont_reimprimefac", "cont_relacompra",
        "cont_relaventas", "conta_cuentasxpagar", "cr_cerdasdescanso", "cr_cerdaslactancia", "cr_estadoverracos",
        "cr_lechonesdispo", "cr_lechonessindescol", "cr_lechonessindescolar", "cr_lechonessinmarcar",
        "cr_muerteslechones", "cr_resumenLechigada", "cr_sincastrar", "cr_sinvermifugar", "eliminalote", "formPrint",
        "formPrinting", "r_alimentos", "r_invdrogas", "r_inventario", "r_listaempleados", "r_muertesa", "repair"};
    return names;
}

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

using everywindow::choosing;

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

// Whether the control is inside a month calendar (its month and year
// pickers only move it).
inline bool inCalendar(const QWidget* c, const QWidget* window)
{
    for (const QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

// The controls of the window the user can change, in the order the window
// made them: boxes typed into, check boxes, options, drop-downs, spin and
// date boxes.
inline QList<QWidget*> changeable(Form& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (c->window() != &w || !c->isVisibleTo(&w) || !c->isEnabled() || inCalendar(c, &w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            const QWidget* p = e->parentWidget();
            if (!e->isReadOnly() && !qobject_cast<const QComboBox*>(p) && !qobject_cast<const QAbstractSpinBox*>(p))
                out << c;
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
            if (!e->isReadOnly())
                out << c;
        } else if (auto* e = qobject_cast<QTextEdit*>(c)) {
            if (!e->isReadOnly())
                out << c;
        } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            out << c;
        } else if (auto* box = qobject_cast<QComboBox*>(c)) {
            if (box->isEditable() || box->count() > 0)
                out << c;
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
            if (!s->isReadOnly())
                out << c;
        }
    }
    return out;
}

// Changes a control by its keys, as the user would: "7" typed at the end of
// a box, Space on a check box or an option (Down on the option already
// chosen), Down on a drop-down (Up on its last entry), Up on a spin or date box.
inline void change(QWidget* c)
{
    c->setFocus();
    if (qobject_cast<QLineEdit*>(c)) {
        QTest::keyClick(c, Qt::Key_End);
        QTest::keyClicks(c, QStringLiteral("7"));
    } else if (qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c)) {
        QTest::keyClick(c, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(c, QStringLiteral("7"));
    } else if (auto* r = qobject_cast<QRadioButton*>(c)) {
        QTest::keyClick(c, r->isChecked() ? Qt::Key_Down : Qt::Key_Space);
    } else if (qobject_cast<QCheckBox*>(c)) {
        QTest::keyClick(c, Qt::Key_Space);
    } else if (auto* box = qobject_cast<QComboBox*>(c)) {
        if (box->isEditable()) {
            QTest::keyClick(box->lineEdit(), Qt::Key_End);
            QTest::keyClicks(box->lineEdit(), QStringLiteral("7"));
        } else {
            QTest::keyClick(c, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
        }
    } else if (qobject_cast<QAbstractSpinBox*>(c)) {
        QTest::keyClick(c, Qt::Key_Up);
    }
    QCoreApplication::processEvents();
}

inline QString describe(const QWidget* c)
{
    return QString::fromLatin1(c->metaObject()->className()) + " " + c->objectName();
}

// Closes, as the user would, the windows a change opens modally over the
// one under test (a report's preview).
class ModalCloser {
public:
    explicit ModalCloser(const QWidget* under)
    {
        QObject::connect(&timer_, &QTimer::timeout, [under] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m != under && m->isVisible() && qobject_cast<QDialog*>(m))
                m->hide();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// The controls the user can change in the window opened by name, as
// changeable lists them (described); none when the window has nothing to
// show on this farm.
inline std::optional<QStringList> controlsOf(const QString& name)
{
    std::unique_ptr<Form> w = everywindow::open(name);
    if (!w)
        return std::nullopt;
    QStringList controls;
    for (QWidget* c : changeable(*w))
        controls << describe(c);
    windows::unloadAll();
    return controls;
}

// The window opened afresh, its control controls[i] changed alone by its
// keys; a window the change opens over it is closed as the user would.
inline void openAndChange(const QString& name, const QStringList& controls, int i, std::unique_ptr<Form>& w)
{
    w = everywindow::open(name);
    QVERIFY2(w, qPrintable(name + ", " + controls.at(i)));
    const QList<QWidget*> now = changeable(*w);
    QCOMPARE(now.size(), controls.size());
    QWidget* c = now.at(i);
    QCOMPARE(describe(c), controls.at(i));
    ModalCloser closer(w.get());
    change(c);
}

}  // namespace discarding

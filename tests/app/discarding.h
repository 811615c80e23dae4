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

}  // namespace discarding

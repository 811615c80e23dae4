// What the client and supplier editors add to the partner functions: the
// states and what they enable, the row written when the window leaves it,
// the checks that keep a bad value out by every way out, the deletion guard's
// message, and the supplier editor kept loaded between the showings of a
// purchase window.
#include <QTest>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "Marvento.h"
#include "controls.h"
#include "accounts_windows.h"
#include "escogefecha.h"
#include "fixture.h"
#include "handover.h"
#include "lotinputs.h"
#include "messages.h"
#include "modal.h"
#include "partnereditor.h"
#include "partners.h"
#include "straightclick.h"
#include "windows.h"

using namespace controls;

namespace {

// The box loses the focus to another control of the window.
void leave(QWidget& w, const QString& box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(child<QWidget>(w, box), &out);
    QCoreApplication::processEvents();
}

const QStringList kBoxes{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};

// The enabling of a state, as the window's table gives it.
void checkState(QWidget& w, PartnerEditor::State s)
{
    using S = PartnerEditor::State;
    QCOMPARE(static_cast<PartnerEditor&>(w).state(), s);
    for (const QString& b : kBoxes)
        QVERIFY2(enabled(w, b) == (s != S::Idle), qPrintable(b));
    QCOMPARE(enabled(w, "Combo1"), s != S::New);
    QCOMPARE(enabled(w, "Command3"), s != S::New);
    QCOMPARE(enabled(w, "Command2"), s != S::New);
    QCOMPARE(enabled(w, "Command1"), s != S::New);
    QCOMPARE(enabled(w, "Command4"), s == S::New);
    QVERIFY(enabled(w, "Command5"));
}

QVariant field(FixtureFarm& f, const QString& table, const QString& field, const QString& name)
{
    return f.value("actual.mdb", QStringLiteral("SELECT \"%1\" FROM %2 WHERE Nombre = ?").arg(field, table), {name});
}

int rows(FixtureFarm& f, const QString& table)
{
    return f.value("actual.mdb", QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

void seed(FixtureFarm& f, const QString& table)
{
    const QString accum = table == QLatin1String("clientes") ? "Acumventas" : "Acumcompras";
    f.exec("actual.mdb",
           QStringLiteral("INSERT INTO %1 (Nombre, Telefono, Ultimaventa, saldo, %2) VALUES "
                          "('Ana', '111', '2024-02-10', 50, 300), (' Beto ', '222', NULL, 0, 0), ('Ana', '333', NULL, 1, 1)")
               .arg(table, accum));
}

std::unique_ptr<PartnerEditor> editor(const QString& table)
{
    if (table == QLatin1String("clientes"))
        return std::make_unique<cont_editaclientes>();
    return std::make_unique<cont_modificaproveedores>();
}


// A purchase window as far as the supplier editor is concerned: its button
// shows the editor and then reads the suppliers' names into its own list.
class StandInPurchase : public Form {
public:
    using Form::Form;
    void supplierButton()
    {
        openModal(supplierEditor(this));
        list = partners::names(Camino(), partners::suppliers());
    }
    QStringList list;
};

}  // namespace

class TstPartnerWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAccountWindows(); }

    // Their menu entries and toolbar buttons become usable.
    void registered()
    {
        FixtureFarm f;
        Marvento main;
        main.refreshEntries();
        for (const char* action : {"mcilesc", "modifcacgprov", "relaclientes", "relaproveedor", "G", "H"}) {
            QAction* a = main.findChild<QAction*>(QString::fromLatin1(action));
            QVERIFY2(a && a->isEnabled(), action);
        }
    }

    // Each window's own words, and its opening: the names in table order,
    // nothing picked, only the list and the buttons but "Actualiza" usable.
    void opening_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("words");  // name, caption, frames, labels and tooltips that differ
        QTest::newRow("clients") << "clientes"
                                 << QStringList{"cont_editaclientes",
                                                "Modificar / Agregar archivo de Clientes",
                                                "Cliente:",
                                                "Escoger cliente de la lista",
                                                "Escoja el nombre del cliente a modificar de la lista",
                                                "Datos del cliente:",
                                                "Ultima venta:",
                                                "Saldo:",
                                                "Acumulado de ventas:",
                                                "Entre el nombre del cliente (Este dato se usa para identificarlo de los otros)",
                                                "Acumulado de las compras que este este cliente le ha hecho",
                                                "Borrar un cliente"};
        QTest::newRow("suppliers") << "proveedores"
                                   << QStringList{"cont_modificaproveedores",
                                                  "Agregar / Modificar archivo de Proveedores",
                                                  "Proveedor:",
                                                  "",
                                                  "Escoja el nombre del proveedor a modificar",
                                                  "Datos del proveedor:",
                                                  "Ultima compra:",
                                                  "Saldo por pagar:",
                                                  "Acumulado de compras:",
                                                  "Entre el nombre del proveedor",
                                                  "Edite el acumulado de compras efectuadas a este proveedor",
                                                  "Borrar el proveedor seleccionado"};
    }
    void opening()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, words);
        FixtureFarm f;
        seed(f, table);
        auto w = editor(table);
        const QStringList shown{w->objectName(),
                                w->windowTitle(),
                                child<QGroupBox>(*w, "Frame1")->title(),
                                child<QGroupBox>(*w, "Frame1")->toolTip(),
                                child<QComboBox>(*w, "Combo1")->toolTip(),
                                child<QGroupBox>(*w, "Frame2")->title(),
                                child<QLabel>(*w, "lblText8")->text(),
                                child<QLabel>(*w, "lblText1")->text(),
                                child<QLabel>(*w, "lblText9")->text(),
                                child<QWidget>(*w, "Text3")->toolTip(),
                                child<QLabel>(*w, "lblText9")->toolTip(),
                                child<QWidget>(*w, "Command2")->toolTip()};
        QCOMPARE(shown, words);
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(entries(*w), (QStringList{"Ana", " Beto ", "Ana"}));
        QCOMPARE(child<QComboBox>(*w, "Combo1")->currentIndex(), -1);
        QVERIFY(!child<QComboBox>(*w, "Combo1")->isEditable());
        checkState(*w, PartnerEditor::State::Idle);
        // The tab order of the boxes and buttons.
        QStringList order;
        QWidget* at = child<QWidget>(*w, "Combo1");
        for (int i = 0; i < 14; ++i, at = at->nextInFocusChain()) {
            while (at->focusPolicy() == Qt::NoFocus || at->objectName().startsWith("qt_"))
                at = at->nextInFocusChain();
            order << at->objectName();
        }
        QCOMPARE(order, (QStringList{"Combo1", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text1", "Text9",
                                     "Text2", "Command3", "Command2", "Command4", "Command1"}));
    }

    // A client added, edited and deleted through the window.
    void clientAddedEditedDeleted()
    {
        FixtureFarm f;
        msg::Script s;
        cont_editaclientes w;
        QVERIFY(entries(w).isEmpty());
        click(w, "Command3");
        checkState(w, PartnerEditor::State::New);
        type(w, "Text3", "Carnes del Sur");
        type(w, "Text4", "900.1");
        type(w, "Text8", "14/3/2024");
        type(w, "Text1", "0");
        type(w, "Text9", "0");
        type(w, "Text2", "dos líneas\nde comentario");
        click(w, "Command4");
        checkState(w, PartnerEditor::State::Idle);
        QCOMPARE(entries(w), QStringList{"Carnes del Sur"});
        QCOMPARE(field(f, "clientes", "Ultimaventa", "Carnes del Sur").toString(), QString("2024-03-14"));
        QCOMPARE(field(f, "clientes", "Comentarios", "Carnes del Sur").toString(), QString("dos líneas\nde comentario"));

        pick(w, 0);
        checkState(w, PartnerEditor::State::Picked);
        QCOMPARE(text(w, "Text8"), QString("14/03/2024"));
        QCOMPARE(text(w, "Text4"), QString("900.1"));
        type(w, "Text7", "604 555");
        type(w, "Text1", "75.5");
        QCOMPARE(field(f, "clientes", "Telefono", "Carnes del Sur").toString(), QString());  // not before leaving the row
        pick(w, 0);
        QCOMPARE(field(f, "clientes", "Telefono", "Carnes del Sur").toString(), QString("604 555"));
        QCOMPARE(field(f, "clientes", "saldo", "Carnes del Sur").toDouble(), 75.5);

        click(w, "Command2");
        checkState(w, PartnerEditor::State::Idle);
        QVERIFY(entries(w).isEmpty());
        QCOMPARE(rows(f, "clientes"), 0);
        QVERIFY(s.texts().isEmpty());
    }

    // "Borrar" is refused while a receivable shows a negative balance (the
    // window stays on the row), allowed once it is 0 or empty; with nothing
    // picked it deletes nothing.
    void deletionGuard()
    {
        FixtureFarm f;
        seed(f, "clientes");
        f.exec("contab.mdb", "INSERT INTO ctasxcobrar (numero, cliente, saldo) VALUES (1, 'Beto', -20), (2, ' Ana', NULL)");
        msg::Script s;
        cont_editaclientes w;
        click(w, "Command2");
        QCOMPARE(rows(f, "clientes"), 3);
        pick(w, " Beto ");
        type(w, "Text5", "Finca nueva");
        click(w, "Command2");
        QCOMPARE(s.texts(), QStringList{"Lo siento, este cliente tiene cuentas pendientes por pagar"});
        checkState(w, PartnerEditor::State::Picked);
        QCOMPARE(text(w, "Text5"), QString("Finca nueva"));
        QCOMPARE(rows(f, "clientes"), 3);

        f.exec("contab.mdb", "UPDATE ctasxcobrar SET saldo = 0 WHERE numero = 1");
        click(w, "Command2");
        QCOMPARE(entries(w), (QStringList{"Ana", "Ana"}));
        checkState(w, PartnerEditor::State::Idle);
        pick(w, 0);
        click(w, "Command2");  // the empty balance does not keep the first Ana
        QCOMPARE(entries(w), QStringList{"Ana"});
        QCOMPARE(f.value("actual.mdb", "SELECT Telefono FROM clientes").toString(), QString("333"));
        QCOMPARE(s.texts().size(), 1);
    }

    // The supplier's payables work the same, under the hourglass.
    void supplierDeletionGuard()
    {
        FixtureFarm f;
        seed(f, "proveedores");
        f.exec("contab.mdb", "INSERT INTO ctasxpagar (numero, proveedor, saldo) VALUES (1, 'Ana', 10)");
        msg::Script s;
        cont_modificaproveedores w;
        pick(w, 0);
        click(w, "Command2");
        QCOMPARE(s.texts(), QStringList{"Lo siento, este proveedor tiene cuentas pendientes por pagar"});
        QCOMPARE(rows(f, "proveedores"), 3);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A box that its field cannot keep is never written, whatever way leaves
    // the row: a pick, "Nuevo" and the refill refuse with the box's message
    // (the client's amount starts again from 0); unloading takes back the
    // stored value and writes the rest.
    void badValuesNeverStored_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");  // the box after the refusal
        const QStringList ways{"pick", "Nuevo", "refill", "unload"};
        for (const QString& way : ways) {
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(way + ": " + what));
            };
            // A client's amount box shows the stored amount back.
            row("client amount") << "clientes" << "Text1" << "mucho" << "saldo" << QVariant(50.0) << "Valor Invalido"
                                 << "50";
            row("client emptied amount") << "clientes" << "Text9" << "" << "Acumventas" << QVariant(300.0)
                                         << "Valor Invalido" << "300";
            row("supplier amount") << "proveedores" << "Text9" << "12x" << "Acumcompras" << QVariant(300.0)
                                   << "Valor Invalido" << "12x";
            row("client date") << "clientes" << "Text8" << "30/02/2024" << "Ultimaventa" << QVariant("2024-02-10")
                               << "Fecha Invalida" << "30/02/2024";
            row("supplier date") << "proveedores" << "Text8" << "pronto" << "Ultimaventa" << QVariant("2024-02-10")
                                 << "Fecha Invalida" << "pronto";
            row("emptied name") << "proveedores" << "Text3" << "  " << "Nombre" << QVariant("Ana")
                                << "Entre el nombre del proveedor" << "  ";
        }
    }
    void badValuesNeverStored()
    {
        QFETCH(QString, table);
        QFETCH(QString, box);
        QFETCH(QString, bad);
        QFETCH(QString, fieldName);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        QFETCH(QString, after);
        const QString way = QString::fromLatin1(QTest::currentDataTag()).section(':', 0, 0);
        FixtureFarm f;
        seed(f, table);
        const auto firstRow = [&](const QString& fld) {
            return f.value("actual.mdb", QStringLiteral("SELECT \"%1\" FROM %2 WHERE rowid = 1").arg(fld, table));
        };
        msg::Script s;
        auto w = editor(table);
        pick(*w, 0);
        type(*w, "Text5", "Calle 8");  // a good edit beside the bad one
        type(*w, box, bad);
        if (way == "unload") {
            w.reset();
            QVERIFY(s.texts().isEmpty());
            QCOMPARE(firstRow(fieldName), stored);
            QCOMPARE(firstRow("Direccion").toString(), QString("Calle 8"));
            return;
        }
        if (way == "pick")
            pick(*w, 1);
        else if (way == "Nuevo")
            click(*w, "Command3");
        else
            w->refrescacombo();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(text(*w, box), after);
        checkState(*w, PartnerEditor::State::Picked);
        QCOMPARE(child<QComboBox>(*w, "Combo1")->currentIndex(), 0);
        QCOMPARE(firstRow(fieldName), stored);
        QVERIFY(firstRow("Direccion").isNull());
        // Once mended, the row is left and both edits are written.
        type(*w, box, box == "Text3" ? "Ana María" : box == "Text8" ? "01/03/2024" : "1500");
        pick(*w, 1);
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(firstRow("Direccion").toString(), QString("Calle 8"));
        QCOMPARE(firstRow(fieldName),
                 box == "Text3" ? QVariant("Ana María") : box == "Text8" ? QVariant("2024-03-01") : QVariant(1500.0));
    }

    // A row holding an amount no farm can have (put in outside the program)
    // is never written. Its name typed over by keys, "Salir" and the pick of
    // another partner from the list are refused with a message that names
    // the figure, its partner and the figure as stored; the window stays on
    // the row, the focus in the figure's box, and the file keeps what it
    // held, also once Escape, "Sí" and the unloading have ended the window.
    void storedFigurePastItsBound_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");  // as SQL puts it in
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("way");
        const QString tail = " no es un valor válido; no se registró nada.";
        for (const char* way : {"Salir", "pick"}) {
            QTest::addRow("client's balance 1e308, %s", way)
                << "clientes" << "saldo" << "1e308" << "Text1" << "El saldo de Ana guardado (1e+308)" + tail << way;
            QTest::addRow("client's sales to date inf, %s", way)
                << "clientes" << "Acumventas" << "'inf'" << "Text9"
                << "El acumulado de ventas de Ana guardado (inf)" + tail << way;
            QTest::addRow("supplier's balance 1e309, %s", way)
                << "proveedores" << "saldo" << "'1e309'" << "Text1" << "El saldo de Ana guardado (inf)" + tail << way;
            QTest::addRow("supplier's purchases to date nan, %s", way)
                << "proveedores" << "Acumcompras" << "'nan'" << "Text9"
                << "El acumulado de compras de Ana guardado (nan)" + tail << way;
        }
    }
    void storedFigurePastItsBound()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(QString, way);
        FixtureFarm f;
        seed(f, table);
        f.exec("actual.mdb", QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rowid = 1").arg(table, field, stored));
        const QString accum = table == "clientes" ? "Acumventas" : "Acumcompras";
        const auto rows = [&] {
            return f.value("actual.mdb", QStringLiteral("SELECT group_concat(quote(Nombre) || '|' || quote(saldo) || '|' "
                                                        "|| quote(%1) || '|' || quote(Telefono), ';') FROM %2")
                                             .arg(accum, table))
                .toString();
        };
        const QString before = rows();
        msg::Script s;
        auto w = editor(table);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* list = child<QComboBox>(*w, "Combo1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 0);
        auto* name = child<QLineEdit>(*w, "Text3");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, " Sur");
        if (way == "Salir") {
            auto* salir = child<QPushButton>(*w, "Command1");
            salir->setFocus();
            QTest::keyClick(salir, Qt::Key_Space);
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        }
        QCOMPARE(rows(), before);
        QCOMPARE(s.texts(), QStringList{message});
        QVERIFY(!w->ended());
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(name->text(), QString("Ana Sur"));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, box));
        // Escape, "Sí": the name typed is thrown away and the window ends.
        s.clear();
        s.add(QVariant::fromValue(msg::Answer::Yes));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(s.texts(), QStringList{"Hay datos sin registrar. ¿Desea descartarlos?"});
        QVERIFY(w->ended());
        w.reset();
        QCOMPARE(rows(), before);
    }

    // A row holding an amount no farm can have, refused on "Salir" naming
    // it, is stored once the figure is typed anew: the figure retyped in its
    // box, "Salir" writes the row with it and the name typed, and closes.
    void storedFigurePastItsBoundRetyped()
    {
        const QString tail = " no es un valor válido; no se registró nada.";
        const struct {
            const char *table, *field, *stored, *box;
            QString message;
        } cases[] = {
            {"clientes", "saldo", "1e308", "Text1", "El saldo de Ana guardado (1e+308)" + tail},
            {"clientes", "Acumventas", "'inf'", "Text9", "El acumulado de ventas de Ana guardado (inf)" + tail},
            {"proveedores", "Acumcompras", "'1e309'", "Text9", "El acumulado de compras de Ana guardado (inf)" + tail},
        };
        for (const auto& c : cases) {
            FixtureFarm f;
            seed(f, c.table);
            f.exec("actual.mdb",
                   QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rowid = 1").arg(c.table, c.field, c.stored));
            msg::Script s;
            auto w = editor(c.table);
            pick(*w, 0);
            type(*w, "Text3", "Ana Sur");
            leave(*w, "Text3");
            click(*w, "Command1");
            QCOMPARE(s.texts(), QStringList{c.message});
            QVERIFY2(!w->ended(), c.field);

            type(*w, c.box, "1,250.5");
            leave(*w, c.box);
            click(*w, "Command1");
            QCOMPARE(s.texts(), QStringList{c.message});
            QVERIFY2(w->ended(), c.field);
            w.reset();
            const auto row = f.open("actual.mdb")->firstRow(
                QStringLiteral("SELECT Nombre, \"%1\" FROM %2 WHERE rowid = 1").arg(c.field, c.table));
            QCOMPARE(row->value(0).toString(), QString("Ana Sur"));
            QCOMPARE(row->value(1), QVariant(1250.5));
        }
    }

    // A new row: without a name it is refused and stays new; a name that
    // another row has is stored; nothing typed stores nothing.
    void newRows()
    {
        FixtureFarm f;
        seed(f, "proveedores");
        msg::Script s;
        cont_modificaproveedores w;
        click(w, "Command3");
        click(w, "Command4");  // untouched
        checkState(w, PartnerEditor::State::Idle);
        QCOMPARE(rows(f, "proveedores"), 3);
        QVERIFY(s.texts().isEmpty());

        click(w, "Command3");
        type(w, "Text7", "444");
        type(w, "Text3", "   ");
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList{"Entre el nombre del proveedor"});
        checkState(w, PartnerEditor::State::New);
        QCOMPARE(rows(f, "proveedores"), 3);

        type(w, "Text3", "Ana");  // as the first row
        click(w, "Command4");
        QCOMPARE(rows(f, "proveedores"), 4);
        QCOMPARE(entries(w), (QStringList{"Ana", " Beto ", "Ana", "Ana"}));
        pick(w, 3);  // reaches the first Ana
        QCOMPARE(text(w, "Text7"), QString("111"));
        QCOMPARE(f.value("actual.mdb", "SELECT Telefono FROM proveedores WHERE rowid = 4").toString(), QString("444"));
        // The client's empty amounts are refused on a new row too and start
        // from 0; a refused typed amount keeps its text, so the row is
        // refused again on saving, never stored with a figure nobody typed.
        cont_editaclientes c;
        click(c, "Command3");
        type(c, "Text3", "Nuevo cliente");
        click(c, "Command4");
        QCOMPARE(s.texts().last(), QString("Valor Invalido"));
        QCOMPARE(text(c, "Text1"), QString("0"));
        type(c, "Text1", "1e20");
        leave(c, "Text1");
        QCOMPARE(s.texts().last(), QString("Valor Invalido"));
        QCOMPARE(text(c, "Text1"), QString("1e20"));
        const qsizetype shown = s.texts().size();
        click(c, "Command4");
        QCOMPARE(s.texts().size(), shown + 1);
        QCOMPARE(text(c, "Text1"), QString("1e20"));
        checkState(c, PartnerEditor::State::New);
        QCOMPARE(rows(f, "clientes"), 0);
        type(c, "Text1", "250");
        click(c, "Command4");
        QCOMPARE(text(c, "Text9"), QString("0"));
        QCOMPARE(rows(f, "clientes"), 0);
        click(c, "Command4");
        QCOMPARE(entries(c), QStringList{"Nuevo cliente"});
        QCOMPARE(field(f, "clientes", "saldo", "Nuevo cliente"), QVariant(250.0));
        QCOMPARE(field(f, "clientes", "Acumventas", "Nuevo cliente"), QVariant(0.0));
    }

    // A client's amount box that refuses what was typed ("1.000,50", the
    // Spanish way to type 1000.50) shows the stored amount back, and
    // leaving writes no figure the user did not type: the stored one stays.
    void refusedAmountShowsStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("way");
        for (const char* way : {"Salir", "pick", "unload"}) {
            QTest::addRow("balance, %s", way) << "Text1" << "saldo" << way;
            QTest::addRow("accumulated sales, %s", way) << "Text9" << "Acumventas" << way;
        }
    }
    void refusedAmountShowsStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, fieldName);
        QFETCH(QString, way);
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO clientes (Nombre, saldo, Acumventas) VALUES ('Ana', 1000, 1000), ('Beto', 0, 0)");
        msg::Script s;
        auto w = editor("clientes");
        pick(*w, 0);
        type(*w, box, "1.000,50");
        leave(*w, box);
        QCOMPARE(s.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(text(*w, box), QString("1000"));
        // Left as it stands now, it is not typed into: no second refusal.
        leave(*w, box);
        QCOMPARE(s.texts().size(), 1);
        if (way == "Salir")
            click(*w, "Command1");
        else if (way == "pick")
            pick(*w, 1);
        w.reset();
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(field(f, "clientes", fieldName, "Ana"), QVariant(1000.0));
    }

    // An amount typed with grouping is stored as the number it reads as.
    void groupedAmount()
    {
        FixtureFarm f;
        seed(f, "clientes");
        msg::Script s;
        cont_editaclientes w;
        pick(w, 0);
        type(w, "Text1", "1,200");
        type(w, "Text9", "12,345.678");
        leave(w, "Text1");
        pick(w, 1);
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(field(f, "clientes", "saldo", "Ana"), QVariant(1200.0));
        QCOMPARE(field(f, "clientes", "Acumventas", "Ana"), QVariant(12345.678));
    }

    // A button that leaves the row clicked straight from a checked box: the
    // box's check runs first, once; what it refuses or puts back leaves the
    // file as it was and the window on the row, the focus in the box; a
    // good text is written.
    void clickedStraightFromABox_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("newRow");  // a new row, named, or the first partner picked
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("written");  // the field written with the text, or none
        QTest::newRow("client amount, Salir")
            << "clientes" << false << "Text1" << "mucho" << "Command1" << QStringList{"Valor Invalido"} << "50" << "";
        QTest::newRow("client date, Nuevo") << "clientes" << false << "Text8" << "30/02/2024" << "Command3"
                                            << QStringList{"Fecha Invalida"} << "30/02/2024" << "";
        QTest::newRow("supplier amount of a new row, Actualiza") << "proveedores" << true << "Text9" << "12x"
                                                                 << "Command4" << QStringList{"Valor Invalido"}
                                                                 << "12x" << "";
        QTest::newRow("client amount emptied on a new row, Actualiza")
            << "clientes" << true << "Text1" << "" << "Command4" << QStringList{"Valor Invalido"} << "0" << "";
        QTest::newRow("client amount, Nuevo, good")
            << "clientes" << false << "Text1" << "1,200" << "Command3" << QStringList() << "" << "saldo";
        QTest::newRow("supplier amount of a new row, Actualiza, good")
            << "proveedores" << true << "Text9" << "12" << "Command4" << QStringList() << "" << "Acumcompras";
    }
    void clickedStraightFromABox()
    {
        QFETCH(QString, table);
        QFETCH(bool, newRow);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, written);
        FixtureFarm f;
        seed(f, table);
        msg::Script s;
        auto w = editor(table);
        QVERIFY(straight::showActive(*w));
        if (newRow) {
            click(*w, "Command3");
            type(*w, "Text3", "Semillas Andinas");
        } else {
            pick(*w, 0);
        }
        const QString before = lotinputs::dump(f.path("actual.mdb"));
        auto* edited = child<QLineEdit>(*w, box);
        straight::clickFrom(edited, typed, child<QPushButton>(*w, button));
        QTEST(s.texts(), "told");
        if (written.isEmpty()) {
            QTEST(edited->text(), "after");
            QCOMPARE(w->state(), newRow ? PartnerEditor::State::New : PartnerEditor::State::Picked);
            QCOMPARE(QApplication::focusWidget(), edited);
            QVERIFY(!w->ended());
            QCOMPARE(lotinputs::dump(f.path("actual.mdb")), before);
        } else {
            const QString name = newRow ? "Semillas Andinas" : "Ana";
            QCOMPARE(field(f, table, written, name), QVariant(newRow ? 12.0 : 1200.0));
        }
    }

    // The checks as a box loses the focus to another control; none when the
    // focus goes to another window.
    void focusChecks()
    {
        FixtureFarm f;
        seed(f, "clientes");
        seed(f, "proveedores");
        msg::Script s;
        cont_editaclientes c;
        cont_modificaproveedores p;
        pick(c, 0);
        pick(p, 0);
        type(c, "Text1", "");
        leave(c, "Text1");
        QCOMPARE(s.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(text(c, "Text1"), QString("50"));
        type(p, "Text1", "");
        leave(p, "Text1");
        QCOMPARE(s.texts().size(), 1);
        type(p, "Text9", "diez");
        leave(p, "Text9");
        QCOMPARE(s.texts().last(), QString("Valor Invalido"));
        QCOMPARE(text(p, "Text9"), QString("diez"));
        type(c, "Text8", "31/04/2024");
        leave(c, "Text8", Qt::ActiveWindowFocusReason);
        QCOMPARE(s.texts().size(), 2);
        leave(c, "Text8");
        QCOMPARE(s.texts().last(), QString("Fecha Invalida"));
        QCOMPARE(text(c, "Text8"), QString("31/04/2024"));
        type(c, "Text8", "");
        leave(c, "Text8");
        QCOMPARE(s.texts().size(), 3);
    }

    // The date button works in every state; a date picked with no row current
    // only shows in the box.
    void datePicker()
    {
        FixtureFarm f;
        seed(f, "clientes");
        cont_editaclientes w;
        auto* picker = child<EscogeFecha>(w, "Command5");
        picker->open();
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 3, 15));  // today
        picker->pick(QDate(2024, 1, 9));
        QCOMPARE(text(w, "Text8"), QString("09/01/2024"));
        click(w, "Command3");
        click(w, "Command4");
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM clientes WHERE Ultimaventa = '2024-01-09'").toInt(), 0);
        pick(w, 0);
        picker->open();
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 2, 10));  // the box's date
        picker->pick(QDate(2024, 3, 1));
        w.refrescacombo();
        QCOMPARE(field(f, "clientes", "Ultimaventa", "Ana").toString(), QString("2024-03-01"));
    }

    // A purchase window shows the supplier editor twice: the editor keeps its
    // state, and the supplier it added is in the purchase window's list. The
    // menu then shows the same instance and unloads it, which writes the
    // change typed for the picked supplier.
    void keptForPurchases()
    {
        FixtureFarm f;
        seed(f, "proveedores");
        msg::Script s;
        Marvento main;
        main.refreshEntries();
        auto* purchase = new StandInPurchase(&main);
        Form* first = nullptr;
        onNextModal([&](QWidget* w) {
            first = static_cast<Form*>(w);
            click(*w, "Command3");
            type(*w, "Text3", "Semillas Andinas");
            click(*w, "Command4");
            pick(*w, " Beto ");
            type(*w, "Text7", "999");
            click(*w, "Command1");
        });
        purchase->supplierButton();
        QVERIFY(first);
        QCOMPARE(first->objectName(), QString("cont_modificaproveedores"));
        QCOMPARE(purchase->list, (QStringList{"Ana", " Beto ", "Ana", "Semillas Andinas"}));
        QCOMPARE(field(f, "proveedores", "Telefono", " Beto ").toString(), QString("222"));  // hiding writes nothing

        bool sameState = false;
        onNextModal([&](QWidget* w) {
            sameState = w == first && static_cast<PartnerEditor*>(w)->state() == PartnerEditor::State::Picked &&
                        text(*w, "Text7") == "999" && child<QComboBox>(*w, "Combo1")->currentText() == " Beto ";
            click(*w, "Command1");
        });
        purchase->supplierButton();
        QVERIFY(sameState);
        delete purchase;
        QVERIFY(windows::isLoaded("cont_modificaproveedores"));

        bool menuShowsIt = false;
        onNextModal([&](QWidget* w) {
            menuShowsIt = w == first;
            click(*w, "Command1");
        });
        QAction* entry = main.findChild<QAction*>("modifcacgprov");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(menuShowsIt);
        QVERIFY(!windows::isLoaded("cont_modificaproveedores"));
        QCOMPARE(field(f, "proveedores", "Telefono", " Beto ").toString(), QString("999"));

        // The toolbar's button, and the client editor's, load a fresh window each time.
        onNextModal([&](QWidget* w) {
            menuShowsIt = w != first && static_cast<PartnerEditor*>(w)->state() == PartnerEditor::State::Idle;
            click(*w, "Command1");
        });
        main.buttonClick("G");
        QVERIFY(menuShowsIt);
        QString opened;
        onNextModal([&](QWidget* w) {
            opened = w->objectName();
            click(*w, "Command1");
        });
        main.buttonClick("H");
        QCOMPARE(opened, QString("cont_editaclientes"));
        QVERIFY(!windows::isLoaded("cont_editaclientes"));
        QVERIFY(s.texts().isEmpty());
    }

    // The program's end unloads the editor a purchase window left loaded,
    // and so writes its pending row.
    void programEndWritesPending()
    {
        FixtureFarm f;
        seed(f, "proveedores");
        Marvento main;
        int endings = 0;
        main.setEnder([&endings] { ++endings; });
        auto& w = supplierEditor(&main);
        pick(w, 0);
        type(w, "Text5", "Zona franca");
        main.findChild<QAction*>("sei")->trigger();
        QCOMPARE(endings, 1);
        QVERIFY(!windows::isLoaded("cont_modificaproveedores"));
        QCOMPARE(field(f, "proveedores", "Direccion", "Ana").toString(), QString("Zona franca"));
    }
};

QTEST_MAIN(TstPartnerWindows)
#include "tst_partner_windows.moc"

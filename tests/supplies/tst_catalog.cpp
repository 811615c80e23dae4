// The catalogue functions: the code counter, finding a row by name, how box
// texts are kept, the checks of a drug, a tool and an employee, and the
// figures no catalogue row is written with.
#include <QTest>

#include <functional>

#include "catalog.h"
#include "failure.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "lotinputs.h"

using namespace supplies;

namespace {

const Catalogue& byCounter(const QString& counter)
{
    // The list holds pointers to the catalogues the four functions return, so callers get the very
    // objects the program works with and not copies.
    for (const Catalogue* c : {&feeds(), &drugs(), &tools(), &employees()})
        if (c->counter == counter)
            return *c;
    // qFatal ends the program, which is why no return follows: a mistyped counter in a test table
    // stops the run at once.
    qFatal("no catalogue for %s", qPrintable(counter));
}

QVariant counterValue(FixtureFarm& f, const QString& counter)
{
    // A column name cannot be bound as a parameter, so it is put into the statement, in double
    // quotes.
    return f.value("actual.mdb", QStringLiteral("SELECT \"%1\" FROM Ultimo").arg(counter));
}

// The three samples pass their checks as they stand. The check tests replace one field at a time,
// so a refusal can come only from that field.
Texts goodDrug()
{
    return {{"Nombre", "Ivermectina"}, {"Unidad", "ml"}, {"Precio", "1200"}, {"Existencia", "30"}};
}
Texts goodTool()
{
    return {{"Nombre", "Pala"}, {"Cantidad", "2"}, {"ValorUnit", "15000"}, {"ExistenciaMin", "1"}};
}
Texts goodEmployee()
{
    // Two fields hold something other than their names say: "apellido" is a date, day first, and
    // "Horasmensual" is the number of days worked in a month.
    return {{"Nombre", "Ana Ruiz"}, {"apellido", "01/02/2023"}, {"SalarioMensual", "900000"}, {"Horasmensual", "26"}};
}

}  // namespace

// The tests call the catalogue functions directly, without windows, and those that touch files use
// a FixtureFarm of their own, so no rows carry over from one test to the next. Three layers are
// covered: storedValue turns a box's text into a value, the check functions return the refusal a
// window shows, and insertRow and updateRow refuse bad rows themselves by throwing Failure.
class TstCatalog : public QObject {
    Q_OBJECT
private slots:
    // Each catalogue's counter: its last code plus one, stored at once, the
    // other counters untouched; an empty counter gives 1.
    void counter_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<long long>("first");
        for (const char* c : {"alimento", "droga", "inventario", "empleado"}) {
            QTest::addRow("%s from 7", c) << QString(c) << QVariant(7) << 8LL;
            // An empty QVariant is stored as NULL, which has to count as 0 for the first code to
            // be 1.
            QTest::addRow("%s empty", c) << QString(c) << QVariant() << 1LL;
        }
        // A counter kept as text with blanks around it is still read as a number: " 12 " gives 13.
        QTest::newRow("text counter") << "droga" << QVariant(" 12 ") << 13LL;
    }
    void counter()
    {
        QFETCH(QString, counter);
        QFETCH(QVariant, stored);
        QFETCH(long long, first);
        FixtureFarm f;
        // The other columns get known values first, so that a change to the wrong counter shows.
        // The next statement then sets the counter under test.
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 40, semen = 3, alimento = 5, droga = 5, "
                             "inventario = 5, empleado = 5");
        f.exec("actual.mdb", QStringLiteral("UPDATE Ultimo SET \"%1\" = ?").arg(counter), {stored});
        QCOMPARE(byCounter(counter).counter, counter);
        QCOMPARE(nextCode(f.dataDir(), counter), first);
        QCOMPARE(counterValue(f, counter).toLongLong(), first);
        // The second call has to go on from the stored value: from 7 the codes are 8 and then 9,
        // with no row added in between.
        QCOMPARE(nextCode(f.dataDir(), counter), first + 1);
        QCOMPARE(counterValue(f, counter).toLongLong(), first + 1);
        for (const char* other : {"alimento", "droga", "inventario", "empleado"})
            if (counter != QLatin1String(other))
                QCOMPARE(counterValue(f, other).toInt(), 5);
        QCOMPARE(counterValue(f, "ultimocodigo").toInt(), 40);
        QCOMPARE(counterValue(f, "semen").toInt(), 3);
    }

    // Feeds are found with blanks trimmed, the others exactly; the first row wins.
    void findByName()
    {
        FixtureFarm f;
        f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre) VALUES (1, ' Maiz'), (2, 'Maiz '), (3, 'maiz')");
        // findByName gives a rowid; the lambda turns it into the row's Codigo, which the test
        // chose itself.
        auto code = [&](const QString& file, const QString& table, qint64 rid) {
            return f.value(file, QStringLiteral("SELECT Codigo FROM %1 WHERE rowid = ?").arg(table), {rid}).toInt();
        };
        const QString dir = f.dataDir();
        // The name of the test slot hides the function of the same name, hence the supplies::
        // before the calls.
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "Maiz ", Match::Trimmed)), 1);
        // Trimmed, both " Maiz" and "Maiz " match and the first row wins; exact, only the second
        // does. Row 3 differs in its capital, which counts in both ways of matching.
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "Maiz ", Match::Exact)), 2);
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "maiz", Match::Exact)), 3);
        QVERIFY(!supplies::findByName(dir, feeds(), "Sorgo", Match::Trimmed));
        QCOMPARE(names(dir, feeds()), (QStringList{" Maiz", "Maiz ", "maiz"}));

        // A row with a NULL name is listed as an empty text and not left out, and two rows of one
        // name are both listed, so the list has an entry for each row.
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre) VALUES (4, NULL), (5, 'Hierro'), (6, 'Hierro')");
        QCOMPARE(names(dir, drugs()), (QStringList{"", "Hierro", "Hierro"}));
        QCOMPARE(code("droga.mdb", "Drogas", *supplies::findByName(dir, drugs(), "Hierro", Match::Exact)), 5);
        QVERIFY(!supplies::findByName(dir, drugs(), " Hierro", Match::Exact));
    }

    // A row written from its boxes and read back as the boxes show it; only
    // the fields given are written.
    void rowRoundTrip()
    {
        FixtureFarm f;
        const QString dir = f.dataDir();
        // The returned rowid is what readRow, updateRow and deleteRow find the row by; Codigo is
        // an ordinary field here.
        const qint64 rid = insertRow(dir, employees(),
                                     {{"Codigo", "3"}, {"Nombre", "Ana"}, {"apellido", "05/01/2023"},
                                      {"SalarioMensual", "900000"}, {"Horasmensual", "26"}, {"Activo", "1"},
                                      {"Comentarios", ""}});
        // The box text is day first and the stored text year first: 05/01/2023 is the 5th of
        // January. With a day of 12 or less, a swap of day and month would pass as a valid date,
        // and this comparison shows it.
        QCOMPARE(f.value("actual.mdb", "SELECT apellido FROM Empleados").toString(), QString("2023-01-05"));
        // The type is checked as well as the value, since a figure stored as text would look the
        // same when read back in its box.
        QCOMPARE(f.value("actual.mdb", "SELECT typeof(Horasmensual) FROM Empleados").toString(), QString("real"));
        // EmpActivo follows the Activo field: it has one row while the employee is active and none
        // once the update below sets "0".
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM EmpActivo").toInt(), 1);
        Texts t = readRow(dir, employees(), rid);
        QCOMPARE(t.value("Codigo"), QString("3"));
        QCOMPARE(t.value("apellido"), QString("05/01/2023"));
        // The stored real comes back as "26", without a decimal part the user never typed.
        QCOMPARE(t.value("Horasmensual"), QString("26"));
        QCOMPARE(t.value("Activo"), QString("1"));
        QCOMPARE(t.value("Telefono"), QString());

        // Fields left out of the update keep their values, as Nombre shows below. A box whose text
        // is to be cleared must therefore be given as an empty text.
        updateRow(dir, employees(), rid, {{"Activo", "0"}, {"Telefono", "555"}});
        t = readRow(dir, employees(), rid);
        QCOMPARE(t.value("Activo"), QString("0"));
        QCOMPARE(t.value("Telefono"), QString("555"));
        QCOMPARE(t.value("Nombre"), QString("Ana"));
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM EmpActivo").toInt(), 0);

        deleteRow(dir, employees(), rid);
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Empleados").toInt(), 0);
    }

    void storedValues_data()
    {
        // The kind travels as an int because the enum is not declared to Qt as a type for test
        // tables.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number") << int(Kind::Number) << "12.5" << QVariant(12.5);
        QTest::newRow("number with blanks") << int(Kind::Number) << " 7 " << QVariant(7.0);
        // An empty box becomes NULL and not 0, so "not filled in" stays apart from a real zero.
        QTest::newRow("number empty") << int(Kind::Number) << "" << QVariant();
        // The conversion refuses nothing: text that is no number passes through as it is. Keeping
        // it out of the files is up to the checks and to insertRow and updateRow.
        QTest::newRow("number word kept") << int(Kind::Number) << "doce" << QVariant("doce");
        // Blanks around a text are kept, which is why names may differ by blanks alone and
        // findByName has a trimmed way of matching.
        QTest::newRow("text") << int(Kind::Text) << " a " << QVariant(" a ");
        QTest::newRow("date") << int(Kind::Date) << "31/12/2023" << QVariant("2023-12-31");
        QTest::newRow("date word kept") << int(Kind::Date) << "ayer" << QVariant("ayer");
        QTest::newRow("check") << int(Kind::Check) << "1" << QVariant(1);
        QTest::newRow("check off") << int(Kind::Check) << "0" << QVariant(0);
    }
    void storedValues()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QCOMPARE(storedValue(Kind(kind), text), stored);
    }

    void drugChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        // An empty field name leaves the sample as it is, and an empty message means that no
        // refusal is expected.
        QTest::newRow("passes") << "" << "" << "" << "";
        QTest::newRow("empty name") << "Nombre" << "" << "Nombre no válido" << "txtFields(1)";
        // Only a name of no characters is refused; blanks are not trimmed before the test.
        QTest::newRow("blank name passes") << "Nombre" << "  " << "" << "";
        QTest::newRow("empty unit") << "Unidad" << "" << "Unidad no válida" << "txtFields(4)";
        QTest::newRow("price letters") << "Precio" << "12a" << "Precio no válido" << "Text1";
        QTest::newRow("price empty") << "Precio" << "" << "Precio no válido" << "Text1";
        QTest::newRow("stock empty") << "Existencia" << "" << "Existencia no válida" << "txtFields(5)";
        // The sign of a price is not checked.
        QTest::newRow("negative price passes") << "Precio" << "-2" << "" << "";
        // The figures come from shared lists, one for money and one for weights, so a figure added
        // there is tried on all the catalogues.
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("price %s", name) << "Precio" << text << "Precio no válido" << "Text1";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("stock %s", name) << "Existencia" << text << "Existencia no válida" << "txtFields(5)";
    }
    void drugChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, box);
        Texts t = goodDrug();
        if (!field.isEmpty())
            t[field] = text;
        const auto r = checkDrug(t);
        // Whether there is a refusal is compared first, so that the optional is read only when it
        // holds one.
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r)
            QCOMPARE(*r, (Refusal{message, box}));
    }

    void toolChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("passes") << "" << "" << "" << "";
        QTest::newRow("empty name") << "Nombre" << "" << "Entre un nombre" << "txtFields(1)";
        // The messages do not follow the field names: Cantidad is the stock and answers
        // "Existencia Invalida", while "Cantidad  Invalida" belongs to the minimum.
        QTest::newRow("empty stock") << "Cantidad" << "" << "Existencia Invalida" << "txtFields(2)";
        // Messages are compared character by character, so the two blanks in "Valor  Invalido"
        // matter.
        QTest::newRow("letter in value") << "ValorUnit" << "x" << "Valor  Invalido" << "txtFields(3)";
        QTest::newRow("empty minimum") << "ExistenciaMin" << "" << "Cantidad  Invalida" << "txtFields(5)";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("stock %s", name) << "Cantidad" << text << "Existencia Invalida" << "txtFields(2)";
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("value %s", name) << "ValorUnit" << text << "Valor  Invalido" << "txtFields(3)";
    }
    void toolChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, box);
        Texts t = goodTool();
        if (!field.isEmpty())
            t[field] = text;
        const auto r = checkTool(t);
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r)
            QCOMPARE(*r, (Refusal{message, box}));
    }

    void employeeChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        // The days have two refusals: one for text that is no number, the other for a number
        // outside 1 to 31.
        const QString days = "Entre una cantidad de dias de trabajo entre 1 y 31";
        QTest::newRow("passes") << "" << "" << "" << "";
        QTest::newRow("empty name") << "Nombre" << "" << "Nombre no válido" << "txtFields(1)";
        QTest::newRow("date word") << "apellido" << "ayer" << "Fecha no válida" << "txtFields(2)";
        // The 31st of February is refused and not carried over into March.
        QTest::newRow("date impossible") << "apellido" << "31/02/2023" << "Fecha no válida" << "txtFields(2)";
        QTest::newRow("wage word") << "SalarioMensual" << "mucho" << "Salario mensual no válido" << "txtFields(6)";
        QTest::newRow("days word") << "Horasmensual" << "veinte" << "Días de trabajo al mes no validos" << "txtFields(7)";
        QTest::newRow("days empty") << "Horasmensual" << "" << "Días de trabajo al mes no validos" << "txtFields(7)";
        QTest::newRow("days 0") << "Horasmensual" << "0" << days << "txtFields(7)";
        QTest::newRow("days 32") << "Horasmensual" << "32" << days << "txtFields(7)";
        // The limit is compared with the fraction kept: 31.5 is over 31 and refused, where cutting
        // it to 31 would let it pass. 21.5 lies within the range and is accepted.
        QTest::newRow("days 31.5") << "Horasmensual" << "31.5" << days << "txtFields(7)";
        QTest::newRow("days 1") << "Horasmensual" << "1" << "" << "";
        QTest::newRow("days 31") << "Horasmensual" << "31" << "" << "";
        QTest::newRow("days 21.5") << "Horasmensual" << "21.5" << "" << "";
    }
    void employeeChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, box);
        Texts t = goodEmployee();
        if (!field.isEmpty())
            t[field] = text;
        const auto r = checkEmployee(t);
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r)
            QCOMPARE(*r, (Refusal{message, box}));
    }

    // The feed catalogue's stock and price: empty or a figure of their kind.
    void feedFigures_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        // In the feed catalogue Unidad holds the stock; in the drug catalogue the field of that
        // name holds the unit, such as "ml".
        QTest::newRow("stock passes") << "Unidad" << "40" << "" << "";
        // A feed may be saved without a stock, unlike a drug, whose empty Existencia is refused.
        QTest::newRow("empty stock passes") << "Unidad" << "" << "" << "";
        QTest::newRow("blank stock passes") << "Unidad" << "  " << "" << "";
        // The limit itself is allowed.
        QTest::newRow("heaviest stock passes") << "Unidad" << "100000" << "" << "";
        QTest::newRow("price passes") << "Precio" << "922337203685477" << "" << "";
        QTest::newRow("stock in words") << "Unidad" << "40 sacos" << "Existencia no válida" << "txtFields(11)";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("stock %s", name) << "Unidad" << text << "Existencia no válida" << "txtFields(11)";
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("price %s", name) << "Precio" << text << "Precio no válido" << "Text1";
    }
    void feedFigures()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, box);
        const auto r = checkFigures(feeds(), {{"Nombre", "Maiz"}, {field, text}});
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r)
            QCOMPARE(*r, (Refusal{message, box}));
    }

    // Writing a row refuses, by itself, a figure field holding no figure its
    // kind can have: nothing is written, whatever the window checked.
    void figuresNeverWritten_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Stocks and the tool's minimum get the list of weights, prices and the salary the list of
        // money, so each figure is tried against the limits of its own kind.
        for (const auto& [name, text] : hostile::kilos()) {
            QTest::addRow("feed stock %s", name) << "alimento" << "Unidad" << text << "Existencia no válida";
            QTest::addRow("drug stock %s", name) << "droga" << "Existencia" << text << "Existencia no válida";
            QTest::addRow("tool stock %s", name) << "inventario" << "Cantidad" << text << "Existencia Invalida";
            QTest::addRow("tool minimum %s", name) << "inventario" << "ExistenciaMin" << text << "Cantidad  Invalida";
        }
        for (const auto& [name, text] : hostile::money()) {
            QTest::addRow("feed price %s", name) << "alimento" << "Precio" << text << "Precio no válido";
            QTest::addRow("drug price %s", name) << "droga" << "Precio" << text << "Precio no válido";
            QTest::addRow("tool value %s", name) << "inventario" << "ValorUnit" << text << "Valor  Invalido";
            QTest::addRow("salary %s", name) << "empleado" << "SalarioMensual" << text << "Salario mensual no válido";
        }
        QTest::newRow("feed stock in words") << "alimento" << "Unidad" << "mucho" << "Existencia no válida";
    }
    void figuresNeverWritten()
    {
        QFETCH(QString, counter);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixtureFarm f;
        const Catalogue& c = byCounter(counter);
        // The row starts with a good figure, 7, so that a refused update has something to leave
        // unchanged.
        const qint64 rid = insertRow(f.dataDir(), c, {{"Codigo", "1"}, {"Nombre", "Uno"}, {field, "7"}});
        const QString file = c.file;
        const QString table = c.table;
        // The dump covers more than the row under test, so an added row shows as well as a changed
        // one.
        const auto dump = [&] { return lotinputs::dump(f.path(file)); };
        const QString before = dump();
        try {
            updateRow(f.dataDir(), c, rid, {{field, text}});
            // QFAIL returns from the test function, so a write that gets through ends the test
            // here.
            QFAIL("the row was written");
        } catch (const Failure& e) {
            // The exception carries the same text as the refusal of the window's check, so the
            // user reads one message whichever of the two catches the figure.
            QCOMPARE(e.text(), message);
        }
        try {
            insertRow(f.dataDir(), c, {{"Codigo", "2"}, {"Nombre", "Dos"}, {field, text}});
            QFAIL("the row was added");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), message);
        }
        QCOMPARE(dump(), before);
        QCOMPARE(readRow(f.dataDir(), c, rid).value(field), QString("7"));
    }

    // Writing a row refuses, by itself, a tool, a drug or an employee with
    // no name, whatever the window checked: a new row given an empty name or
    // none, or a stored row whose name is emptied. Nothing is written. A
    // name of blanks is a name, as for the windows' checks.
    void namelessRowsNeverWritten_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("message");
        // Feeds have no row here: checkFigures accepts a feed with an empty name, as
        // onlyGivenFields shows.
        QTest::newRow("tool") << "inventario" << "Entre un nombre";
        QTest::newRow("drug") << "droga" << "Nombre no válido";
        QTest::newRow("employee") << "empleado" << "Nombre no válido";
    }
    void namelessRowsNeverWritten()
    {
        QFETCH(QString, counter);
        QFETCH(QString, message);
        FixtureFarm f;
        const Catalogue& c = byCounter(counter);
        const qint64 rid = insertRow(f.dataDir(), c, {{"Codigo", "1"}, {"Nombre", "Uno"}});
        const auto dump = [&] { return lotinputs::dump(f.path(c.file)); };
        const QString before = dump();
        // The lambdas hold references to the farm, the catalogue and the rowid, and run in the
        // loop below while these still exist. The names are plain C strings because QFAIL takes
        // one.
        const QList<std::pair<const char*, std::function<void()>>> writes{
            {"new row, empty name", [&] { insertRow(f.dataDir(), c, {{"Codigo", "2"}, {"Nombre", ""}}); }},
            {"new row, no name", [&] { insertRow(f.dataDir(), c, {{"Codigo", "2"}}); }},
            {"stored row, name emptied", [&] { updateRow(f.dataDir(), c, rid, {{"Nombre", ""}, {"Codigo", "9"}}); }},
        };
        for (const auto& [what, write] : writes) {
            try {
                write();
                QFAIL(what);
            } catch (const Failure& e) {
                QCOMPARE(e.text(), message);
            }
        }
        // The refused update also carried Codigo 9. That code must not be stored either: a row is
        // written whole or not at all.
        QCOMPARE(dump(), before);
        QCOMPARE(readRow(f.dataDir(), c, rid).value("Nombre"), QString("Uno"));

        // A missing name means different things to the two functions: updateRow leaves the stored
        // name alone, while insertRow would make a nameless row and refuses.
        updateRow(f.dataDir(), c, rid, {{"Codigo", "9"}});  // the name left as it is
        const qint64 blank = insertRow(f.dataDir(), c, {{"Codigo", "2"}, {"Nombre", "  "}});
        QCOMPARE(readRow(f.dataDir(), c, blank).value("Nombre"), QString("  "));
    }

    // The checks look at the fields given and no others, so that the edits
    // of a stored row are checked alone.
    void onlyGivenFields()
    {
        // No name is given and none is missed here; a new row without a name is stopped by
        // insertRow instead.
        QVERIFY(!checkDrug({{"Precio", "5"}}));
        QVERIFY(!checkTool({{"Nombre", "Pala"}}));
        QVERIFY(!checkEmployee({{"Horasmensual", "20"}}));
        QVERIFY(!checkFigures(feeds(), {{"Nombre", ""}}));
        // 1e308 is a number a double can hold, so it is refused for its size and not for its form.
        QCOMPARE(checkDrug({{"Existencia", "1e308"}})->message, QString("Existencia no válida"));
    }

    // The checks stop at the first failure.
    void firstFailureOnly()
    {
        Texts e = goodEmployee();
        e["Nombre"] = "";
        // An empty date is refused too when it stands alone, so the message shows that the name is
        // checked before it.
        e["apellido"] = "";
        QCOMPARE(checkEmployee(e)->message, QString("Nombre no válido"));
        Texts d = goodDrug();
        d["Nombre"] = "";
        d["Unidad"] = "";
        QCOMPARE(checkDrug(d)->message, QString("Nombre no válido"));
    }
};

// Nothing here needs a window or fonts, so the tests run with a core application and no display.
QTEST_GUILESS_MAIN(TstCatalog)
#include "tst_catalog.moc"

// The catalogue functions: the code counter, finding a row by name, how box
// texts are kept, and the checks of a drug, a tool and an employee.
#include <QTest>

#include "catalog.h"
#include "fixture.h"
#include "hostilefigures.h"

using namespace supplies;

namespace {

const Catalogue& byCounter(const QString& counter)
{
    for (const Catalogue* c : {&feeds(), &drugs(), &tools(), &employees()})
        if (c->counter == counter)
            return *c;
    qFatal("no catalogue for %s", qPrintable(counter));
}

QVariant counterValue(FixtureFarm& f, const QString& counter)
{
    return f.value("actual.mdb", QStringLiteral("SELECT \"%1\" FROM Ultimo").arg(counter));
}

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
    return {{"Nombre", "Ana Ruiz"}, {"apellido", "01/02/2023"}, {"SalarioMensual", "900000"}, {"Horasmensual", "26"}};
}

}  // namespace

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
            QTest::addRow("%s empty", c) << QString(c) << QVariant() << 1LL;
        }
        QTest::newRow("text counter") << "droga" << QVariant(" 12 ") << 13LL;
    }
    void counter()
    {
        QFETCH(QString, counter);
        QFETCH(QVariant, stored);
        QFETCH(long long, first);
        FixtureFarm f;
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 40, semen = 3, alimento = 5, droga = 5, "
                             "inventario = 5, empleado = 5");
        f.exec("actual.mdb", QStringLiteral("UPDATE Ultimo SET \"%1\" = ?").arg(counter), {stored});
        QCOMPARE(byCounter(counter).counter, counter);
        QCOMPARE(nextCode(f.dataDir(), counter), first);
        QCOMPARE(counterValue(f, counter).toLongLong(), first);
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
        auto code = [&](const QString& file, const QString& table, qint64 rid) {
            return f.value(file, QStringLiteral("SELECT Codigo FROM %1 WHERE rowid = ?").arg(table), {rid}).toInt();
        };
        const QString dir = f.dataDir();
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "Maiz ", Match::Trimmed)), 1);
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "Maiz ", Match::Exact)), 2);
        QCOMPARE(code("alimentos.mdb", "Alimentos", *supplies::findByName(dir, feeds(), "maiz", Match::Exact)), 3);
        QVERIFY(!supplies::findByName(dir, feeds(), "Sorgo", Match::Trimmed));
        QCOMPARE(names(dir, feeds()), (QStringList{" Maiz", "Maiz ", "maiz"}));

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
        const qint64 rid = insertRow(dir, employees(),
                                     {{"Codigo", "3"}, {"Nombre", "Ana"}, {"apellido", "05/01/2023"},
                                      {"SalarioMensual", "900000"}, {"Horasmensual", "26"}, {"Activo", "1"},
                                      {"Comentarios", ""}});
        QCOMPARE(f.value("actual.mdb", "SELECT apellido FROM Empleados").toString(), QString("2023-01-05"));
        QCOMPARE(f.value("actual.mdb", "SELECT typeof(Horasmensual) FROM Empleados").toString(), QString("real"));
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM EmpActivo").toInt(), 1);
        Texts t = readRow(dir, employees(), rid);
        QCOMPARE(t.value("Codigo"), QString("3"));
        QCOMPARE(t.value("apellido"), QString("05/01/2023"));
        QCOMPARE(t.value("Horasmensual"), QString("26"));
        QCOMPARE(t.value("Activo"), QString("1"));
        QCOMPARE(t.value("Telefono"), QString());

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
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number") << int(Kind::Number) << "12.5" << QVariant(12.5);
        QTest::newRow("number with blanks") << int(Kind::Number) << " 7 " << QVariant(7.0);
        QTest::newRow("number empty") << int(Kind::Number) << "" << QVariant();
        QTest::newRow("number word kept") << int(Kind::Number) << "doce" << QVariant("doce");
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
        QTest::newRow("passes") << "" << "" << "" << "";
        QTest::newRow("empty name") << "Nombre" << "" << "Nombre no válido" << "txtFields(1)";
        QTest::newRow("blank name passes") << "Nombre" << "  " << "" << "";
        QTest::newRow("empty unit") << "Unidad" << "" << "Unidad no válida" << "txtFields(4)";
        QTest::newRow("price letters") << "Precio" << "12a" << "Precio no válido" << "Text1";
        QTest::newRow("price empty") << "Precio" << "" << "Precio no válido" << "Text1";
        QTest::newRow("stock empty") << "Existencia" << "" << "Existencia no válida" << "txtFields(5)";
        QTest::newRow("negative price passes") << "Precio" << "-2" << "" << "";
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
        QTest::newRow("empty stock") << "Cantidad" << "" << "Existencia Invalida" << "txtFields(2)";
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
        const QString days = "Entre una cantidad de dias de trabajo entre 1 y 31";
        QTest::newRow("passes") << "" << "" << "" << "";
        QTest::newRow("empty name") << "Nombre" << "" << "Nombre no válido" << "txtFields(1)";
        QTest::newRow("date word") << "apellido" << "ayer" << "Fecha no válida" << "txtFields(2)";
        QTest::newRow("date impossible") << "apellido" << "31/02/2023" << "Fecha no válida" << "txtFields(2)";
        QTest::newRow("wage word") << "SalarioMensual" << "mucho" << "Salario mensual no válido" << "txtFields(6)";
        QTest::newRow("days word") << "Horasmensual" << "veinte" << "Días de trabajo al mes no validos" << "txtFields(7)";
        QTest::newRow("days empty") << "Horasmensual" << "" << "Días de trabajo al mes no validos" << "txtFields(7)";
        QTest::newRow("days 0") << "Horasmensual" << "0" << days << "txtFields(7)";
        QTest::newRow("days 32") << "Horasmensual" << "32" << days << "txtFields(7)";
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

    // The checks stop at the first failure.
    void firstFailureOnly()
    {
        Texts e = goodEmployee();
        e["Nombre"] = "";
        e["apellido"] = "";
        QCOMPARE(checkEmployee(e)->message, QString("Nombre no válido"));
        Texts d = goodDrug();
        d["Nombre"] = "";
        d["Unidad"] = "";
        QCOMPARE(checkDrug(d)->message, QString("Nombre no válido"));
    }
};

QTEST_GUILESS_MAIN(TstCatalog)
#include "tst_catalog.moc"

// The farm summary: every figure on one fixture farm worked out by hand, an
// empty farm, missing sow files, lots that cannot be read, and the window with
// its print.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "pdfpages.h"
#include "controls.h"
#include "farm_reports_windows.h"
#include "fixture.h"
#include "imprimeventana.h"
#include "messages.h"
#include "printtarget.h"
#include "resumen.h"
#include "resumeng.h"
#include "windows.h"

namespace {

using Boxes = QList<QPair<QString, QString>>;

QString sowFile(FixtureFarm& f, const QString& name)
{
    const QString file = f.dataDir() + QStringLiteral("cerdas/") + name;
    if (!QFile::copy(f.path(QStringLiteral("cerdas.mdb")), file))
        qFatal("cannot copy the sow template");
    return file;
}

void addSow(FixtureFarm& f, const QString& lote, const QString& animal, const QString& archivo, const QString& estado)
{
    f.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?,?,?,?,1,?)",
           {lote + "." + animal, lote, animal, archivo, estado});
}

void addPiglet(FixtureFarm& f, const QString& file, const QVariant& born, const QVariant& sexo, const QVariant& cost,
               const QVariant& weight)
{
    f.exec(file, "INSERT INTO lechones (Numero, Fechaparto, sexo, CostoAcumulado, Pesoactual) VALUES ('1',?,?,?,?)",
           {born, sexo, cost, weight});
}

// Today is 15/03/2024. Labour: 3000/30 + 600/30 (the inactive employee) a
// day, the employee without working days adding nothing: 120 a day over the
// 6 head of the active lots, 20 a head a day; lot 1's animals arrived 10
// days ago, so each carries 200 of labour besides its price.
//
// Lot 1 (active): animals 1..6 priced 100, 200, 300, 400, 50 and none, with
// latest weights 20, 45, 100, 120.5, 30 and none: cost 2250, weight 315.5.
// Lot 2 (active) has no animals; lot 3 is not active, its animal 1 weighs 10.
// Sows: 1.1 "Descanso" (300, 20 kg), 1.2 "Gestacion" (400, 45 kg),
// 1.3 "Lactancia" (500, 100 kg), 3.1 "gestacion" (no cost, 10 kg).
// Boars: 1.4 active (600, 120.5 kg), 1.5 not active.
void farm(FixtureFarm& f)
{
    const QDate arrival(2024, 3, 5);
    f.addLot(1, arrival, 6);
    f.addLot(2, arrival, 0);
    f.addLot(3, QDate(2024, 1, 1), 1, false);
    const QList<QPair<double, double>> animals{{20, 100}, {45, 200}, {100, 300}, {120.5, 400}, {30, 50}};
    for (int i = 0; i < animals.size(); ++i)
        f.addAnimal(1, QString::number(i + 1), arrival, animals[i].first, animals[i].second);
    // Animal 6: no price and never weighed.
    f.exec(f.lotPath(1), "INSERT INTO Animales (Numero, Activo, FechaLlegada) VALUES ('6', 1, '2024-03-05')");
    f.addAnimal(3, "1", QDate(2024, 1, 1), 10, 80);

    f.exec("actual.mdb", "INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (3000, 30, 1)");
    f.exec("actual.mdb", "INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (5000, 0, 1)");
    f.exec("actual.mdb", "INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (600, 30, 0)");
    f.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 10, \"6a10\" = 8, \"12a14\" = 1, \"20a22\" = 3, "
                         "\"30a32\" = 4, \"45a50\" = 2.5, \"50a\" = 2");

    addSow(f, "1", "1", "s1.mdb", "Descanso");
    addSow(f, "1", "2", "s2.mdb", "Gestacion");
    addSow(f, "1", "3", "s3.mdb", "Lactancia");
    addSow(f, "3", "1", "s4.mdb", "gestacion");
    const QString s1 = sowFile(f, "s1.mdb");
    sowFile(f, "s2.mdb");
    const QString s3 = sowFile(f, "s3.mdb");
    sowFile(f, "s4.mdb");
    // Piglets of 29, 30, 59 and 60 days, one born tomorrow and one whose
    // farrowing date is no date.
    addPiglet(f, s1, "2024-02-15", "H", 10, 2.5);
    addPiglet(f, s1, "2024-02-14", " m ", 20, 6);
    addPiglet(f, s1, "2024-01-16", "F", 30, 12);
    addPiglet(f, s3, "2024-01-15", "M", 40.5, 8);
    addPiglet(f, s3, "2024-03-16", "h", QVariant(), QVariant());
    addPiglet(f, s3, "no date", "", 5, 3);

    f.exec("actual.mdb", "INSERT INTO Verracos (Numero, Lote, Animal, Activo) VALUES ('1.4', '1', '4', 1)");
    f.exec("actual.mdb", "INSERT INTO Verracos (Numero, Lote, Animal, Activo) VALUES ('1.5', '1', '5', 0)");

    // Stocks: feed 25 (a row with an empty stock adds nothing), drugs 50,
    // tools 300, insemination 60.
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Maiz', '10', 2.5)");
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Soya', '', 100)");
    f.exec("droga.mdb", "INSERT INTO Drogas (Nombre, Existencia, Precio) VALUES ('Hierro', '4', 12.5)");
    f.exec("Inventario.mdb", "INSERT INTO Herramientas (Nombre, Cantidad, ValorUnit) VALUES ('Pala', 2, '150')");
    f.exec("actual.mdb", "INSERT INTO semen (Numero, existencia, costo) VALUES (1, 3, 20)");

    // Open balances: receivables 350.5, payables 80; the bank's last balance 750.
    for (const QVariant& saldo : QVariantList{100, 0, -10, QVariant(), 250.5})
        f.exec("contab.mdb", "INSERT INTO ctasxcobrar (cliente, saldo) VALUES ('Ana', ?)", {saldo});
    for (const QVariant& saldo : QVariantList{80, 0, -5, QVariant()})
        f.exec("contab.mdb", "INSERT INTO ctasxpagar (proveedor, saldo) VALUES ('Agro', ?)", {saldo});
    f.exec("contab.mdb", "INSERT INTO banco (fecha, valor, saldo, tipo) VALUES ('2024-03-01', 1000, 1000, 'consignacion')");
    f.exec("contab.mdb", "INSERT INTO banco (fecha, valor, saldo, tipo) VALUES ('2024-03-02', 250, 750, 'cheque')");
}

// The boxes of the fixture farm, worked out by hand.
//  lot animals: 6 head, 315.5 kg, 2250; sale 20x3 + 45x2.5 + 100x2 + 120.5x2 + 30x4 = 733.5
//  piglets: 6 head, 31.5 kg, 105.5; sale 2.5x10 + 6x8 + 12x1 + 8x8 + 3x10 = 179
//  rearing: 6 - 1 - 4 head, 315.5 - 120.5 - 175 kg, 2250 - 600 - 1200
//  grand total: stocks 435 + animals 912.5 + bank 750 + receivables 350.5 - payables 80 = 2368
const Boxes& expected()
{
    static const Boxes b{
        {"Label7", "1"},           {"Label19", "20.00"},     {"Label14", "$450.00"},   {"Label8", "4"},
        {"Label20", "175.00"},     {"Label15", "$1,200.00"}, {"Label9", "1"},          {"Label21", "120.50"},
        {"Label16", "$600.00"},    {"Label10", "6"},         {"Label22", "31.50"},     {"Label17", "$105.50"},
        {"Label11", "12"},         {"Label23", "347.00"},    {"Label18", "$2,355.50"}, {"Label64", "2"},
        {"Label28", "1"},          {"Label59", "$300.00"},   {"Label29", "1"},         {"Label58", "$400.00"},
        {"Label30", "1"},          {"Label57", "$500.00"},   {"Label54", "2"},         {"Label55", "2"},
        {"Label56", "1"},          {"Label63", "2"},         {"Label62", "2"},         {"Label36", "$25.00"},
        {"Label37", "$50.00"},     {"Label38", "$60.00"},    {"Label39", "$300.00"},   {"Label40", "$435.00"},
        {"Label46", "$350.50"},    {"Label47", "$80.00"},    {"Label49", "$912.50"},   {"Label50", "$750.00"},
        {"Label68", "$2,368.00"},
    };
    return b;
}

// Boxes compared one by one, so that a failure names its box.
void compareBoxes(const Boxes& got, const Boxes& want)
{
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        QCOMPARE(got[i].first, want[i].first);
        QVERIFY2(got[i].second == want[i].second,
                 qPrintable(want[i].first + ": " + got[i].second + " instead of " + want[i].second));
    }
}

Boxes replaced(Boxes b, const QHash<QString, QString>& changes)
{
    for (auto& [box, text] : b)
        text = changes.value(box, text);
    return b;
}


}  // namespace

class TstResumen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFarmReportWindows(); }

    void everyFigure()
    {
        FixtureFarm f;
        farm(f);
        const resumen::Figures r = resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
        compareBoxes(resumen::boxes(r), expected());
        // Full precision is kept behind the formats.
        QCOMPARE(r.grandTotal(), 2368.0);
        QCOMPARE(r.ages[0] + r.ages[1] + r.ages[2], r.piglets.count - 1);
    }

    void emptyFarm()
    {
        FixtureFarm f;
        const resumen::Figures r = resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
        Boxes zeros = expected();
        for (auto& [box, text] : zeros)
            text = text.startsWith(u'$') ? QStringLiteral("$0.00")
                   : text.contains(u'.') ? QStringLiteral("0.00")
                                         : QStringLiteral("0");
        compareBoxes(resumen::boxes(r), zeros);
    }

    // A sow whose file is missing, or whose lot the index does not have,
    // counts as a sow with no piglets, cost or weight. Every other figure
    // stands.
    void missingSowFiles()
    {
        FixtureFarm f;
        farm(f);
        addSow(f, "4", "1", "s5.mdb", "Descanso");
        QVERIFY(QFile::remove(f.dataDir() + "cerdas/s1.mdb"));
        const resumen::Figures r = resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
        // Sow 1.1's piglets of 29, 30 and 59 days (a female, a male and one
        // of neither sex) are gone with her file; the new sow adds a head to
        // the sows and so takes one from the rearing animals.
        compareBoxes(resumen::boxes(r),
                     replaced(expected(), {{"Label8", "5"},
                                           {"Label7", "0"},
                                           {"Label28", "2"},
                                           {"Label10", "3"},
                                           {"Label22", "11.00"},
                                           {"Label17", "$45.50"},
                                           {"Label11", "9"},
                                           {"Label23", "326.50"},
                                           {"Label18", "$2,295.50"},
                                           {"Label54", "1"},
                                           {"Label55", "0"},
                                           {"Label63", "1"},
                                           {"Label62", "1"},
                                           {"Label49", "$827.50"},
                                           {"Label68", "$2,283.00"}}));
    }

    // A lot whose file cannot be read gives no summary: the refusal names
    // the lots and the folder, or the lot and its file. An active lot, or a
    // lot no longer active that breeding stock comes from.
    void lotsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("named");
        QTest::newRow("lots' folder a link to a disk away")
            << "disk" << "No se pueden leer los lotes 1 y 2. No está la carpeta Lotes de los datos (%1Lotes, un enlace a %2): la "
                       "carpeta a la que lleva el enlace no se encuentra";
        QTest::newRow("an active lot's file gone") << "active" << "No se puede leer el lote 2: no se encuentra su "
                                                                  "archivo %1Lotes/2.mdb.";
        QTest::newRow("a former lot's file gone")
            << "former" << "No se puede leer el lote 3: no se encuentra su archivo %1Lotes/3.mdb.";
    }
    void lotsThatCannotBeRead()
    {
        QFETCH(QString, how);
        QFETCH(QString, named);
        QTemporaryDir disk;
        FixtureFarm f;
        farm(f);
        const QString away = disk.path() + "/usb/Lotes";
        if (how == "disk") {
            QVERIFY(QDir().mkpath(disk.path() + "/usb"));
            f.keepElsewhere("Lotes", away);
            QVERIFY(QDir(disk.path() + "/usb").removeRecursively());
        } else {
            QVERIFY(QFile::remove(f.lotPath(how == "active" ? 2 : 3)));
        }
        try {
            resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
            QFAIL("a summary without a lot");
        } catch (const Failure& e) {
            QVERIFY2(e.text().startsWith(named.arg(f.dataDir(), away)), qPrintable(e.text()));
        }
    }

    // Breeding animals of lots no longer active weigh their lot's latest
    // weighing of their number, read from the lot's own file, however many
    // come from one lot; one of a lot the index does not have weighs
    // nothing. The sows' weight holds the 175 kg of the fixture's sows
    // besides.
    void breedingStockOfFormerLots()
    {
        FixtureFarm f;
        farm(f);
        f.addAnimal(3, "2", QDate(2024, 1, 1), 14, 80);
        f.exec(f.lotPath(3), "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('2', 16, '2024-02-01'), "
                             "(' 1 ', 12, '2024-02-01'), ('2', 99, 'no es fecha')");
        addSow(f, "3", "2", "s6.mdb", "Descanso");
        addSow(f, "3", " 2 ", "s7.mdb", "Descanso");
        addSow(f, "9", "1", "s9.mdb", "Descanso");
        f.exec("actual.mdb", "INSERT INTO Verracos (Numero, Lote, Animal, Activo) VALUES ('3.1', '3', '1', 1)");
        const resumen::Figures r = resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
        QCOMPARE(r.sows.count, 7.0);
        // Sow 3.1 of the fixture now weighs its later 12 kg in place of 10.
        QCOMPARE(r.sows.weight, 175.0 + 2 + 16 + 16 + 0);
        QCOMPARE(r.boars.count, 2.0);
        QCOMPARE(r.boars.weight, 120.5 + 12);
        QCOMPARE(r.sows.cost, 1200.0);
    }

    // Negative figures in parentheses: payables above everything else.
    void negativeGrandTotal()
    {
        FixtureFarm f;
        f.exec("contab.mdb", "INSERT INTO ctasxpagar (proveedor, saldo) VALUES ('Agro', 12.5)");
        const resumen::Figures r = resumen::totalcerdos(f.dataDir(), QDate(2024, 3, 15));
        for (const auto& [box, text] : resumen::boxes(r))
            if (box == QLatin1String("Label68"))
                QCOMPARE(text, QStringLiteral("($12.50)"));
        QCOMPARE(r.grandTotal(), -12.5);
    }

    // The window: drawn first, then every box written; "Inventarios:" of the
    // summary repeats the stock total's text.
    void windowWritesEveryBox()
    {
        FixtureFarm f;
        farm(f);
        msg::Script script;
        std::unique_ptr<Form> w(windows::create("ResumenG"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Resumen de la explotación"));
        QVERIFY(child<QLabel>(*w, "Label68")->text().isEmpty());
        w->show();
        QTRY_VERIFY(!child<QLabel>(*w, "Label68")->text().isEmpty());
        for (const auto& [box, text] : expected())
            QCOMPARE(child<QLabel>(*w, box)->text(), text);
        QCOMPARE(child<QLabel>(*w, "Label48")->text(), QStringLiteral("$435.00"));
        QVERIFY(script.texts().isEmpty());
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY(w->ended());
    }

    // With the lots' disk away the window shows one box, naming the folder
    // and where its link leads, no figure at all, and closes.
    void windowWithTheLotsAway()
    {
        QTemporaryDir disk;
        FixtureFarm f;
        farm(f);
        QVERIFY(QDir().mkpath(disk.path() + "/usb"));
        f.keepElsewhere("Lotes", disk.path() + "/usb/Lotes");
        QVERIFY(QDir(disk.path() + "/usb").removeRecursively());
        msg::Script script;
        std::unique_ptr<Form> w(windows::create("ResumenG"));
        w->show();
        QTRY_VERIFY(w->ended());
        QCOMPARE(script.texts().size(), 1);
        const QString said = script.texts().first();
        QVERIFY2(said.contains(f.dataDir() + "Lotes") && said.contains(disk.path() + "/usb/Lotes") &&
                     said.contains("Conecte el disco"),
                 qPrintable(said));
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->frameShape() == QFrame::Box)
                QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    }

    // "Imprimir" prints the window's image on one page, white and without
    // borders, its buttons greyed, and closes the window, its look given back.
    void printsOnePage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QTemporaryDir pdfs;
        FixtureFarm f;
        farm(f);
        printing::setPdfFolder(pdfs.path());
        msg::Script script;
        auto* w = new ResumenG;
        w->show();
        QTRY_VERIFY(!child<QLabel>(*w, "Label68")->text().isEmpty());
        {
            // As laid out for its print: a clean sheet with both buttons greyed.
            const PrintLayout laid(w, w->printLook(), QSizeF(770, 520));
            QVERIFY(!child<QPushButton>(*w, "Command1")->isEnabled());
            QCOMPARE(child<QLabel>(*w, "Label40")->frameShape(), QFrame::NoFrame);
            QCOMPARE(child<QLabel>(*w, "Label40")->palette().color(QPalette::Window), QColor(Qt::white));
        }
        QVERIFY(child<QPushButton>(*w, "Command1")->isEnabled());
        child<QPushButton>(*w, "Command2")->click();
        QVERIFY(w->ended());
        const QString pdf = lastWindowPdf();
        QVERIFY(pdf.startsWith(pdfs.path()));
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(child<QPushButton>(*w, "Command1")->isEnabled());
        QCOMPARE(child<QLabel>(*w, "Label40")->frameShape(), QFrame::Box);
        delete w;
        printing::setPdfFolder(QString());
        // A new opening has its look back.
        ResumenG again;
        QCOMPARE(child<QLabel>(again, "Label40")->frameShape(), QFrame::Box);
        QVERIFY(child<QPushButton>(again, "Command1")->isEnabled());
    }
};

QTEST_MAIN(TstResumen)
#include "tst_resumen.moc"

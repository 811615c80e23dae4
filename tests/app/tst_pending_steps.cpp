// Every window whose posting takes a file step after its commit (an archive
// copy, a removal, the dropping of a grouped posting's copies), with that
// step made to fail: the rows are booked once, the window ends as on
// success, one warning tells that the rest is left to the next start, the
// window offers nothing to post again, and the next start finishes the step.
// A file step before the commit that fails is a refusal with nothing booked;
// so is a registration whose animal's leftover file cannot be moved aside.
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <optional>

#include "../herd/herdfarm.h"
#include "../lactation/nurseryfarm.h"
#include "aplicargastos.h"
#include "c_desactiva_verraco.h"
#include "c_elimina_cerda.h"
#include "c_registramuerteslechones.h"
#include "c_registrar_verraco.h"
#include "c_registro_cerda.h"
#include "cont_factura.h"
#include "controls.h"
#include "eliminalote.h"
#include "archivetaken.h"
#include "fixture.h"
#include "lotinputs.h"
#include "messages.h"
#include "posting.h"
#include "trnsferiranimales.h"
#include "windows.h"

using namespace controls;

namespace {

const QString kLeftToTheStart =
    QStringLiteral("La operación quedó registrada; lo que falta se terminará al iniciar el programa.");
const QDate kStart(2024, 3, 1);

// A window whose posting takes a step after its commit, and where that step
// fails.
struct Case {
    std::function<void(FixtureFarm&)> farm;
    QString instant;  // the posting's instant after its commit at which a step fails
    // The window opened, filled as the user fills it and its button pressed.
    std::function<std::unique_ptr<Form>()> press;
    QStringList asked;  // what the window asks before it posts
    // The rows as the posting books them, once.
    std::function<void(const FixtureFarm&)> booked;
    QStringList pending;   // files the failed step leaves, gone after the start
    QStringList archived;  // the archive folder "borrados" after the start
    // The window opened again before the start: what was posted is offered
    // no more. None where posting the same again is a new posting.
    std::function<void()> again;
};

QStringList filesOf(const FixtureFarm& f, const QString& folder)
{
    return QDir(f.path(folder)).entryList(QDir::Files, QDir::Name);
}

QString column(const FixtureFarm& f, const QString& file, const QString& sql)
{
    return f.value(file, sql).toString();
}

// The registration window of the sow 12.5 or of the boar 3.7, filled and its
// button pressed.
std::unique_ptr<Form> registration(bool sow)
{
    if (sow) {
        auto w = std::make_unique<C_Registro_Cerda>();
        child<QComboBox>(*w, "Combo1")->setEditText(" 12");
        child<QComboBox>(*w, "Combo2")->setEditText(" 5");
        type(*w, "Text1", "02/02/2023");
        type(*w, "Text6", "14");
        type(*w, "Text7", "Segunda");
        click(*w, "Command2");
        return w;
    }
    auto w = std::make_unique<C_Registrar_Verraco>();
    child<QComboBox>(*w, "Combo1")->setEditText(" 3");
    child<QComboBox>(*w, "Combo2")->setEditText(" 7");
    type(*w, "Text1", "01/06/2022");
    type(*w, "Text2", "Segundo");
    click(*w, "Command2");
    return w;
}

// The own file of the sow 12.5 or of the boar 3.7, and how many rows their
// register holds.
QString ownFile(bool sow) { return sow ? "cerdas/12.5.mdb" : "verracos/3.7.mdb"; }
int registered(const FixtureFarm& f, bool sow)
{
    return f.value("actual.mdb", sow ? "SELECT count(*) FROM Cerdas" : "SELECT count(*) FROM Verracos").toInt();
}

void sowAndBoar()
{
    QTest::addColumn<bool>("sow");
    QTest::newRow("sow") << true;
    QTest::newRow("boar") << false;
}

// The removal window of sows or of boars, opened.
std::unique_ptr<Form> removalWindow(bool sow)
{
    std::unique_ptr<Form> w;
    if (sow)
        w = std::make_unique<C_Elimina_Cerda>();
    else
        w = std::make_unique<C_desactiva_verraco>();
    w->activate();
    return w;
}

// The removal of the sow 12.5 or of the boar 3.7, its button pressed.
std::unique_ptr<Form> removal(bool sow)
{
    std::unique_ptr<Form> w = removalWindow(sow);
    pick(*w, sow ? "12.5" : "3.7");
    click(*w, "Command1");
    return w;
}

// Lots 4 (animals 1 and 2) and 5 (animal 1) sold whole on one invoice, in one
// transaction or lot by lot; lot 6 is not sold.
Case sale(bool grouped)
{
    Case c;
    c.farm = [](FixtureFarm& f) {
        f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
        f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
        f.addLot(4, kStart, 2);
        f.addAnimal(4, "1", kStart, 60, 40);
        f.addAnimal(4, "2", kStart, 70, 40);
        f.addLot(5, kStart, 1);
        f.addAnimal(5, "1", kStart, 80, 40);
        f.addLot(6, kStart, 1);
        f.addAnimal(6, "1", kStart, 90, 40);
    };
    // The archive copy fails: in one transaction it comes after the commit,
    // in groups once every group is written.
    c.instant = grouped ? "commit:journal" : "commit:done";
    c.press = [grouped] {
        auto w = std::make_unique<cont_factura>();
        w->setLotesPorConexion(grouped ? 1 : 8);
        pick(*w, "Granja Sur");
        for (const char* lot : {"4", "5"}) {
            pick(*w, QString::fromLatin1(lot), "Combo2");
            click(*w, "Command2");
        }
        click(*w, "Command6");
        return w;
    };
    c.asked = QStringList{"Factura no impresa, Desea continuar con la actualización?"};
    c.booked = [](const FixtureFarm& f) {
        QCOMPARE(f.row("contab.mdb", "SELECT count(*), max(numero), max(Totalfactura) FROM facturaser"),
                 (QVariantList{1, 1, 420.0}));
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM factura").toInt(), 3);
        QCOMPARE(f.value("contab.mdb", "SELECT factura FROM last").toInt(), 1);
        QCOMPARE(column(f, "Muertes.mdb", "SELECT group_concat(Numero) FROM vendidos"), QString("4.1,4.2,5.1"));
        QCOMPARE(column(f, "actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb"), QString("6"));
        QCOMPARE(column(f, "actual.mdb", "SELECT group_concat(codigo) FROM deleted"), QString("4,5"));
        QCOMPARE(f.value("actual.mdb", "SELECT Acumventas FROM clientes").toDouble(), 420.0);
    };
    c.pending = QStringList{"Lotes/4.mdb", "Lotes/5.mdb"};
    c.archived = QStringList{"LoteVend4 15.03.24.mdb", "LoteVend5 15.03.24.mdb"};
    c.again = [] {
        // The next invoice has the next number, and the sold lots are gone.
        cont_factura w;
        QVERIFY(!w.ended());
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("2"));
        QCOMPARE(entries(w, "Combo2"), QStringList{"6"});
    };
    return c;
}

// Both animals of lot 3 moved into lot 2: lot 3 is emptied and archived.
Case transfer()
{
    Case c;
    c.farm = [](FixtureFarm& f) {
        f.addLot(2, kStart, 1);
        f.addAnimal(2, "1", kStart, 30, 50);
        f.addLot(3, kStart, 2);
        f.addAnimal(3, "7", kStart, 25, 40);
        f.addAnimal(3, "8", kStart, 26, 40);
    };
    c.instant = "commit:done";
    c.press = [] {
        auto w = std::make_unique<trnsferiranimales>();
        pick(*w, "3");
        pick(*w, "2", "Combo2");
        auto* list = child<QListWidget>(*w, "List1");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
        click(*w, "Command2");
        return w;
    };
    c.booked = [](const FixtureFarm& f) {
        QCOMPARE(column(f, f.lotPath(2), "SELECT group_concat(Numero) FROM Animales"), QString("1,7,8"));
        QCOMPARE(f.value(f.lotPath(2), "SELECT Nocerdos FROM Configuracion").toInt(), 3);
        QCOMPARE(f.row("actual.mdb", "SELECT Codigo, NumeroCerdos FROM Lotesb"), (QVariantList{2, 3}));
        QCOMPARE(column(f, "actual.mdb", "SELECT group_concat(codigo) FROM deleted"), QString("3"));
        QCOMPARE(column(f, "Muertes.mdb", "SELECT group_concat(Numero) FROM vendidos"), QString("3.7,3.8"));
    };
    c.pending = QStringList{"Lotes/3.mdb"};
    c.archived = QStringList{"LoteElimin315.03.24.mdb"};
    c.again = [] {
        trnsferiranimales w;
        QCOMPARE(entries(w), QStringList{"2"});
    };
    return c;
}

// Lot 8 deleted: its copy is made before the commit, the lot's file is
// removed after it, which the folder "Lotes" refuses.
Case deletion()
{
    Case c;
    c.farm = [](FixtureFarm& f) {
        f.addLot(3, kStart, 1);
        f.addLot(8, kStart, 1, false);
    };
    c.instant = "archive:after";
    c.press = [] {
        auto w = std::make_unique<eliminalote>();
        w->activate();
        pick(*w, "8");
        click(*w, "Command2");
        return w;
    };
    c.asked = QStringList{"Borrar archivor del lote\nEsta seguro?"};
    c.booked = [](const FixtureFarm& f) {
        QCOMPARE(column(f, "actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb"), QString("3"));
        QCOMPARE(column(f, "actual.mdb", "SELECT group_concat(codigo) FROM deleted"), QString("8"));
    };
    c.pending = QStringList{"Lotes/8.mdb"};
    c.archived = QStringList{"Lote8 15.03.24.mdb"};
    c.again = [] {
        eliminalote w;
        w.activate();
        QCOMPARE(entries(w), QStringList{"3"});
    };
    return c;
}

// The sow 12.5 (in cage 3) or the boar 3.7 removed: the own file goes after
// the commit, which its folder refuses.
Case herdRemoval(bool sow)
{
    Case c;
    c.farm = [](FixtureFarm& f) { registeredHerd(f); };
    c.instant = "commit:done";
    c.press = [sow] { return removal(sow); };
    c.booked = [sow](const FixtureFarm& f) {
        QCOMPARE(registered(f, sow), 0);
        QCOMPARE(registered(f, !sow), 1);
        QCOMPARE(f.row("actual.mdb", "SELECT Ocupado, Cerda FROM JaulasLac WHERE Numero = '3'"),
                 (sow ? QVariantList{0, ""} : QVariantList{1, "12.5"}));
    };
    c.pending = QStringList{ownFile(sow)};
    c.again = [sow] { QCOMPARE(entries(*removalWindow(sow)), QStringList{}); };
    return c;
}

// An expense spread over more lots than one connection holds: the lots are
// written in groups, and the copies kept of them are dropped after the
// commit, which their folder refuses from the moment the commit is noted.
Case spreadExpense()
{
    Case c;
    c.farm = [](FixtureFarm& f) {
        for (int lot = 101; lot <= 100 + db::kMaxAttached + 2; ++lot)
            f.addLot(lot, kStart, 2);
    };
    c.instant = "commit:steps";
    c.press = [] {
        auto w = std::make_unique<AplicarGastos>();
        type(*w, "Text6", "10/03/2024");
        type(*w, "Text7", "Luz");
        type(*w, "Text8", "1");
        type(*w, "Text9", "120");
        click(*w, "Command1");
        return w;
    };
    c.booked = [](const FixtureFarm& f) {
        for (int lot = 101; lot <= 100 + db::kMaxAttached + 2; ++lot)
            QCOMPARE(f.row(f.lotPath(lot), "SELECT count(*), max(Descripcion), max(Valor) FROM OtrosGastos"),
                     (QVariantList{1, "Luz", 10.0}));
    };
    return c;
}

// A dead piglet's cost shared among the piglets of every nursing sow, more
// sows than one connection holds: as the spread expense.
Case pigletDeath()
{
    Case c;
    c.farm = [](FixtureFarm& f) {
        for (int sow = 1; sow <= db::kMaxAttached + 1; ++sow)
            nursery::addSow(f, QStringLiteral("20.%1").arg(sow), "Lactancia", "1", 2, "2024-03-05", "3.7",
                            {{"1", "H", 30}, {"2", "M", 30}});
    };
    c.instant = "commit:steps";
    c.press = [] {
        auto w = std::make_unique<C_RegistraMuertesLechones>();
        pick(*w, "20.1");
        pick(*w, "1", "Combo2");
        type(*w, "Text2", "Diarrea");
        child<QRadioButton>(*w, "Option2")->setChecked(true);
        click(*w, "Command2");
        return w;
    };
    c.booked = [](const FixtureFarm& f) {
        QCOMPARE(f.row("Muertes.mdb", "SELECT count(*), max(Numero), max(Cerda), max(Motivo) FROM lechones"),
                 (QVariantList{1, "1", "20.1", "Diarrea"}));
        QCOMPARE(column(f, "cerdas/20.1.mdb", "SELECT group_concat(Numero) FROM lechones"), QString("2"));
        // 30 shared among the other 2 x 12 - 1 piglets.
        const int others = 2 * (db::kMaxAttached + 1) - 1;
        QCOMPARE(f.value("cerdas/20.2.mdb", "SELECT max(CostoAcumulado) FROM lechones").toDouble(), 30 + 30.0 / others);
    };
    return c;
}

Case caseOf(const QString& name)
{
    if (name == "sale")
        return sale(false);
    if (name == "grouped sale")
        return sale(true);
    if (name == "transfer")
        return transfer();
    if (name == "lot deletion")
        return deletion();
    if (name == "sow removal" || name == "boar removal")
        return herdRemoval(name == "sow removal");
    if (name == "spread expense")
        return spreadExpense();
    return pigletDeath();
}

}  // namespace

class TstPendingSteps : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        windows::unloadAll();
    }

    void aFailedStepIsLeftToTheStart_data()
    {
        // Each posting in the farmer's words, as the start names it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("words");
        QTest::newRow("sale") << "sale" << "la venta de la factura 1 a Granja Sur";
        QTest::newRow("grouped sale") << "grouped sale" << "la venta de la factura 1 a Granja Sur";
        QTest::newRow("transfer") << "transfer" << "la transferencia de animales del lote 3 al lote 2";
        QTest::newRow("lot deletion") << "lot deletion" << "la eliminación del lote 8";
        QTest::newRow("sow removal") << "sow removal" << "la eliminación de la cerda 12.5";
        QTest::newRow("boar removal") << "boar removal" << "la eliminación del reproductor 3.7";
        QTest::newRow("spread expense") << "spread expense" << "los gastos del 10/03/2024 aplicados a todos los lotes";
        QTest::newRow("piglet death") << "piglet death" << "la muerte del lechón 1 de la cerda 20.1";
    }
    void aFailedStepIsLeftToTheStart()
    {
        QFETCH(QString, name);
        QFETCH(QString, words);
        const Case c = caseOf(name);
        FixtureFarm f;
        c.farm(f);
        if (QTest::currentTestFailed())
            return;
        msg::Script script;
        const QString cause = QStringLiteral("No se pudo borrar el archivo %1.").arg(f.path("Lotes"));
        bool failed = false;
        posting::setHook([&](const QString& instant) {
            if (instant == c.instant && !failed) {
                failed = true;
                throw Failure(cause);
            }
        });

        const std::unique_ptr<Form> w = c.press();
        posting::setHook({});
        QVERIFY(failed);

        // One warning after what the window asks, no refusal; the window
        // ends as on success.
        QCOMPARE(script.shown().size(), c.asked.size() + 1);
        for (int i = 0; i < c.asked.size(); ++i)
            QCOMPARE(script.shown().at(i).text, c.asked.at(i));
        const msg::Shown& warning = script.shown().last();
        QCOMPARE(warning.text, cause + "\n" + kLeftToTheStart);
        QCOMPARE(warning.icon, msg::Icon::Warning);
        QCOMPARE(warning.buttons, msg::Buttons::Ok);
        QVERIFY(w->ended());

        c.booked(f);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));
        for (const QString& p : c.pending)
            QVERIFY2(QFile::exists(f.path(p)), qPrintable(p));

        // Nothing is offered to post a second time.
        if (c.again) {
            script.clear();
            c.again();
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(script.texts(), QStringList{});
            c.booked(f);
            if (QTest::currentTestFailed())
                return;
        }

        // The next start finishes the step, and says nothing more.
        script.clear();
        QCOMPARE(posting::recover(f.dataDir()), "Se terminó la operación que quedó interrumpida: " + words + ".");
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        for (const QString& p : c.pending)
            QVERIFY2(!QFile::exists(f.path(p)), qPrintable(p));
        QCOMPARE(filesOf(f, "borrados"), c.archived);
        QVERIFY(!QFileInfo::exists(f.path("asiento-copias")));
        c.booked(f);
        QCOMPARE(script.shown().size(), 0);
    }

    // A copy of a file the posting does not write is made before the commit:
    // when it fails, the posting is refused with nothing booked, and the
    // window stays for another try.
    void aCopyBeforeTheCommitThatFailsRefuses()
    {
        FixtureFarm f;
        const Case c = deletion();
        c.farm(f);
        const QString before = lotinputs::snapshot(f);
        msg::Script script;
        // A file where the archive folder goes takes no copy, whoever runs this.
        ArchiveFolderTaken blocked(f);
        const std::unique_ptr<Form> w = c.press();
        QCOMPARE(script.shown().size(), 2);
        const msg::Shown& refusal = script.shown().last();
        QVERIFY2(refusal.text.startsWith("No se pudo archivar el lote 8: ") && refusal.text.endsWith("No se cambió nada."),
                 qPrintable(refusal.text));
        QCOMPARE(refusal.icon, msg::Icon::Critical);
        QVERIFY(!w->ended());
        blocked.release();
        QCOMPARE(lotinputs::snapshot(f), before);
    }

    // A file of the code that no register row names is moved to the archive
    // folder before a registration; one that cannot be moved (there is no
    // archive folder to take it) refuses the registration with nothing
    // written, once, and the registration goes through when it can be moved.
    void aLeftoverThatCannotBeMovedRefusesTheRegistration_data() { sowAndBoar(); }
    void aLeftoverThatCannotBeMovedRefusesTheRegistration()
    {
        QFETCH(bool, sow);
        FixtureFarm f;
        herdFarm(f);
        const QString leftover = ownFile(sow);
        QVERIFY(QFile::copy(f.path(leftover.section('/', 0, 0) + ".mdb"), f.path(leftover)));
        const QString before = lotinputs::snapshot(f);
        msg::Script script;
        ArchiveFolderTaken blocked(f);
        const std::unique_ptr<Form> w = registration(sow);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.shown().first().text.contains(f.path("borrados")), qPrintable(script.texts().first()));
        QCOMPARE(script.shown().first().icon, msg::Icon::Critical);
        QVERIFY(!w->ended());
        blocked.release();
        QCOMPARE(lotinputs::snapshot(f), before);

        script.clear();
        click(*w, "Command2");
        QCOMPARE(script.texts(), QStringList{});
        QVERIFY(w->ended());
        QCOMPARE(filesOf(f, "borrados"), QStringList{sow ? "Cerda12.5 15.03.24.mdb" : "Verraco3.7 15.03.24.mdb"});
        QCOMPARE(registered(f, sow), 1);
    }

    // An animal whose removal left its file to the next start is registered
    // again before it, once the cause is gone: the registration finishes the
    // removal first (the old file goes, without a copy) and makes her file
    // anew.
    void aRegistrationAfterARemovalLeftPending_data() { sowAndBoar(); }
    void aRegistrationAfterARemovalLeftPending()
    {
        QFETCH(bool, sow);
        FixtureFarm f;
        registeredHerd(f);
        const QString file = ownFile(sow);
        msg::Script script;
        bool failed = false;
        posting::setHook([&](const QString& instant) {
            if (instant == "commit:done" && !failed) {
                failed = true;
                throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(f.path(file)));
            }
        });
        QVERIFY(removal(sow)->ended());
        posting::setHook({});
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, msg::Icon::Warning);
        QVERIFY(QFile::exists(f.path(file)));

        script.clear();
        const std::unique_ptr<Form> w = registration(sow);
        QCOMPARE(script.texts(), QStringList{});
        QVERIFY(w->ended());
        QCOMPARE(registered(f, sow), 1);
        QCOMPARE(f.value(f.path(file), "SELECT Observaciones FROM configuracion").toString(),
                 QString(sow ? "Segunda " : "Segundo "));
        QCOMPARE(filesOf(f, "borrados"), QStringList{});
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(posting::recover(f.dataDir()), QString());
        QVERIFY(QFile::exists(f.path(file)));
    }
};

QTEST_MAIN(TstPendingSteps)
#include "tst_pending_steps.moc"

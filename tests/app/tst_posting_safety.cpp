// Postings as a data-safety reviewer tries them: a program killed inside a
// large transaction, a second copy of the program started on the same data,
// a file that cannot be written or that another program holds, and the
// amounts the books keep.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "archivarlote.h"
#include "bank.h"
#include "childproc.h"
#include "compracerdos.h"
#include "controls.h"
#include "database.h"
#include "datadir.h"
#include "exact.h"
#include "expenses.h"
#include "fixture.h"
#include "folderlock.h"
#include "handover.h"
#include "killed.h"
#include "linkedfarm.h"
#include "lotinputs.h"
#include "messages.h"
#include "paymentwindow.h"
#include "posting.h"
#include "readonlyfolder.h"
#include "secondstart.h"
#include "startup.h"
#include "statement.h"
#include "testvfs.h"
#include "transferencia.h"
#include "venta.h"
#include "windows.h"

using namespace controls;
using namespace farmkills;

namespace {

// A supplier, and 3,000 animals staged for one purchase.
compra::Estado stagePurchase(FixtureFarm& f, int animals)
{
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre) VALUES ('Agro Sur')");
    const compracerdos::Cabecera h{"Agro Sur", "4471", "01/03/2024"};
    if (compracerdos::agregaRango(f.dataDir(), h, QString::number(animals), "1", "1", "20", "300"))
        qFatal("range refused");
    compra::Estado e;
    e.numero = "1";
    e.fecha = "01/03/2024";
    e.proveedor = "Agro Sur";
    e.factura = "4471";
    e.detalle = "Efectivo";
    e.total = QString::number(animals * 300);
    return e;
}

// A staged sale as a child program's arguments, and back.
QStringList saleArgs(const QString& dataDir, const venta::Estado& e, int perConnection = 8)
{
    return {dataDir, QString::number(perConnection), e.numero, e.fecha, e.cliente, e.tabla ? "1" : "0", e.precio,
            e.contado ? "1" : "0", e.dias, e.kilos, e.total, e.costo};
}

venta::Estado saleOf(const QStringList& a)
{
    venta::Estado e;
    e.numero = a.value(2);
    e.fecha = a.value(3);
    e.cliente = a.value(4);
    e.tabla = a.value(5) == "1";
    e.precio = a.value(6);
    e.contado = a.value(7) == "1";
    e.dias = a.value(8);
    e.kilos = a.value(9);
    e.total = a.value(10);
    e.costo = a.value(11);
    return e;
}

// The programs the tests start beside themselves.
const childproc::Named saleChild("sale", [](const QStringList& a) {
    setCamino(a.value(0));
    msg::Script quiet;  // a box the posting shows answers itself
    const venta::Procesado p = venta::procesa(a.value(0), saleOf(a), a.value(1).toInt());
    return p.rechazo ? 3 : 0;
});

const childproc::Named purchaseChild("purchase", [](const QStringList& a) {
    setCamino(a.value(0));
    msg::Script quiet;
    compra::Estado e;
    e.numero = a.value(1);
    e.fecha = a.value(2);
    e.proveedor = a.value(3);
    e.factura = a.value(4);
    e.detalle = a.value(5);
    e.total = a.value(6);
    return compracerdos::registra(a.value(0), e, a.value(7)).rechazo ? 3 : 0;
});

// The program's start on a root folder: prints each message it shows, one
// a line, and answers 0 when it would go on to its main window.
// The program started, then killed (SIGKILL) when its lot deletion reaches an instant.
const childproc::Named startAndDie("start-and-die", [](const QStringList& a) {
    qputenv("TIRSAL_ROOT", a.value(0).toUtf8());
    msg::Script answers;
    if (!startup::prepareFolders())
        return 3;
    const QString instant = a.value(1);
    posting::setHook([instant](const QString& at) {
        if (at == instant)
            ::kill(::getpid(), SIGKILL);
    });
    lots::eliminaLote(Camino(), "5");
    return 0;
});

// Another program holding a lock on a file until its input is closed: a
// read lock (a read transaction), a write lock (a write transaction), a
// write lock with a live rollback journal (a row written, not committed), or
// an exclusive lock (which keeps out readers too).
const childproc::Named holdChild("hold", [](const QStringList& a) {
    db::Connection c(a.value(0));
    if (a.value(1) == "write") {
        c.exec("BEGIN IMMEDIATE");
    } else if (a.value(1) == "journal") {
        c.exec("BEGIN IMMEDIATE");
        c.write("INSERT INTO OtrosGastos (Valor) VALUES (77)");
    } else if (a.value(1) == "exclusive") {
        c.exec("BEGIN EXCLUSIVE");
    } else {
        c.exec("BEGIN");
        c.value("SELECT count(*) FROM sqlite_master");
    }
    std::printf("held\n");
    std::fflush(stdout);
    char buf[64];
    while (::read(0, buf, sizeof buf) > 0) {
    }
    return 0;
});

// A posting scenario: a farm made ready, and the child that posts on it.
struct Scenario {
    std::function<void(FixtureFarm&)> setup;
    QString child;
    std::shared_ptr<QStringList> args = std::make_shared<QStringList>();
};

Scenario scenario(const QString& name)
{
    Scenario s;
    if (name == "sale") {
        // More lots than one connection holds, every lot emptied and archived.
        s.child = "sale";
        s.setup = [args = s.args](FixtureFarm& f) {
            saleFarm(f, 12, 15);
            QList<int> lots;
            for (int l = 101; l <= 112; ++l)
                lots << l;
            *args = saleArgs(f.dataDir(), stage(f, lots));
        };
        return s;
    }
    s.child = "purchase";
    s.setup = [args = s.args](FixtureFarm& f) {
        const compra::Estado e = stagePurchase(f, 3000);
        *args = QStringList{f.dataDir(), e.numero, e.fecha, e.proveedor, e.factura, e.detalle, e.total, "60000"};
    };
    return s;
}

using secondstart::alreadyOpen;
using secondstart::Held;

// What the next start finds: no journal of any kind, every file whole.
void checkStart(FixtureFarm& f, const QString& before, const QString& after, const QString& what)
{
    posting::recover(f.dataDir());
    QVERIFY2(datadir::prepare(f.dataDir()).isEmpty(), qPrintable(what));
    QVERIFY2(killed::journalsUnder(f.dataDir()).isEmpty(),
             qPrintable(what + ": " + killed::journalsUnder(f.dataDir()).join(", ")));
    QVERIFY2(!QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));
    QDirIterator it(f.dataDir(), {"*.mdb"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QVERIFY2(killed::integrity(file) == "ok", qPrintable(what + ": " + file));
    }
    const QString now = lotinputs::snapshot(f);
    QVERIFY2(now == before || now == after, qPrintable(what + ": neither before nor after"));
}

// A farm of 14 lots with a bank row of 5000, a sale of every lot staged
// (two groups of files), and that sale killed once its first group is
// committed: the sale half done, its journal and copies left. Answers the
// sale's arguments.
QStringList killedSale(FixtureFarm& f)
{
    saleFarm(f, 14, 2);
    f.exec("contab.mdb", "INSERT INTO banco (transaccion, Numero, fecha, valor, descripcion, Anombre) "
                         "VALUES ('consignacion', 1, '2024-03-01', 5000, 'Venta', 'Granja Sur')");
    QList<int> lots;
    for (int l = 101; l <= 114; ++l)
        lots << l;
    const QStringList args = saleArgs(f.dataDir(), stage(f, lots));
    if (!childproc::run("sale", args, "group:committed").killed)
        qFatal("the sale was not killed");
    return args;
}

// The bank row of a farm, its amount changed.
bank::Row bankEdit(FixtureFarm& f, const QString& valor)
{
    const auto rows = bank::rows(f.dataDir());
    if (rows.size() != 1)
        qFatal("no bank row");
    bank::Row r = rows.first();
    r.valor = valor;
    return r;
}

double bankAmount(FixtureFarm& f) { return f.value("contab.mdb", "SELECT valor FROM banco").toDouble(); }

// What a write is told: its refusal's text, or that it went through.
QString told(const std::function<void()>& write)
{
    try {
        write();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return QStringLiteral("(written)");
}

}  // namespace

class TstPostingSafety : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        testvfs::setReadOnly({});
        folderlock::releaseAll();
        windows::unloadAll();
    }

    // A kill inside the transaction of a large posting (a sale over more lots
    // than one connection holds, a purchase of 3,000 animals), at an instant
    // of its own and at instants spread over its whole run: the next start
    // leaves no journal, every file whole, and the data directory as it was
    // before the posting or as after it.
    void killInsideALargePosting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("inside");   // instants inside a transaction
        QTest::addColumn<QStringList>("between");  // instants between the posting's steps
        QTest::newRow("sale over 12 lots") << "sale" << QStringList{"group:written", "group:written#2"}
                                           << QStringList{"group:committed", "commit:journal"};
        QTest::newRow("purchase of 3,000 animals") << "purchase" << QStringList{"commit:journal"}
                                                   << QStringList{"create:copied"};
    }
    void killInsideALargePosting()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, between);
        const QStringList instants = inside + between;
        const Scenario s = scenario(name);
        QString before, after;
        qint64 runUs = 0;
        {
            FixtureFarm f;
            s.setup(f);
            before = lotinputs::snapshot(f);
            QElapsedTimer t;
            t.start();
            QCOMPARE(childproc::run(s.child, *s.args).code, 0);
            runUs = t.nsecsElapsed() / 1000;
            after = lotinputs::snapshot(f);
        }
        QVERIFY(before != after);

        const int spread = 6;
        for (int k = 0; k < instants.size() + spread; ++k) {
            FixtureFarm f;
            s.setup(f);
            QCOMPARE(lotinputs::snapshot(f), before);
            QString what;
            if (k < instants.size()) {
                what = "killed at " + instants[k];
                QVERIFY2(childproc::run(s.child, *s.args, instants[k]).killed, qPrintable(what));
                if (inside.contains(instants[k]))
                    QVERIFY2(!killed::journalsUnder(f.dataDir()).isEmpty(), qPrintable(what + ": no hot journal left"));
            } else {
                const int delay = int(runUs * (k - instants.size() + 0.5) / spread);
                what = QStringLiteral("killed after %1 us of %2").arg(delay).arg(runUs);
                childproc::run(s.child, *s.args, QString(), delay);
            }
            checkStart(f, before, after, what);
        }
    }

    // A farm kept, whole or in part, on another disk and reached through a
    // link (the root folder, "Lotes" or "borrados"): a posting that archives
    // lots there, killed at each of its instants, is finished or undone by
    // the next start as on any farm, never refused as another farm's. The
    // start says which, and the files, each read whole, hold all of the
    // posting or none of it; no journal or copy is left, and the farm can
    // be written.
    void aKilledPostingIsSettledThroughALink_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("posting");
        for (const char* linked : {"root", "Lotes", "borrados"})
            for (const char* posting : {"sale", "transfer", "archive"})
                QTest::addRow("%s linked, %s", linked, posting) << linked << posting;
    }
    void aKilledPostingIsSettledThroughALink()
    {
        QFETCH(QString, linked);
        QFETCH(QString, posting);
        const QString finished = finishedText(postingWords(posting));
        const QString undone = undoneText(postingWords(posting));
        // The farm's files, the folder kept elsewhere named alike in every farm.
        const auto state = [](FixtureFarm& f, const QTemporaryDir& elsewhere) {
            return farmFiles(f).replace(elsewhere.path(), "<elsewhere>");
        };
        QString before, after;
        QStringList instants;
        {
            FixtureFarm f;
            QTemporaryDir elsewhere;
            const auto post = linkedFarm(f, posting, linked, elsewhere.path());
            before = state(f, elsewhere);
            posting::setHook([&](const QString& at) { instants << at; });
            post();
            posting::setHook({});
            after = state(f, elsewhere);
        }
        QVERIFY(before != after);
        QVERIFY2(instants.size() >= 4, qPrintable(instants.join(", ")));

        for (int k = 0; k < instants.size(); ++k) {
            const QString what = QStringLiteral("killed at %1 (%2)").arg(k).arg(instants[k]);
            FixtureFarm f;
            QTemporaryDir elsewhere;
            const ReleaseLocks release;
            const auto post = linkedFarm(f, posting, linked, elsewhere.path());
            int calls = 0;
            posting::setHook([&](const QString&) {
                if (calls++ == k)
                    throw posting::Killed{};
            });
            QVERIFY_THROWS_EXCEPTION(posting::Killed, post());
            posting::setHook({});
            QVERIFY2(QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));

            msg::Script answers;
            QVERIFY2(startup::prepareFolders(), qPrintable(what));
            const QString told = answers.texts().join("\n");
            QVERIFY2(told == finished || told == undone, qPrintable(what + ": " + told));
            QVERIFY2(state(f, elsewhere) == (told == finished ? after : before), qPrintable(what));
            QVERIFY2(!QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));
            QVERIFY2(!QFileInfo::exists(f.path("asiento-copias")), qPrintable(what));
            QVERIFY2(killed::journalsUnder(f.dataDir()).isEmpty() && killed::journalsUnder(elsewhere.path()).isEmpty(),
                     qPrintable(what));
            QCOMPARE(db::writeRefusal(Camino() + "actual.mdb"), QString());
        }
    }

    // The disk that holds a farm's lots is away (the link "Lotes" leads
    // nowhere) when the program starts after a sale killed half-way: the
    // start takes the sale for this farm's, not another's; it puts no copy
    // back while a lot's cannot go back, names the folder and the lot's
    // file as the data folder names them, changes no file and opens the
    // farm for reading only: a lot, once the disk is back, is not written
    // while the program runs. The next start undoes the sale.
    void aStartWithALinkedFolderAwayChangesNothing()
    {
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = linkedFarm(f, "sale", "Lotes", elsewhere.path());
        const QString before = farmFiles(f);
        posting::setHook([](const QString& at) {
            if (at == "group:committed")
                throw posting::Killed{};
        });
        QVERIFY_THROWS_EXCEPTION(posting::Killed, post());
        posting::setHook({});
        const QString halfDone = farmFiles(f);
        QVERIFY(halfDone != before);

        const QString disk = elsewhere.filePath("Lotes");
        QVERIFY(QDir().rename(disk, disk + ".fuera"));
        QString said;
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            said = answers.texts().join("\n");
        }
        // The sale in the farmer's words, the folder away and where its link
        // leads, what to do, and that the farm only reads until then.
        const QString lots = f.dataDir() + "Lotes";
        QCOMPARE(said, "No se pudo terminar ni deshacer la operación que quedó interrumpida: la venta de la factura 1 "
                       "a Granja Sur.\n"
                       "No está la carpeta Lotes de los datos (" + lots + ", un enlace a " + disk + "): la carpeta a la "
                       "que lleva el enlace no se encuentra (¿no está conectado el disco que la guarda?). Conecte el "
                       "disco que guarda esa carpeta, o vuelva a ponerla en su lugar, y abra el programa de nuevo.\n"
                       "La operación escribió en esa carpeta: no se tocó ningún archivo.\n"
                       "Los datos se abren solo para consulta hasta que el programa, al abrirse, termine o deshaga "
                       "esa operación: las ventanas la muestran tal como quedó, a medias, y no se guardará ningún "
                       "cambio.");
        const QString readOnly = db::writeRefusal(f.path("actual.mdb"));
        QVERIFY(!readOnly.isEmpty());
        // Back while the program runs, the lots are the farm's: not written.
        QVERIFY(QDir().rename(disk + ".fuera", disk));
        QCOMPARE(told([&] { f.exec(f.lotPath(101), "INSERT INTO OtrosGastos (Valor) VALUES (1)"); }), readOnly);
        QCOMPARE(farmFiles(f), halfDone);

        folderlock::releaseAll();
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        }
        QCOMPARE(farmFiles(f), before);
    }

    // A table of the books that another program made anew WITHOUT ROWID
    // (the invoices' counters of "contab.mdb"), which the program reads and
    // writes by row number: a sale, in one transaction and in groups, is
    // refused naming that table and its file, and nothing is written.
    void aTableWithoutRowidIsNamed()
    {
        for (int perConnection : {8, 1}) {
            FixtureFarm f;
            saleFarm(f, 3, 2);
            const venta::Estado e = stage(f, {101, 102, 103});
            QStringList columns;
            for (const QString& c : f.open("contab.mdb")->columns("last"))
                columns << db::quote(c);
            for (const QString& sql :
                 QStringList{"ALTER TABLE last RENAME TO anterior",
                  QStringLiteral("CREATE TABLE last (%1, PRIMARY KEY (%2)) WITHOUT ROWID")
                      .arg(columns.join(", "), columns.first()),
                  QStringLiteral("INSERT INTO last SELECT %1 FROM anterior").arg(columns.join(", ")),
                  QStringLiteral("DROP TABLE anterior")})
                f.exec("contab.mdb", sql);
            const QString before = lotinputs::snapshot(f);
            msg::Script quiet;
            QCOMPARE(told([&] { venta::procesa(f.dataDir(), e, perConnection); }),
                     "No se pudo usar la tabla last del archivo " + f.path("contab.mdb") +
                         ": es una tabla sin número de fila (WITHOUT ROWID), que el programa no lee ni escribe "
                         "(no such column: rowid).");
            QCOMPARE(quiet.texts(), QStringList{});
            QCOMPARE(lotinputs::snapshot(f), before);
            QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        }
    }

    // A file the posting cannot write is named in the refusal, and nothing
    // is written: a lot of a sale, in one transaction and in groups, and a
    // lot of a spread expense, each opened read-only (as a file the program
    // may not write is, whoever runs it) or refusing the write itself.
    void aFileThatCannotBeWrittenIsNamed_data()
    {
        QTest::addColumn<bool>("readOnly");  // else a trigger refuses the write
        QTest::newRow("read-only file") << true;
        QTest::newRow("a trigger refuses the write") << false;
    }
    void aFileThatCannotBeWrittenIsNamed()
    {
        QFETCH(bool, readOnly);
        testvfs::install();
        const auto refuse = [&](FixtureFarm& f, const QString& file) {
            if (readOnly) {
                testvfs::setReadOnly({file});
                return;
            }
            for (const char* table : {"Animales", "OtrosGastos"})
                for (const char* what : {"INSERT", "UPDATE", "DELETE"})
                    f.exec(file, QStringLiteral("CREATE TRIGGER \"no%1%2\" BEFORE %2 ON %1 BEGIN "
                                                "SELECT RAISE(ABORT, 'no se puede'); END")
                                     .arg(table, what));
        };
        for (int perConnection : {8, 1}) {
            FixtureFarm f;
            saleFarm(f, 3, 2);
            const venta::Estado e = stage(f, {101, 102, 103}, QStringList{"1"});
            refuse(f, f.lotPath(102));
            const QString before = lotinputs::snapshot(f);
            msg::Script quiet;
            try {
                venta::procesa(f.dataDir(), e, perConnection);
                QFAIL("the sale should be refused");
            } catch (const Failure& failure) {
                QVERIFY2(failure.text().startsWith("Error en la base de datos 102.mdb: "), qPrintable(failure.text()));
            }
            testvfs::setReadOnly({});
            QCOMPARE(lotinputs::snapshot(f), before);
            QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
            QCOMPARE(killed::journalsUnder(f.dataDir()), QStringList());
        }
        for (int groupSize : {db::kMaxAttached + 1, 2}) {
            FixtureFarm f;
            for (int l = 101; l <= 103; ++l) {
                f.addLot(l, kStart, 10);
                f.addAnimal(l, "1", kStart, 20, 10);
            }
            refuse(f, f.lotPath(103));
            const QString before = lotinputs::snapshot(f);
            try {
                supplies::spreadExpense(f.dataDir(), {"Electricidad", "1", "30", "10/03/2024"},
                                        supplies::Split::Equal, groupSize);
                QFAIL("the spread should be refused");
            } catch (const Failure& failure) {
                QVERIFY2(failure.text().startsWith("Error en la base de datos 103.mdb: "), qPrintable(failure.text()));
            }
            testvfs::setReadOnly({});
            QCOMPARE(lotinputs::snapshot(f), before);
        }
    }

    // Another program reading a lot file (a read lock: the commit cannot
    // write it) or writing it (a write lock: no write can) while a sale or
    // a transfer writes it: the refusal names that lot file as in use by
    // another program, and nothing is written.
    void aFileAnotherProgramHoldsIsNamed_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("lock");
        for (const char* posting : {"sale", "transfer"})
            for (const char* lock : {"read", "write"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 lock").arg(posting, lock)))
                    << QString::fromLatin1(posting) << QString::fromLatin1(lock);
    }
    void aFileAnotherProgramHoldsIsNamed()
    {
        QFETCH(QString, posting);
        QFETCH(QString, lock);
        FixtureFarm f;
        saleFarm(f, 3, 2);
        std::function<void()> post;
        if (posting == "sale") {
            const venta::Estado e = stage(f, {101, 102, 103}, QStringList{"1"});
            post = [&f, e] { venta::procesa(f.dataDir(), e); };
        } else {
            post = [&f] {
                transferencia::transfiere(f.dataDir(), {"101", "102", QDate(2024, 3, 11), {{"1", "3"}}});
            };
        }
        const QString held = f.lotPath(102);
        const QString before = lotinputs::snapshot(f);
        {
            const db::BusyTimeout shortWait(100);
            childproc::Background other("hold", {held, lock});
            QVERIFY(other.waitForLine("held"));
            msg::Script quiet;
            try {
                post();
                QFAIL("the posting should be refused");
            } catch (const Failure& failure) {
                QVERIFY2(failure.text().startsWith("El archivo " + held + " está en uso por otro programa"),
                         qPrintable(failure.text()));
            }
        }
        QCOMPARE(lotinputs::snapshot(f), before);
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(killed::journalsUnder(f.dataDir()), QStringList());
    }

    // A sale killed after its first group, then a start on a data folder
    // that cannot be written (full or read-only media, another user's
    // folder): the start can neither finish nor undo the sale, says which
    // and why, and the farm opens for reading only. Every write is refused
    // with that message while the program runs, also once the folder can be
    // written again: a plain edit, a posting, a file copied. The next start
    // undoes the sale, and an edit made after it stays at the start after.
    void aFarmThatCannotBeMendedIsNotWritten()
    {
        FixtureFarm f;
        const ReleaseLocks release;
        const QStringList args = killedSale(f);
        const QString halfDone = farmFiles(f);
        const bank::Row edited = bankEdit(f, "4000");
        QString refusal;
        {
            ReadOnlyFolder readOnly(f.dataDir());
            if (!readOnly.made())
                QSKIP("this file system cannot make a folder immutable");
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts().size(), 1);
            refusal = answers.texts().value(0);
        }
        QVERIFY2(refusal.startsWith("No se pudo terminar ni deshacer la operación que quedó interrumpida: la venta "
                                    "de la factura 1 a Granja Sur.\nNo se pudo devolver el archivo " +
                                    f.path("actual.mdb")),
                 qPrintable(refusal));
        QVERIFY2(refusal.endsWith("\nLos datos se abren solo para consulta hasta que el programa, al abrirse, termine "
                                  "o deshaga esa operación: las ventanas la muestran tal como quedó, a medias, y no "
                                  "se guardará ningún cambio."),
                 qPrintable(refusal));
        QCOMPARE(farmFiles(f), halfDone);

        // What only reads works: the bank statement shows the book's row,
        // and no file of the farm changes by a byte.
        const QByteArray bytes = rawFiles(f.dataDir());
        QCOMPARE(told([&] { bank::clearStatement(f.dataDir()); }), QString("(written)"));
        bank::Statement statement;
        QCOMPARE(told([&] { statement = bank::fillStatement(f.dataDir(), {}, {}, bank::Filter::Todas); }),
                 QString("(written)"));
        QCOMPARE(statement.rows, 1);
        QCOMPARE(statement.deposits, 5000.0);
        const QList<QVariantMap> shown = bank::statementRows(f.dataDir());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.value(0).value("Anombre").toString(), QString("Granja Sur"));
        QCOMPARE(rawFiles(f.dataDir()), bytes);

        QCOMPARE(told([&] { bank::storeEdit(f.dataDir(), edited); }), refusal);
        QCOMPARE(told([&] { venta::procesa(f.dataDir(), saleOf(args)); }), refusal);
        QCOMPARE(told([&] { files::copy(f.path("actual.mdb"), f.path("copia.mdb")); }), refusal);
        QCOMPARE(farmFiles(f), halfDone);
        QCOMPARE(bankAmount(f), 5000.0);

        folderlock::releaseAll();  // the program ends; the next start undoes the sale
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        }
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 0);
        QCOMPARE(told([&] { bank::storeEdit(f.dataDir(), edited); }), QString("(written)"));
        folderlock::releaseAll();
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{});
        }
        QCOMPARE(bankAmount(f), 4000.0);
    }

    // A file the killed sale had written and that was changed after it (by
    // another program, or by hand) keeps that change: the recovery puts no
    // copy back, names the file, says what the farmer can do, and keeps the
    // copies and the journal.
    void aCopyNeverGoesBackOverALaterChange()
    {
        const QString file = "contab.mdb";
        FixtureFarm f;
        killedSale(f);
        f.exec(file, "UPDATE banco SET valor = 4000");
        const QString changed = farmFiles(f);
        const QString text = told([&] { posting::recover(f.dataDir()); });
        QVERIFY2(text.startsWith("El archivo " + f.path(file) +
                                 " cambió después de la operación interrumpida: no se le devolvió su copia, para no "
                                 "perder esos cambios. La copia quedó en "),
                 qPrintable(text));
        QVERIFY2(text.endsWith(".\nPara deshacer la operación, ponga esa copia en lugar del archivo (se pierden los "
                               "cambios hechos en él después de la operación) o deje el archivo como lo dejó la "
                               "operación, fila por fila y sin compactarlo, y vuelva a iniciar el programa."),
                 qPrintable(text));
        QCOMPARE(farmFiles(f), changed);
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));
    }

    // The two ways out the refusal names both work. A file brought back by
    // hand to what the posting left in it (the later change undone, whatever
    // its header counter says now) is taken: the next start undoes the
    // posting. A journal that does not know what the posting left (one
    // written before it noted that) names only the copy, and the copy put in
    // the file's place is taken.
    void theWaysOutTheRefusalNamesWork_data()
    {
        QTest::addColumn<bool>("leftKnown");
        QTest::newRow("file brought back by hand") << true;
        QTest::newRow("copy put in place") << false;
    }
    void theWaysOutTheRefusalNamesWork()
    {
        QFETCH(bool, leftKnown);
        const QString file = "contab.mdb";
        FixtureFarm f;
        const ReleaseLocks release;
        killedSale(f);
        if (!leftKnown) {
            QFile journal(posting::journalPath(f.dataDir()));
            QVERIFY(journal.open(QIODevice::ReadOnly));
            QJsonObject o = QJsonDocument::fromJson(journal.readAll()).object();
            journal.close();
            QVERIFY(o.contains("left"));
            o.remove("left");
            QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
            journal.write(QJsonDocument(o).toJson());
        }
        f.exec(file, "UPDATE banco SET valor = 4000");
        QString refusal;
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts().size(), 1);
            refusal = answers.texts().value(0);
        }
        // The program ends; the farmer mends the file with another program.
        folderlock::releaseAll();
        db::allowWrites();
        const QString copy = refusal.section(" La copia quedó en ", 1).section(".\n", 0, 0);
        QVERIFY2(QFile::exists(copy), qPrintable(refusal));
        const QString both = "Para deshacer la operación, ponga esa copia en lugar del archivo (se pierden los cambios "
                             "hechos en él después de la operación) o deje el archivo como lo dejó la operación, "
                             "fila por fila y sin compactarlo, y vuelva a iniciar el programa.";
        const QString copyOnly = "Para deshacer la operación, ponga esa copia en lugar del archivo (se pierden los "
                                 "cambios hechos en él después de la operación) y vuelva a iniciar el programa.";
        QVERIFY2(refusal.contains("\n" + (leftKnown ? both : copyOnly) + "\n"), qPrintable(refusal));
        if (leftKnown) {
            f.exec(file, "UPDATE banco SET valor = 5000");
        } else {
            QVERIFY(QFile::remove(f.path(file)));
            QVERIFY(QFile::copy(copy, f.path(file)));
        }
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        }
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(f.value(file, "SELECT count(*) FROM facturaser").toInt(), 0);
        QCOMPARE(bankAmount(f), 5000.0);
        QCOMPARE(db::writeRefusal(f.path(file)), QString());
    }

    // A file the killed sale copied aside but never wrote, changed after
    // the kill (by another program, or by hand), needs no copy back: the
    // start undoes the sale, the farm can be written, and the file keeps the
    // change.
    void aFileThePostingNeverWroteKeepsItsChange()
    {
        FixtureFarm f;
        const ReleaseLocks release;
        killedSale(f);
        const QString lot = "Lotes/114.mdb";
        f.exec(lot, "INSERT INTO OtrosGastos (Valor) VALUES (77)");
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        }
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(db::writeRefusal(f.path("contab.mdb")), QString());
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 0);
        QCOMPARE(f.value(lot, "SELECT count(*) FROM OtrosGastos WHERE Valor = 77").toInt(), 1);
        QCOMPARE(told([&] { bank::storeEdit(f.dataDir(), bankEdit(f, "4000")); }), QString("(written)"));
        QCOMPARE(bankAmount(f), 4000.0);
    }

    // A plain edit whose commit went through and whose clean-up failed (its
    // journal deleted, then an error) is stored and told so: no refusal. One
    // whose commit cannot go through (another program reads the file) is
    // refused with nothing stored.
    void aPlainEditIsToldWhatHappened()
    {
        testvfs::install();
        FixtureFarm f;
        f.exec("contab.mdb", "INSERT INTO banco (transaccion, Numero, fecha, valor, descripcion, Anombre) "
                             "VALUES ('consignacion', 1, '2024-03-01', 5000, 'Venta', 'Granja Sur')");
        testvfs::setFailAfterDelete([](const QString& path) { return path.endsWith("contab.mdb-journal"); });
        const QString stored = told([&] { bank::storeEdit(f.dataDir(), bankEdit(f, "4000")); });
        testvfs::setFailAfterDelete({});
        QCOMPARE(stored, QString("(written)"));
        QCOMPARE(bankAmount(f), 4000.0);

        childproc::Background other("hold", {f.path("contab.mdb"), "read"});
        QVERIFY(other.waitForLine("held"));
        const QString refused = told([&] { bank::storeEdit(f.dataDir(), bankEdit(f, "3000")); });
        QVERIFY2(refused.startsWith("El archivo " + f.path("contab.mdb") + " está en uso por otro programa"),
                 qPrintable(refused));
        QCOMPARE(bankAmount(f), 4000.0);
    }

    // A data folder that cannot be written (read-only, immutable): a plain
    // edit's refusal and a posting's name the file and say that its folder
    // cannot be written.
    void aFolderThatCannotBeWrittenIsSaidSo()
    {
        FixtureFarm f;
        saleFarm(f, 1, 2);
        f.exec("contab.mdb", "INSERT INTO banco (transaccion, Numero, fecha, valor, descripcion, Anombre) "
                             "VALUES ('consignacion', 1, '2024-03-01', 5000, 'Venta', 'Granja Sur')");
        const bank::Row edited = bankEdit(f, "4000");
        const venta::Estado e = stage(f, {101}, QStringList{"1"});
        const QString before = lotinputs::snapshot(f);
        const QString folder = QFileInfo(f.path("contab.mdb")).absolutePath();
        ReadOnlyFolder readOnly(f.dataDir());
        if (!readOnly.made())
            QSKIP("this file system cannot make a folder immutable");
        const QString edit = told([&] { bank::storeEdit(f.dataDir(), edited); });
        QVERIFY2(edit.startsWith("Error en la base de datos contab.mdb: no se puede escribir en la carpeta " +
                                 folder + " ("),
                 qPrintable(edit));
        msg::Script quiet;
        const QString sale = told([&] { venta::procesa(f.dataDir(), e); });
        QVERIFY2(sale.contains("no se puede escribir en la carpeta " + folder), qPrintable(sale));
        readOnly.lift();
        QCOMPARE(lotinputs::snapshot(f), before);
    }

    // A second copy of the program started on the same data while a sale
    // is paused between its groups, and again inside a group: it shows its
    // message, ends, and changes no file; the sale ends whole.
    void aSecondProgramOnTheSameDataEnds_data()
    {
        QTest::addColumn<QString>("pause");
        QTest::addColumn<bool>("otherRoot");  // started on another root whose settings name the data folder
        for (const bool other : {false, true}) {
            const char* through = other ? "another root" : "the same root";
            QTest::addRow("between groups, %s", through) << "group:committed" << other;
            QTest::addRow("inside a group, %s", through) << "group:written" << other;
        }
    }
    void aSecondProgramOnTheSameDataEnds()
    {
        QFETCH(QString, pause);
        QFETCH(bool, otherRoot);
        FixtureFarm f;
        const ReleaseLocks release;
        saleFarm(f, 4, 2);
        const venta::Estado e = stage(f, {101, 102, 103, 104});
        QTemporaryDir other;
        if (otherRoot)
            QVERIFY(secondstart::rootNaming(other.path(), f.dataDir()));
        const QString secondRoot = otherRoot ? other.path() : f.root();
        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        bool paused = false;
        childproc::Ended second;
        QByteArray filesBefore, filesAfter;
        posting::setHook([&](const QString& instant) {
            if (instant != pause || paused)
                return;
            paused = true;
            filesBefore = rawFiles(f.root());
            second = childproc::run("start", {secondRoot});
            filesAfter = rawFiles(f.root());
        });
        const venta::Procesado done = venta::procesa(f.dataDir(), e, 1);  // a lot a group
        posting::setHook({});
        QVERIFY(paused);
        QCOMPARE(second.code, 3);
        QCOMPARE(second.out, otherRoot ? alreadyOpen(f.dataDir(), Held::Data) : alreadyOpen(f.root(), Held::Root));
        QVERIFY(filesAfter == filesBefore);

        QVERIFY(!done.rechazo);
        QCOMPARE(done.archivados.size(), 4);
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 1);
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(killed::journalsUnder(f.dataDir()), QStringList());
        QCOMPARE(answers.texts(), QStringList{});
    }

    // A read that meets another program's lock names the file held, also
    // inside a transaction that has written another file.
    void aBusyReadNamesItsFile()
    {
        FixtureFarm f;
        const QString lot = f.addLot(102, kStart, 1);
        db::Connection c(f.path("actual.mdb"));
        c.attach(lot, "f1");
        c.exec("BEGIN");
        c.write("DELETE FROM Lotesb WHERE Codigo = 999");
        c.write("INSERT INTO Lotesb (Codigo) VALUES (998)");
        const db::BusyTimeout shortWait(100);
        childproc::Background other("hold", {lot, "exclusive"});
        QVERIFY(other.waitForLine("held"));
        try {
            c.value("SELECT count(*) FROM f1.OtrosGastos");
            QFAIL("the read went through");
        } catch (const Failure& failure) {
            QCOMPARE(failure.text(), "El archivo " + lot + " está en uso por otro programa (database is locked).");
        }
        c.rollback();
    }

    // The start's recovery leaves alone the rollback journal of a file
    // another program is writing (its live journal, not a leftover): the
    // file keeps its lock and its journal, and that program's transaction
    // is its own to end.
    void aLiveJournalIsLeftAlone()
    {
        FixtureFarm f;
        const QString lot = f.addLot(102, kStart, 1);
        const QString journal = lot + "-journal";
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QByteArray live;
        {
            childproc::Background other("hold", {lot, "journal"});
            QVERIFY(other.waitForLine("held"));
            QVERIFY(QFile::exists(journal));
            live = bytes(journal);
            QVERIFY_THROWS_EXCEPTION(Failure, posting::recover(f.dataDir()));
            QVERIFY(QFile::exists(journal));
            QCOMPARE(bytes(journal), live);
        }
        // That program ended without committing: its row never was.
        QCOMPARE(f.value(lot, "SELECT count(*) FROM OtrosGastos WHERE Valor = 77").toInt(), 0);
        QCOMPARE(killed::integrity(lot), QString("ok"));
        QVERIFY(!QFile::exists(journal));
    }

    // A start that compares the files of a killed sale with their copies
    // says so from the first file, in a box with the program's title that
    // names the file; the box is gone when the start tells what it did.
    void aStartSaysWhichFileItCompares()
    {
        FixtureFarm f;
        const ReleaseLocks release;
        killedSale(f);
        struct Seen : QObject {
            QStringList labels;
            QStringList titles;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    if (auto* d = qobject_cast<QProgressDialog*>(o)) {
                        labels << d->labelText();
                        titles << d->windowTitle();
                    }
                return false;
            }
        } seen;
        qApp->installEventFilter(&seen);
        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        qApp->removeEventFilter(&seen);
        QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        QCOMPARE(seen.titles, QStringList{msg::kTitle});
        QVERIFY2(QRegularExpression("^Comprobando (actual|contab|Muertes)\\.mdb…$").match(seen.labels.value(0)).hasMatch(),
                 qPrintable(seen.labels.join(", ")));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(w));
    }

    // A start whose data folder holds no journal of its own in the
    // journal's place (a FIFO, a link to another farm's journal, another
    // farm's journal copied in) is not kept waiting and undoes nothing of
    // another farm's: it names the journal and what is there, and opens the
    // farm for reading only. The other farm's own start undoes its sale.
    void aStartReadsOnlyItsOwnJournal_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("said");
        QTest::newRow("a FIFO") << "fifo" << "hay una tubería (FIFO), no un archivo común";
        QTest::newRow("a link to another farm's journal") << "link" << "hay un enlace, no un archivo común";
        QTest::newRow("another farm's journal copied") << "copy" << "que no es de esta carpeta de datos";
    }
    void aStartReadsOnlyItsOwnJournal()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, said);
        const ReleaseLocks release;
        FixtureFarm other;
        killedSale(other);
        const QString othersJournal = posting::journalPath(other.dataDir());
        const QString othersFiles = farmFiles(other);
        FixtureFarm f;
        f.addLot(5, kStart, 1);
        const QString journal = posting::journalPath(f.dataDir());
        if (inPlace == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        else if (inPlace == "link")
            QVERIFY(QFile::link(othersJournal, journal));
        else
            QVERIFY(QFile::copy(othersJournal, journal));
        const QString before = farmFiles(f);
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts().size(), 1);
            const QString text = answers.texts().value(0);
            QVERIFY2(text.startsWith("No se pudo terminar ni deshacer ") && text.contains(journal) &&
                         text.contains(said) && text.contains("Los datos se abren solo para consulta"),
                     qPrintable(text));
        }
        QCOMPARE(farmFiles(f), before);
        QCOMPARE(farmFiles(other), othersFiles);
        QVERIFY(!db::writeRefusal(f.path("actual.mdb")).isEmpty());
        folderlock::releaseAll();
        qputenv("TIRSAL_ROOT", other.root().toUtf8());
        {
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("sale"))});
        }
        QVERIFY(!QFile::exists(othersJournal));
    }

    // A program killed with SIGKILL leaves its lock files, and the system
    // lets its locks go: the next start holds the folders and undoes the
    // posting the kill cut short.
    void aLockLeftByAKilledProgramLetsTheNextStartIn()
    {
        FixtureFarm f;
        const ReleaseLocks release;
        f.addLot(5, kStart, 1);
        f.addLot(6, kStart, 1);
        const QString before = lotinputs::snapshot(f);
        const childproc::Ended dead = childproc::run("start-and-die", {f.root(), "commit:journal"});
        QVERIFY(dead.killed);
        for (const QString& folder : {f.root(), f.dataDir()})
            QVERIFY2(QFile::exists(QDir(folder).filePath(folderlock::kName)), qPrintable(folder));
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));

        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        QCOMPARE(answers.texts(), QStringList{undoneText(postingWords("archive"))});
        // This program holds the root now, as another start is told.
        QCOMPARE(childproc::run("start", {f.root()}).out, alreadyOpen(f.root(), Held::Root));
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(lotinputs::snapshot(f).remove(QRegularExpression("\\n?" + QRegularExpression::escape(folderlock::kName))),
                 before);
    }

    // Two data folders are open in two programs at once; a third program on
    // one of them ends, and so does one whose root names the same data
    // folder as another root's settings do.
    void oneProgramADataFolder()
    {
        FixtureFarm a;
        const ReleaseLocks release;
        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        FixtureFarm b;
        const childproc::Ended other = childproc::run("start", {b.root()});
        QCOMPARE(other.code, 0);
        QCOMPARE(other.out, QString());

        QCOMPARE(childproc::run("start", {a.root()}).out, alreadyOpen(a.root(), Held::Root));

        QTemporaryDir c;
        QVERIFY(secondstart::rootNaming(c.path(), a.dataDir()));
        const childproc::Ended sameData = childproc::run("start", {c.path()});
        QCOMPARE(sameData.code, 3);
        QCOMPARE(sameData.out, alreadyOpen(a.dataDir(), Held::Data));
        QCOMPARE(answers.texts(), QStringList{});
    }

    // A sale whose line comes to 349.999999999999 in floating point books
    // 350 in the invoice, its line and the receivable, and the payment
    // window shows 350.
    void theBooksHoldMoney()
    {
        FixtureFarm f;
        saleFarm(f, 1, 3);
        const venta::Estado e = stage(f, {101}, QStringList{"1"}, venta::Kilos::Promedio, "23.3333333333333", "15");
        QVERIFY(QString::number(23.3333333333333 * 15, 'g', 15) != "350");
        msg::Script quiet;
        QVERIFY(!venta::procesa(f.dataDir(), e).rechazo);
        // Exact texts: a fuzzy comparison would take 349.999999999999 for 350.
        QCOMPARE(exactly(f.value("contab.mdb", "SELECT Totalfactura FROM facturaser")), QString("350"));
        QCOMPARE(exactly(f.value("contab.mdb", "SELECT vtotal FROM factura")), QString("350"));
        const QVariantList owed = f.row("contab.mdb", "SELECT valor, saldo FROM ctasxcobrar");
        QCOMPARE(exactly(owed.value(0)), QString("350"));
        QCOMPARE(exactly(owed.value(1)), QString("350"));
        // The kilos are no money: they keep their decimals.
        QCOMPARE(exactly(f.value("contab.mdb", "SELECT cantidad FROM factura")), exactly(23.3333333333333));

        cont_ingresapago w;
        w.activate();
        pick(w, "Granja Sur");
        pick(w, "1", "Combo2");
        QCOMPARE(child<QLabel>(w, "Label10")->text(), QString("350"));
        QCOMPARE(text(w, "Text4"), QString("350"));
    }

    // The partners' figures hold money as the books do. A credit sale of
    // three lines that come to 1504.999999999995 each in floating point, each
    // kept to the cent, raises the client's balance and sales total by 4515;
    // a credit purchase of 100.3 takes a supplier's 499.9 to 600.2, where
    // plain addition leaves a residue.
    void thePartnersHoldMoney()
    {
        FixtureFarm f;
        saleFarm(f, 1, 3);
        f.exec("actual.mdb", "UPDATE clientes SET saldo = 100, Acumventas = 1000");
        const venta::Estado e = stage(f, {101}, std::nullopt, venta::Kilos::Promedio, "100.333333333333", "15");
        QCOMPARE(e.total, QString("4515"));
        msg::Script quiet;
        QVERIFY(!venta::procesa(f.dataDir(), e).rechazo);
        QCOMPARE(exactly(f.value("contab.mdb", "SELECT saldo FROM ctasxcobrar")), QString("4515"));
        const QVariantList client = f.row("actual.mdb", "SELECT saldo, Acumventas FROM clientes");
        QCOMPARE(exactly(client.value(0)), QString("4615"));
        QCOMPARE(exactly(client.value(1)), QString("5515"));

        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 499.9, 100.1)");
        // The purchase window opens on an empty staging table; the purchase
        // books the lines staged in it.
        venta::vaciaLineas(f.dataDir());
        QVERIFY(!compracerdos::agregaAnimal(f.dataDir(), {"Agro Sur", "4471", "01/03/2024"}, "1", "20", "100.3"));
        compra::Estado p;
        p.numero = "1";
        p.fecha = "01/03/2024";
        p.proveedor = "Agro Sur";
        p.factura = "4471";
        p.credito = true;
        p.dias = "30";
        p.total = "100.3";
        QVERIFY(!compracerdos::registra(f.dataDir(), p, "20").rechazo);
        const QVariantList supplier = f.row("actual.mdb", "SELECT saldo, Acumcompras FROM proveedores");
        QCOMPARE(exactly(supplier.value(0)), exactly(600.2));
        QCOMPARE(exactly(supplier.value(1)), exactly(200.4));
    }
};

TIRSAL_TEST_MAIN(TstPostingSafety)
#include "tst_posting_safety.moc"

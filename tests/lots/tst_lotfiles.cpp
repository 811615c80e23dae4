// A lot's file to be read, and every active lot's: the lots' folder behind a
// link whose disk is away, the folder gone, one or two lots' files gone, each
// said in one text naming the lots, the folder or the files, and what to do.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fixture.h"
#include "lot.h"

namespace {

// Glued straight after the list of lots, hence the leading full stop: "los lotes 1, 2 y 3" runs
// into ". No está la carpeta". %1 takes the folder as the program names it, %2 the place the link
// leads to.
const QString kFolderAway = QStringLiteral(
    ". No está la carpeta Lotes de los datos (%1, un enlace a %2): la carpeta a la que lleva el enlace no se "
    "encuentra (¿no está conectado el disco que la guarda?). Conecte el disco que guarda esa carpeta, o vuelva a "
    "ponerla en su lugar, y abra la ventana de nuevo.");
const QString kFolderGone = QStringLiteral(
    ". No está la carpeta Lotes de los datos (%1). Conecte el disco que guarda esa carpeta, o vuelva a ponerla en su "
    "lugar, y abra la ventana de nuevo.");
// Begins with a colon because the lot comes just before it: "el lote 2" + ": no se encuentra su
// archivo".
const QString kFileGone = QStringLiteral(
    ": no se encuentra su archivo %1. Vuelva a poner el archivo en su lugar (de una copia, si la tiene) y abra la "
    "ventana de nuevo.");
// %1 takes both paths at once, already joined with " y " by the caller.
const QString kFilesGone = QStringLiteral(
    ": no se encuentran sus archivos %1. Vuelva a poner los archivos en su lugar (de una copia, si la tiene) y abra "
    "la ventana de nuevo.");

// Reduces the lots to their codes, so one comparison checks which lots came back and in what
// order.
QStringList codes(const QList<lots::Lot>& lots)
{
    QStringList out;
    for (const lots::Lot& l : lots)
        out << l.code;
    return out;
}

}  // namespace

// Each test damages a fresh farm in one way, then compares the whole text of the Failure thrown by
// the lots functions, so a changed word, path or line break in a message fails here.
class TstLotFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureFarm> farm_;
    std::unique_ptr<QTemporaryDir> elsewhere_;  // the "other disk"

    // No separator is put in, so dataDir() has to end with one.
    QString lotsFolder() const { return farm_->dataDir() + QStringLiteral("Lotes"); }
    QString disk() const { return elsewhere_->path() + QStringLiteral("/usb/Lotes"); }

    // The lots' folder moved to the other disk and linked back, and the disk
    // then taken away: the link leads nowhere.
    void diskAway()
    {
        QVERIFY(QDir().mkpath(elsewhere_->path() + QStringLiteral("/usb")));
        farm_->keepElsewhere(QStringLiteral("Lotes"), disk());
        // Only the target's parent is renamed: the link stays in the data folder, still pointing
        // at usb/Lotes, which no longer exists.
        QVERIFY(QDir().rename(elsewhere_->path() + QStringLiteral("/usb"), elsewhere_->path() + QStringLiteral("/off")));
    }

private slots:
    // Qt Test runs this before each test and each data row, so files removed by one row are back
    // for the next.
    void init()
    {
        farm_ = std::make_unique<FixtureFarm>();
        elsewhere_ = std::make_unique<QTemporaryDir>();
        farm_->addLot(1, QDate(2024, 1, 10), 5);
        farm_->addLot(2, QDate(2024, 1, 10), 5);
        // The last argument makes lot 4 inactive. Lot 3 below has no animals and is still expected
        // among the active lots.
        farm_->addLot(4, QDate(2023, 11, 2), 40, false);
        farm_->addLot(3, QDate(2024, 2, 1), 0);
    }
    void cleanup()
    {
        farm_.reset();
        elsewhere_.reset();
    }

    void everyActiveLotThere()
    {
        QCOMPARE(codes(lots::readableActiveLots(farm_->dataDir())), (QStringList{"1", "2", "3"}));
        // The inactive lot's file is not the reader's concern.
        QVERIFY(QFile::remove(farm_->lotPath(4)));
        // The same three codes after lot 4's file is gone: a check of that file would throw and
        // fail the test.
        QCOMPARE(codes(lots::readableActiveLots(farm_->dataDir())), (QStringList{"1", "2", "3"}));
        const auto lot = lots::findLot(farm_->dataDir(), QStringLiteral("2"));
        QCOMPARE(lots::readableFile(*lot), farm_->lotPath(2));
    }

    // The reader of every active lot: one text for all that cannot be read.
    void refusals_data()
    {
        // The word picks the branch in refusals(); "two" is what falls through to the last one.
        QTest::addColumn<QString>("how");
        QTest::newRow("lots' folder a link to a disk away") << "disk";
        QTest::newRow("lots' folder gone") << "folder";
        QTest::newRow("one lot's file gone") << "one";
        QTest::newRow("two lots' files gone") << "two";
    }
    void refusals()
    {
        QFETCH(QString, how);
        QString want;
        if (how == "disk") {
            diskAway();
            want = "No se pueden leer los lotes 1, 2 y 3" + kFolderAway.arg(lotsFolder(), disk()) +
                   "\n\nNinguna cifra se muestra sin ellos.";
        } else if (how == "folder") {
            // All three files are missing too, but the folder is what must be named, once for all
            // the lots.
            QVERIFY(QDir().rename(lotsFolder(), elsewhere_->path() + QStringLiteral("/moved")));
            want = "No se pueden leer los lotes 1, 2 y 3" + kFolderGone.arg(lotsFolder()) +
                   "\n\nNinguna cifra se muestra sin ellos.";
        } else if (how == "one") {
            QVERIFY(QFile::remove(farm_->lotPath(2)));
            // With a single lot the wording turns singular throughout: "el lote", "su archivo",
            // "sin él".
            want = "No se puede leer el lote 2" + kFileGone.arg(farm_->lotPath(2)) +
                   "\n\nNinguna cifra se muestra sin él.";
        } else {
            // Lot 2 stays readable between the two missing ones and must not be named.
            QVERIFY(QFile::remove(farm_->lotPath(1)));
            QVERIFY(QFile::remove(farm_->lotPath(3)));
            want = "No se pueden leer los lotes 1 y 3" +
                   kFilesGone.arg(farm_->lotPath(1) + " y " + farm_->lotPath(3)) +
                   "\n\nNinguna cifra se muestra sin ellos.";
        }
        try {
            lots::readableActiveLots(farm_->dataDir());
            QFAIL("the lots were read");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), want);
        }
    }

    // One lot's file, as the windows opened on a lot read it.
    void oneLot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("lots' folder a link to a disk away") << "disk";
        QTest::newRow("its file gone") << "file";
        QTest::newRow("the index names no file") << "unnamed";
    }
    void oneLot()
    {
        QFETCH(QString, how);
        QString want;
        if (how == "disk") {
            diskAway();
            // Unlike the text for every active lot, the text for one lot has no closing line about
            // the figures.
            want = "No se puede leer el lote 2" + kFolderAway.arg(lotsFolder(), disk());
        } else if (how == "file") {
            QVERIFY(QFile::remove(farm_->lotPath(2)));
            want = "No se puede leer el lote 2" + kFileGone.arg(farm_->lotPath(2));
        } else {
            // The lot's file stays on disk; only the index forgets it, so the message must blame
            // the index and give no path.
            farm_->exec("actual.mdb", "UPDATE Lotesb SET archivo = '' WHERE Codigo = 2");
            want = "No se puede leer el lote 2: el índice de lotes no dice dónde está su archivo.";
        }
        // Looked up after the damage: findLot must still find the lot, leaving the refusal to
        // readableFile. The code is given with a leading blank, which the lookup has to accept.
        const auto lot = lots::findLot(farm_->dataDir(), QStringLiteral(" 2"));
        QVERIFY(lot);
        try {
            lots::readableFile(*lot);
            QFAIL("the lot was read");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), want);
        }
    }
};

QTEST_MAIN(TstLotFiles)
#include "tst_lotfiles.moc"

// What the program readies before its main window: the root folder on a
// first start, the data directory the settings name, and the two sounds.
#include "database.h"
#include "datadir.h"
#include "fixture.h"
#include "handover.h"
#include "messages.h"
#include "paths.h"
#include "schema.h"
#include "settings.h"
#include "sounds.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "folderlock.h"
#include <QtEndian>
#include <QTest>

namespace {

void storeDirectory(const QString& dir)
{
    SettingsRecord s = settings::current();
    s.Camino = dir;
    settings::save(s);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { settings::invalidate(); }
    void cleanup() { settings::invalidate(); }
    void firstStartCreatesTheRoot();
    void storedDirectoryIsUsed();
    void aNoteOfAnotherDeclarationIsNotTrusted_data();
    void aNoteOfAnotherDeclarationIsNotTrusted();
    void missingDataDirectory_data();
    void missingDataDirectory();
    void emptyDataDirectory_data();
    void emptyDataDirectory();
    void dataDirectoryText_data();
    void dataDirectoryText();
    void waveFiles_data();
    void waveFiles();
    void existingSoundsAreKept();
    void aDanglingLinkIsNotWrittenThrough();
    void aMorningWithoutTheLotsDiskNamesTheLink();
};

void TestStartup::firstStartCreatesTheRoot()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/nuevo");
    qputenv("TIRSAL_ROOT", root.toUtf8());
    msg::Script script;
    QVERIFY(startup::prepareFolders());
    QVERIFY(script.shown().isEmpty());
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/Data/configuracion.mdb")));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/Data/actual.mdb")));
    QCOMPARE(Camino(), root + QStringLiteral("/Data/"));
    QCOMPARE(settings::current().Camino, root + QStringLiteral("/Data/"));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/Ayuda/cerditos.wav")));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/Ayuda/ummh.wav")));
    // The program holds its root and its data directory while it runs.
    QVERIFY(QFileInfo::exists(root + u'/' + folderlock::kName));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/Data/") + folderlock::kName));
    // The lock files stay when the program ends: the system's locks on
    // them go, and nothing is left that could keep the next start out.
    folderlock::releaseAll();
    QVERIFY(QFileInfo::exists(root + u'/' + folderlock::kName));
    QVERIFY(startup::prepareFolders());
    QVERIFY(script.shown().isEmpty());
    folderlock::releaseAll();
    qunsetenv("TIRSAL_ROOT");
}

void TestStartup::storedDirectoryIsUsed()
{
    FixtureFarm farm;
    QTemporaryDir other;
    const QString dir = other.path() + QStringLiteral("/granja/");
    QDir().mkpath(dir);
    storeDirectory(dir);
    setCamino(QStringLiteral("/elsewhere/"));
    msg::Script script;
    QVERIFY(startup::prepareFolders());
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(Camino(), dir);
    // The directory is brought up to the declared files.
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("actual.mdb")));
    QVERIFY(QFileInfo(dir + QStringLiteral("Lotes")).isDir());
    folderlock::releaseAll();
}

// A start passes over a data file noted whole at an earlier start only when
// the note was written under the fingerprint of the declaration the file is
// checked against now: a note of another declaration (an older program's) is
// not trusted and the file is checked again. Another program holding the file
// for writing tells which it was: a check is refused, a pass-over is not.
void TestStartup::aNoteOfAnotherDeclarationIsNotTrusted_data()
{
    QTest::addColumn<bool>("otherDeclaration");
    QTest::newRow("noted under this declaration") << false;
    QTest::newRow("noted under another declaration") << true;
}

void TestStartup::aNoteOfAnotherDeclarationIsNotTrusted()
{
    QFETCH(bool, otherDeclaration);
    QTemporaryDir tmp;
    const QString root = tmp.path();
    qputenv("TIRSAL_ROOT", root.toUtf8());
    msg::Script script;
    QVERIFY(startup::prepareFolders());
    folderlock::releaseAll();
    QVERIFY(script.shown().isEmpty());

    // The note of actual.mdb as a program declaring one field more wrote it.
    const schema::File& actual = *schema::findFile(QStringLiteral("actual.mdb"));
    schema::File another = actual;
    another.tables[0].fields << schema::Field{QStringLiteral("Notas"), schema::Type::Memo};
    const QString notes = datadir::notesFile(root);
    QStringList lines = QString::fromUtf8(readAll(notes)).split(u'\n', Qt::SkipEmptyParts);
    int noted = 0;
    for (QString& line : lines) {
        QStringList parts = line.split(u'\t');
        QCOMPARE(parts.size(), 3);
        if (!parts[2].endsWith(QStringLiteral("/actual.mdb")))
            continue;
        ++noted;
        QCOMPARE(parts[0], schema::fingerprint(actual));
        if (otherDeclaration)
            parts[0] = schema::fingerprint(another);
        line = parts.join(u'\t');
    }
    QCOMPARE(noted, 1);
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(u'\n') + u'\n').toUtf8());
    f.close();

    db::BusyTimeout wait(50);
    db::Connection other(root + QStringLiteral("/Data/actual.mdb"));
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QVERIFY(startup::prepareFolders());
    folderlock::releaseAll();
    other.exec(QStringLiteral("ROLLBACK"));
    if (otherDeclaration) {
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(script.texts()[0].contains(QStringLiteral("actual.mdb")), qPrintable(script.texts()[0]));
    } else {
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'\n')));
    }
    qunsetenv("TIRSAL_ROOT");
}

// A stored directory that does not exist: the user is told which, and can
// have it made or end the program.
void TestStartup::missingDataDirectory_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("create it") << int(msg::Answer::Ok) << true;
    QTest::newRow("end") << int(msg::Answer::Cancel) << false;
}

void TestStartup::missingDataDirectory()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    FixtureFarm farm;
    const QString dir = farm.root() + QStringLiteral("/otra/granja/");
    storeDirectory(dir);
    msg::Script script({QVariant::fromValue(msg::Answer(answer))});
    QCOMPARE(startup::prepareFolders(), goesOn);
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().first().text.contains(dir));
    QCOMPARE(script.shown().first().buttons, msg::Buttons::OkCancel);
    QCOMPARE(QFileInfo::exists(dir + QStringLiteral("actual.mdb")), goesOn);
    if (goesOn)
        QCOMPARE(Camino(), dir);
    // The stored value is never changed.
    QCOMPARE(settings::current().Camino, dir);
}

void TestStartup::emptyDataDirectory_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("use the default") << int(msg::Answer::Ok) << true;
    QTest::newRow("end") << int(msg::Answer::Cancel) << false;
}

void TestStartup::emptyDataDirectory()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    FixtureFarm farm;
    storeDirectory(QStringLiteral("  "));
    msg::Script script({QVariant::fromValue(msg::Answer(answer))});
    QCOMPARE(startup::prepareFolders(), goesOn);
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().first().text.contains(farm.dataDir()));
    settings::invalidate();
    QCOMPARE(settings::current().Camino, goesOn ? farm.dataDir() : QStringLiteral("  "));
}

void TestStartup::dataDirectoryText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::newRow("as stored") << QStringLiteral("/granja/datos/") << QStringLiteral("/granja/datos/");
    QTest::newRow("backslashes") << QStringLiteral("\\granja\\datos\\") << QStringLiteral("/granja/datos/");
    QTest::newRow("no final separator") << QStringLiteral("/granja/datos") << QStringLiteral("/granja/datos/");
    QTest::newRow("empty") << QString() << QString();
}

void TestStartup::dataDirectoryText()
{
    QFETCH(QString, stored);
    QFETCH(QString, used);
    QCOMPARE(startup::dataDirectory(stored), used);
}

void TestStartup::waveFiles_data()
{
    QTest::addColumn<QByteArray>("wave");
    QTest::newRow("cerditos") << sounds::splashWave();
    QTest::newRow("ummh") << sounds::clickWave();
}

// Short 16-bit mono PCM wave files whose sizes agree with their headers.
void TestStartup::waveFiles()
{
    QFETCH(QByteArray, wave);
    QVERIFY(wave.size() > 44);
    QCOMPARE(wave.left(4), QByteArray("RIFF"));
    QCOMPARE(le32(wave, 4), quint32(wave.size() - 8));
    QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(le16(wave, 20), quint16(1));   // PCM
    QCOMPARE(le16(wave, 22), quint16(1));   // mono
    QCOMPARE(le16(wave, 34), quint16(16));  // bits a sample
    QCOMPARE(wave.mid(36, 4), QByteArray("data"));
    QCOMPARE(le32(wave, 40), quint32(wave.size() - 44));
    const double seconds = double(le32(wave, 40)) / le32(wave, 28);
    QVERIFY(seconds > 0.1 && seconds < 2.0);
    // Not silence.
    bool sound = false;
    for (int i = 44; i + 1 < wave.size() && !sound; i += 2)
        sound = qAbs(qint16(le16(wave, i))) > 1000;
    QVERIFY(sound);
}

void TestStartup::existingSoundsAreKept()
{
    FixtureFarm farm;
    QDir().mkpath(sounds::helpFolder());
    QFile mine(sounds::splashFile());
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mi sonido");
    mine.close();
    QFile::remove(sounds::clickFile());
    sounds::install();
    QCOMPARE(readAll(sounds::splashFile()), QByteArray("mi sonido"));
    QCOMPARE(readAll(sounds::clickFile()), sounds::clickWave());
    // A missing device or a file that is no sound plays nothing and goes on.
    sounds::playSplash();
    sounds::playClick();
}

// A link that points to nothing in the place of a sound file is left as it
// is, and nothing is made where it points; the other sound is made.
void TestStartup::aDanglingLinkIsNotWrittenThrough()
{
    FixtureFarm farm;
    QDir().mkpath(sounds::helpFolder());
    QTemporaryDir elsewhere;
    const QString pointed = elsewhere.filePath(QStringLiteral("fuera.wav"));
    QFile::remove(sounds::splashFile());
    QFile::remove(sounds::clickFile());
    QVERIFY(QFile::link(pointed, sounds::splashFile()));
    sounds::install();
    QVERIFY(QFileInfo(sounds::splashFile()).isSymLink());
    QCOMPARE(QFileInfo(sounds::splashFile()).symLinkTarget(), pointed);
    QVERIFY(!QFileInfo::exists(pointed));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    QCOMPARE(readAll(sounds::clickFile()), sounds::clickWave());
    // Played, the link plays nothing and goes on.
    sounds::playSplash();
}

// An ordinary morning with the farm's lots on a disk that is not plugged in
// ("Lotes" a link that leads nowhere, nothing to settle): the start says
// that the folder the link leads to is not there, names it and says what to
// do; nothing is made where the link leads, and the farm is not read-only.
void TestStartup::aMorningWithoutTheLotsDiskNamesTheLink()
{
    FixtureFarm farm;
    QTemporaryDir elsewhere;
    const QString disk = elsewhere.filePath(QStringLiteral("Lotes"));
    farm.keepElsewhere(QStringLiteral("Lotes"), disk);
    QVERIFY(QDir().rename(disk, disk + QStringLiteral(".fuera")));
    {
        msg::Script script;
        QVERIFY(startup::prepareFolders());
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral("Algunos archivos de datos no se pudieron preparar:\n"
                                            "No está la carpeta Lotes de los datos (%1Lotes, un enlace a %2): la "
                                            "carpeta a la que lleva el enlace no se encuentra (¿no está conectado el "
                                            "disco que la guarda?). Conecte el disco que guarda esa carpeta, o vuelva "
                                            "a ponerla en su lugar, y abra el programa de nuevo.")
                                 .arg(farm.dataDir(), disk)});
    }
    QVERIFY(!QFileInfo::exists(disk));
    QVERIFY(db::writeRefusal(farm.path(QStringLiteral("actual.mdb"))).isEmpty());
    folderlock::releaseAll();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// The program's own files: read only from a plain file under their name,
// never through a link nor waiting on a FIFO; and what a cut whole rewrite
// leaves is removed, never a farmer's file named like it.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "childproc.h"
#include "database.h"
#include "diskwords.h"
#include "failure.h"
#include "fileops.h"
#include "posting.h"

#include <QApplication>
#include <cstring>
#include <cerrno>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Rewrites a file whole in a process that the system kills half-way, at
// the bound it sets on the size of the files it writes: what a kill
// while the program rewrote its notes or its journal leaves.
const childproc::Named cutRewrite("cut-rewrite", [](const QStringList& args) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    files::replaceWhole(args.value(0), QByteArray(1 << 16, 'x'));
    return 0;
});

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What a step that fails is told; "(hecho)" when it went through.
QString told(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Failure& f) {
        return f.text();
    }
    return QStringLiteral("(hecho)");
}

// A small disk of its own (a tmpfs) mounted on a folder while it lives,
// where the system lets this process mount one.
struct SmallDisk {
    explicit SmallDisk(const QString& folder, unsigned long flags = 0) : folder_(folder)
    {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

}  // namespace

class TstFileops : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { posting::setDataFolders({"Lotes", "cerdas", "verracos", "borrados"}); }

    // What the system says of a file, and SQLite of its reads and writes,
    // is told in Spanish words, one table for every message of the storage
    // layer.
    void theDisksFaultsAreToldInSpanish_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("sqlite");
        QTest::addColumn<QString>("words");
        const auto sys = [](const char* name, int code, const char* words) {
            QTest::newRow(name) << code << false << QString::fromUtf8(words);
        };
        const auto sql = [](const char* name, int code, const char* words) {
            QTest::newRow(name) << code << true << QString::fromUtf8(words);
        };
        sys("ENOSPC", ENOSPC, "el disco está lleno");
        sys("EDQUOT", EDQUOT, "se acabó el espacio que el disco le permite a este usuario");
        sys("EROFS", EROFS, "el disco es de solo lectura");
        sys("EISDIR", EISDIR, "hay una carpeta con ese nombre");
        sys("EACCES", EACCES, "el sistema no da permiso para hacerlo");
        sys("EPERM", EPERM, "el sistema no da permiso para hacerlo");
        sys("ENOENT", ENOENT, "no se encuentra el archivo o su carpeta");
        sys("EIO", EIO, "falló la lectura o la escritura del disco (¿se desconectó, o está dañado?)");
        sys("ENOTDIR", ENOTDIR, "en el camino hay un archivo donde debería haber una carpeta");
        sys("ENODEV", ENODEV, "el disco ya no está (¿se desconectó?)");
        sql("SQLITE_FULL", SQLITE_FULL, "el disco está lleno");
        sql("SQLITE_READONLY_DIRECTORY", SQLITE_READONLY_DIRECTORY, "el archivo, o su carpeta, es de solo lectura");
        sql("SQLITE_IOERR_WRITE", SQLITE_IOERR_WRITE,
            "falló la lectura o la escritura del disco (¿se desconectó, o está dañado?)");
        sql("SQLITE_CANTOPEN", SQLITE_CANTOPEN,
            "no se pudo abrir el archivo (¿no está su carpeta, o no se puede escribir en ella?)");
        sql("SQLITE_CONSTRAINT, no fault of the disk", SQLITE_CONSTRAINT, "");
    }
    void theDisksFaultsAreToldInSpanish()
    {
        QFETCH(int, code);
        QFETCH(bool, sqlite);
        QFETCH(QString, words);
        QCOMPARE(sqlite ? files::sqliteWords(code) : files::systemWords(code), words);
    }

    // An error the program has no words for keeps the system's own text,
    // with its number.
    void anErrorWithoutWordsKeepsTheSystemsText()
    {
        QCOMPARE(files::systemWords(ENOEXEC),
                 QString("error del sistema %1 (%2)").arg(ENOEXEC).arg(QString::fromLocal8Bit(std::strerror(ENOEXEC))));
    }

    // A farmer's folder under the name of the program's own mark file:
    // the write names the folder the farmer knows and what is in the way,
    // not the hidden file.
    void aFolderInTheWayOfTheProgramsFileIsNamed()
    {
        QTemporaryDir dir;
        const QString borrados = dir.filePath("Data/borrados");
        QVERIFY(QDir().mkpath(borrados + "/.asiento-marca"));
        QCOMPARE(told([&] { files::replaceWhole(borrados + "/.asiento-marca", "id"); }),
                 "No se pudo escribir en la carpeta borrados de los datos (" + borrados + "): hay en ella una carpeta "
                 "llamada .asiento-marca, un nombre que el programa usa para un archivo suyo. Cámbiele el nombre a "
                 "esa carpeta.");
        QVERIFY(QFileInfo(borrados + "/.asiento-marca").isDir());
        QCOMPARE(QDir(borrados).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{".asiento-marca"});
    }

    // A copy, a new file and a removal where nothing is: the words say so.
    void aMissingFileOrFolderIsSaidSo()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("actual.mdb");
        write(source, "datos");
        const QString away = dir.filePath("no-esta/actual.mdb");
        QCOMPARE(told([&] { files::copy(source, away); }),
                 "No se pudo copiar " + source + " a " + away + ": no se encuentra el archivo o su carpeta.");
        QCOMPARE(told([&] { files::writeNew(away, "x"); }),
                 "No se pudo crear el archivo " + away + ": no se encuentra el archivo o su carpeta");
        QVERIFY(!QFileInfo::exists(dir.filePath("no-esta")));
        // A copy made: the same bytes.
        QCOMPARE(told([&] { files::copy(source, dir.filePath("copia.mdb")); }), QString("(hecho)"));
        QCOMPARE(bytesOf(dir.filePath("copia.mdb")), QByteArray("datos"));
    }

    // A folder of the data folder kept on another disk behind a link, the
    // disk away: it is named with where its link leads and what to do; a
    // link on its way (the data folder itself on that disk) is named too.
    // A folder that is there is not away, and one that is missing and can
    // be made is made.
    void aFolderAwayIsNamedWithItsLink()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath("Data");
        QVERIFY(QDir().mkpath(data + "/cerdas"));
        const QString disk = dir.filePath("usb/Lotes");
        QVERIFY(QFile::link(disk, data + "/Lotes"));
        const QString away = "No está la carpeta Lotes de los datos (" + data + "/Lotes, un enlace a " + disk +
                             "): la carpeta a la que lleva el enlace no se encuentra (¿no está conectado el disco que "
                             "la guarda?). Conecte el disco que guarda esa carpeta, o vuelva a ponerla en su lugar, y "
                             "abra el programa de nuevo.";
        QCOMPARE(files::folderAway(data + "/Lotes"), away);
        QCOMPARE(files::makeFolder(data + "/Lotes"), away);
        QVERIFY(!QFileInfo::exists(disk));
        QCOMPARE(files::folderAway(data + "/cerdas"), QString());
        QCOMPARE(files::makeFolder(data + "/verracos"), QString());
        QVERIFY(QFileInfo(data + "/verracos").isDir());

        const QString moved = dir.filePath("granja");
        QVERIFY(QFile::link(dir.filePath("usb/Data"), moved));
        QCOMPARE(files::folderAway(moved + "/borrados"),
                 "No está la carpeta borrados de los datos (" + moved + "/borrados): está en " + moved +
                     ", un enlace a " + dir.filePath("usb/Data") + ", que no se encuentra (¿no está conectado el "
                     "disco que la guarda?). Conecte el disco que guarda esa carpeta, o vuelva a ponerla en su "
                     "lugar, y abra el programa de nuevo.");
    }

    // A full disk, where the system lets a test mount a small one: a copy
    // onto it and a database on it say that the disk is full, naming the
    // folder; the half-made copy is not left.
    void aFullDiskIsSaidSo()
    {
        QTemporaryDir dir;
        const QString small = dir.filePath("pequeno");
        const SmallDisk disk(small);
        if (!disk.mounted())
            QSKIP("this system does not let the test mount a small disk");
        const QString big = dir.filePath("grande.mdb");
        write(big, QByteArray(256 * 1024, 'x'));
        const QString target = small + "/grande.mdb";
        QCOMPARE(told([&] { files::copy(big, target); }),
                 "No se pudo copiar " + big + " a " + target + ": el disco está lleno.");
        QVERIFY(!QFileInfo::exists(target));

        const QString file = small + "/3.mdb";
        const QString said = told([&] {
            db::Connection c(file, db::Open::Create);
            c.exec("CREATE TABLE t (b BLOB)");
            c.write("INSERT INTO t VALUES (zeroblob(262144))");
        });
        QCOMPARE(said, "Error en la base de datos 3.mdb: el disco está lleno. El archivo está en la carpeta " + small +
                           ".");
    }

    // A read-only disk in the place of the archives' folder: the mark the
    // program leaves there is named by that folder, and the words say the
    // disk is read-only.
    void aReadOnlyDiskIsSaidSo()
    {
        QTemporaryDir dir;
        const QString borrados = dir.filePath("Data/borrados");
        const SmallDisk disk(borrados, MS_RDONLY);
        if (!disk.mounted())
            QSKIP("this system does not let the test mount a small disk");
        QCOMPARE(told([&] { files::replaceWhole(borrados + "/.asiento-marca", "id"); }),
                 "No se pudo escribir en la carpeta borrados de los datos (" + borrados +
                     "): el disco es de solo lectura.");
    }
    // A plain file is read whole and nothing under the name reads as
    // nothing. Anything else is refused at once, naming the file and what
    // is there: a link (to a file, or to nothing) is not followed, and a
    // FIFO with no writer, a socket or a folder is never waited on.
    void onlyAPlainFileIsRead_data()
    {
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("said");  // empty: read
        QTest::newRow("a plain file") << "file" << QString();
        QTest::newRow("nothing") << "nothing" << QString();
        QTest::newRow("a link to a file") << "link" << "un enlace";
        QTest::newRow("a link to nothing") << "dangling" << "un enlace";
        QTest::newRow("a FIFO") << "fifo" << "una tubería (FIFO)";
        QTest::newRow("a socket") << "socket" << "un socket";
        QTest::newRow("a folder") << "folder" << "una carpeta";
    }
    void onlyAPlainFileIsRead()
    {
        QFETCH(QString, there);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString other = dir.filePath("otro.txt");
        write(other, "de otro programa\n");
        const QString name = dir.filePath("propio.txt");
        int socketFd = -1;
        if (there == "file") {
            write(name, "propio\n");
        } else if (there == "link") {
            QVERIFY(QFile::link(other, name));
        } else if (there == "dangling") {
            QVERIFY(QFile::link(dir.filePath("ninguno.txt"), name));
        } else if (there == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        } else if (there == "socket") {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(name);
            if (path.size() >= qsizetype(sizeof addr.sun_path))
                QSKIP("the temporary folder's path is too long for a socket");
            std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        } else if (there == "folder") {
            QVERIFY(QDir().mkpath(name));
        }
        // A read that waited would never end: the watchdog ends the test.
        ::alarm(60);
        QString refusal;
        std::optional<QByteArray> read;
        try {
            read = files::readPlain(name, QStringLiteral("archivo de notas"));
        } catch (const Failure& f) {
            refusal = f.text();
        }
        ::alarm(0);
        if (socketFd >= 0)
            ::close(socketFd);
        if (said.isEmpty()) {
            QCOMPARE(refusal, QString());
            QCOMPARE(read, there == "file" ? std::optional<QByteArray>("propio\n") : std::nullopt);
        } else {
            QCOMPARE(refusal, QStringLiteral("En lugar del archivo de notas %1 hay %2, no un archivo común: no lo "
                                             "hizo el programa y no se lee.")
                                  .arg(name, said));
        }
        QCOMPARE(bytesOf(other), QByteArray("de otro programa\n"));
    }

    // A FIFO under a data file's name, or under its rollback journal's, is
    // refused at once, naming it and what it is: SQLite never waits on it.
    // So is a folder under the journal's name, where SQLite would fail with
    // a "disk I/O error" naming nothing. Nothing is written.
    void aFifoUnderADataFileNameIsRefused_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("folder");  // else a FIFO
        QTest::addColumn<QString>("said");
        QTest::newRow("the file's name") << QString() << false << "una tubería (FIFO)";
        QTest::newRow("its journal's name") << "-journal" << false << "una tubería (FIFO)";
        QTest::newRow("a folder under its journal's name") << "-journal" << true << "una carpeta";
    }
    void aFifoUnderADataFileNameIsRefused()
    {
        QFETCH(QString, beside);
        QFETCH(bool, folder);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString file = dir.filePath("actual.mdb");
        if (!beside.isEmpty())
            db::Connection(file, db::Open::Create).exec(QStringLiteral("CREATE TABLE t (a)"));
        const QString there = file + beside;
        if (folder)
            QVERIFY(QDir().mkpath(there));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(there).constData(), 0600), 0);
        ::alarm(60);  // an opening that waited would never end
        QString refusal;
        try {
            db::Connection c(file);
            c.exec(QStringLiteral("CREATE TABLE nueva (x)"));
        } catch (const Failure& f) {
            refusal = f.text();
        }
        ::alarm(0);
        QCOMPARE(refusal, QStringLiteral("En lugar del archivo %1 hay %2: el programa no lee ni escribe sus datos "
                                         "en él. Ponga el archivo mismo en su lugar.")
                              .arg(there, said));
        QVERIFY(folder ? QDir().rmdir(there) : QFile::remove(there));  // left as it was
        const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, beside.isEmpty() ? QStringList{} : QStringList{"actual.mdb"});
        if (!beside.isEmpty())
            QCOMPARE(db::Connection(file).value(QStringLiteral("SELECT group_concat(name) FROM sqlite_master")),
                     QVariant(QStringLiteral("t")));
    }

    // A whole rewrite the system kills half-way leaves its new file beside
    // the name: removing the parts takes that one, and leaves what was
    // under the name and every farmer's file named like a part (six
    // characters after the name, the mark without its six characters, a
    // part's name with more after it), a folder and a link under a part's
    // name, and what the link points to.
    void aCutRewriteLeavesNothingOfItsOwn()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("notas.txt");
        write(name, "antes\n");
        const QString beside = dir.filePath(".notas.txt");
        const QStringList farmers{beside + ".backup", beside + ".Xy12Zq", beside + ".parte-", beside + ".parte-Xy12Zq.1",
                                  beside + ".parte-Xy1"};
        for (const QString& f : farmers)
            write(f, "del granjero\n");
        const QString folder = beside + ".parte-carpet";
        QVERIFY(QDir().mkpath(folder));
        const QString pointed = dir.filePath("ajeno.txt");
        write(pointed, "ajeno\n");
        const QString link = beside + ".parte-enlace";
        QVERIFY(QFile::link(pointed, link));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                 QDir::NoDotAndDotDot);

        QVERIFY(childproc::run("cut-rewrite", {name}).killed);
        QCOMPARE(bytesOf(name), QByteArray("antes\n"));
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                     QDir::NoDotAndDotDot);
        for (const QString& n : before)
            left.removeOne(n);
        QCOMPARE(left.size(), 1);  // the cut rewrite's new file

        files::dropParts(name);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 before);
        QCOMPARE(bytesOf(name), QByteArray("antes\n"));
        QCOMPARE(bytesOf(pointed), QByteArray("ajeno\n"));
        for (const QString& f : farmers)
            QCOMPARE(bytesOf(f), QByteArray("del granjero\n"));
    }
};

TIRSAL_TEST_MAIN(TstFileops)
#include "tst_fileops.moc"

// The program's own files: read only from a plain file under their name,
// never through a link nor waiting on a FIFO; and what a cut whole rewrite
// leaves is removed, never a farmer's file named like it.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "childproc.h"
#include "database.h"
#include "failure.h"
#include "fileops.h"

#include <QApplication>
#include <cstring>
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

}  // namespace

class TstFileops : public QObject {
    Q_OBJECT
private slots:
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

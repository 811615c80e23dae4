#include "datadir.h"

#include "database.h"
#include "diskwords.h"
#include "fileops.h"
#include "paths.h"
#include "posting.h"
#include "schema.h"
#include "stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

namespace datadir {
namespace {

// What a file is now, as far as its schema goes: where it lies on the disk,
// its size and times, and SQLite's change counter and schema cookie from its
// header. Empty when it cannot be told: no file, no header, or a journal
// beside it (a write cut short, which the next opening puts right).
QString stampNow(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    for (const char* beside : {"-journal", "-wal"}) {
        struct stat other {};
        if (::stat((name + beside).constData(), &other) == 0)
            return {};
    }
    const std::optional<db::Header> h = db::headerOf(path);
    if (!h)
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7:%8:%9")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec))
        .arg(qint64(st.st_ctim.tv_sec))
        .arg(qint64(st.st_ctim.tv_nsec))
        .arg(h->counter)
        .arg(h->schemaCookie);
}

// The files found whole: by path, the declaration's fingerprint and the
// file's stamp, one line a file. Rewritten whole after a prepare that
// changed them, through a temporary file, so a cut write leaves the notes
// before it.
class Notes {
public:
    explicit Notes(const QString& file) : file_(file)
    {
        if (file_.isEmpty())
            return;
        files::dropParts(file_);  // notes whose writing a kill cut short
        // Only a plain file holds notes: what a link points to is not ours,
        // and a FIFO or a device is not waited on. Anything else there is
        // no notes, which only means more checks.
        std::optional<QByteArray> text;
        try {
            text = files::readPlain(file_);
        } catch (const Failure&) {
        }
        if (!text)
            return;
        for (const QByteArray& bytes : text->split('\n')) {
            QString line = QString::fromUtf8(bytes);
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QStringList parts = line.split(u'\t');
            if (parts.size() == 3)
                before_.insert(parts[2], parts[0] + u'\t' + parts[1]);
        }
    }

    // Whether the file is as noted, checked against the same declaration;
    // it stays noted then.
    bool unchanged(const QString& path, const QString& fingerprint)
    {
        if (file_.isEmpty())
            return false;
        const auto it = before_.constFind(path);
        if (it == before_.cend())
            return false;
        const QString stamp = stampNow(path);
        if (stamp.isEmpty() || *it != fingerprint + u'\t' + stamp)
            return false;
        after_.insert(path, *it);
        return true;
    }

    // The file found whole now, as it is after its check.
    void note(const QString& path, const QString& fingerprint)
    {
        if (file_.isEmpty())
            return;
        if (const QString stamp = stampNow(path); !stamp.isEmpty())
            after_.insert(path, fingerprint + u'\t' + stamp);
    }

    // Writes the notes when they changed, as a plain file that takes the
    // name (a link there is replaced, never followed); a folder that cannot
    // be written keeps the old ones (or none), which only means more checks.
    void save() const
    {
        if (file_.isEmpty() || after_ == before_)
            return;
        QStringList paths = after_.keys();
        paths.sort();
        QByteArray text;
        for (const QString& p : paths)
            text += (after_.value(p) + u'\t' + p + u'\n').toUtf8();
        try {
            files::replaceWhole(file_, text);
        } catch (const Failure&) {
        }
    }

private:
    QString file_;
    QHash<QString, QString> before_;
    QHash<QString, QString> after_;
};

// Brings one file up to its declaration unless it is noted whole as it is.
void check(const QString& path, const schema::File& decl, const QString& fingerprint, Notes& notes,
           QStringList& problems)
{
    if (notes.unchanged(path, fingerprint))
        return;
    try {
        if (schema::ensure(path, decl))
            notes.note(path, fingerprint);
    } catch (const Failure& f) {
        problems << f.text();
    }
}

void upgradeFolder(const QString& dir, const schema::File& decl, Notes& notes, QStringList& problems)
{
    const QString fingerprint = schema::fingerprint(decl);
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    for (const QString& n : names)
        check(paths::join(dir, n), decl, fingerprint, notes, problems);
}

}  // namespace

QString notesFile(const QString& root)
{
    return paths::join(paths::resolve(root), QStringLiteral("esquemas-comprobados.txt"));
}

const QStringList& folders()
{
    static const QStringList f{QStringLiteral("Lotes"), QStringLiteral("cerdas"), QStringLiteral("verracos"),
                               QStringLiteral("borrados")};
    return f;
}

// A posting's journal names files of these folders only: the start refuses
// one that names a file anywhere else.
[[maybe_unused]] const bool kFoldersKnownToPostings = [] {
    posting::setDataFolders(folders());
    return true;
}();

QString folder(const QString& dataDirectory, const QString& name)
{
    return paths::resolve(paths::join(dataDirectory, name));
}

QStringList prepare(const QString& dataDirectory, const QString& notesPath)
{
    Notes notes(notesPath);
    QStringList problems;
    const QString dir = paths::resolve(dataDirectory);
    if (!QDir().mkpath(dir))
        return {QStringLiteral("No se pudo crear el directorio de datos %1").arg(dir)};
    for (const QString& f : folders()) {
        // A folder kept on another disk behind a link, the disk away, is
        // said so, with the link's target.
        if (const QString why = files::makeFolder(folder(dir, f)); !why.isEmpty())
            problems << why;
    }
    for (const schema::File& f : schema::dataFiles())
        check(paths::join(dir, f.name), f, schema::fingerprint(f), notes, problems);
    upgradeFolder(folder(dir, QStringLiteral("Lotes")), schema::lotTemplate(), notes, problems);
    upgradeFolder(folder(dir, QStringLiteral("cerdas")), schema::sowTemplate(), notes, problems);
    upgradeFolder(folder(dir, QStringLiteral("verracos")), schema::boarTemplate(), notes, problems);
    notes.save();
    return problems;
}

QStringList prepareRoot(const QString& root, const QString& notes)
{
    const QString dataDir = paths::join(root, QStringLiteral("Data")) + u'/';
    if (!QDir().mkpath(paths::join(root, QStringLiteral("Data"))))
        return {QStringLiteral("No se pudo crear la carpeta %1").arg(root)};
    QDir().mkpath(paths::join(root, QStringLiteral("Ayuda")));
    const QString settingsPath = paths::join(dataDir, QStringLiteral("configuracion.mdb"));
    const bool fresh = !QFileInfo::exists(paths::resolve(settingsPath));
    try {
        schema::ensure(settingsPath, schema::settings());
        if (fresh) {
            db::Connection c(settingsPath);
            c.write(QStringLiteral("UPDATE Configuracion SET \"Camino para archivos\" = ?"), {dataDir});
        }
    } catch (const Failure& e) {
        return {e.text()};
    }
    return prepare(dataDir, notes);
}

}  // namespace datadir

namespace datadir {

QString file(const QString& dataDirectory, const QString& name)
{
    return paths::resolve(paths::join(dataDirectory, name));
}

}  // namespace datadir

#include "posting.h"

#include "messages.h"
#include "paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QRegularExpression>
#include <cstdio>

namespace posting {
namespace {

Hook& hook()
{
    static Hook h;
    return h;
}

const QString kPart = QStringLiteral(".parcial");

QString copiesFolder(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("asiento-copias")); }

// The key under which a file is known to a posting: its resolved absolute path.
QString keyOf(const QString& path)
{
    const QFileInfo fi(paths::resolve(paths::normalize(path)));
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}

const QString kJournal = QStringLiteral("-journal");

// Brings a file whose transaction was cut short (a hot rollback journal beside
// it) back to its last committed state: SQLite rolls the journal back on the
// first read. A journal SQLite leaves after that was not needed and goes.
// A file this program holds open is left alone: its journal is a live one.
void settle(const QString& file)
{
    const QString journal = file + kJournal;
    if (!QFileInfo::exists(journal) || db::isHeld(file))
        return;
    if (QFileInfo::exists(file)) {
        db::Connection c(file);  // reading the schema rolls a hot journal back
        if (QFileInfo::exists(journal)) {
            // No other program is writing the file while this one holds its write lock.
            c.exec(QStringLiteral("BEGIN IMMEDIATE"));
            const bool gone = QFile::remove(journal);
            c.exec(QStringLiteral("ROLLBACK"));
            if (!gone)
                throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(journal));
        }
    } else if (!QFile::remove(journal)) {
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(journal));
    }
}

// As settle(), for a file about to be replaced or removed whole: one that
// cannot even be read is replaced or removed all the same.
void settleIfReadable(const QString& file)
{
    try {
        settle(file);
    } catch (const Failure&) {
    }
}

// A copy that appears under its name only once it is whole, made of the
// file's committed state.
void copyWhole(const QString& source, const QString& target)
{
    settle(source);
    const QString part = target + kPart;
    if (QFileInfo::exists(part))
        QFile::remove(part);
    files::copy(source, part);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw Failure(QStringLiteral("No se pudo copiar %1 a %2.").arg(source, target));
    }
}

// Removes a file and what SQLite may have left beside it.
void removeWithSidecars(const QString& path)
{
    settleIfReadable(path);
    for (const QString& p : {path, path + kJournal, path + kPart}) {
        if (QFileInfo::exists(p) && !QFile::remove(p))
            throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(p));
    }
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}

// Puts a copy back in place of the file, atomically. A file still equal to
// its copy (never written, or read-only) keeps its place.
void putBack(const QString& copy, const QString& file)
{
    if (!QFileInfo::exists(copy))
        return;  // the file was never touched
    settleIfReadable(file);
    if (QFileInfo::exists(file) && !QFileInfo::exists(file + kJournal) && sameContent(copy, file)) {
        if (!QFile::remove(copy))
            throw Failure(QStringLiteral("No se pudo borrar la copia %1.").arg(copy));
        return;
    }
    const QString sidecar = file + kJournal;
    if (QFileInfo::exists(sidecar) && !QFile::remove(sidecar))
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(sidecar));
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0)
        throw Failure(QStringLiteral("No se pudo devolver el archivo %1 a como estaba; su copia quedó en %2.")
                          .arg(file, copy));
}

struct ArchiveStep {
    QString source;
    QString target;
    bool made = false;  // the copy was made before the commit
};

// What a journal holds.
struct Journal {
    QString kind;  // "one" or "grouped"
    QString markerFile;
    qint64 markerVersion = 0;
    QString state = QStringLiteral("writing");  // grouped: "writing" or "committed"
    QStringList created;
    QList<ArchiveStep> archives;
    QStringList removes;
    QList<QPair<QString, QString>> backups;  // file, copy

    QJsonObject json() const
    {
        QJsonObject o;
        o[QStringLiteral("kind")] = kind;
        o[QStringLiteral("markerFile")] = markerFile;
        o[QStringLiteral("markerVersion")] = markerVersion;
        o[QStringLiteral("state")] = state;
        o[QStringLiteral("created")] = QJsonArray::fromStringList(created);
        QJsonArray a;
        for (const ArchiveStep& s : archives)
            a.append(QJsonObject{{QStringLiteral("source"), s.source},
                                 {QStringLiteral("target"), s.target},
                                 {QStringLiteral("made"), s.made}});
        o[QStringLiteral("archives")] = a;
        o[QStringLiteral("removes")] = QJsonArray::fromStringList(removes);
        QJsonArray b;
        for (const auto& p : backups)
            b.append(QJsonObject{{QStringLiteral("file"), p.first}, {QStringLiteral("copy"), p.second}});
        o[QStringLiteral("backups")] = b;
        return o;
    }

    static Journal of(const QJsonObject& o)
    {
        Journal j;
        j.kind = o[QStringLiteral("kind")].toString();
        j.markerFile = o[QStringLiteral("markerFile")].toString();
        j.markerVersion = o[QStringLiteral("markerVersion")].toInteger();
        j.state = o[QStringLiteral("state")].toString();
        for (const QJsonValue& v : o[QStringLiteral("created")].toArray())
            j.created << v.toString();
        for (const QJsonValue& v : o[QStringLiteral("archives")].toArray()) {
            const QJsonObject s = v.toObject();
            j.archives.append({s[QStringLiteral("source")].toString(), s[QStringLiteral("target")].toString(),
                               s[QStringLiteral("made")].toBool()});
        }
        for (const QJsonValue& v : o[QStringLiteral("removes")].toArray())
            j.removes << v.toString();
        for (const QJsonValue& v : o[QStringLiteral("backups")].toArray()) {
            const QJsonObject p = v.toObject();
            j.backups.append({p[QStringLiteral("file")].toString(), p[QStringLiteral("copy")].toString()});
        }
        return j;
    }
};

void writeJournal(const QString& dataDir, const Journal& j)
{
    QSaveFile f(journalPath(dataDir));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(j.json()).toJson()) < 0 || !f.commit())
        throw Failure(QStringLiteral("No se pudo escribir el diario de operaciones %1: %2")
                          .arg(journalPath(dataDir), f.errorString()));
}

void dropJournal(const QString& dataDir)
{
    const QString p = journalPath(dataDir);
    if (QFileInfo::exists(p) && !QFile::remove(p))
        throw Failure(QStringLiteral("No se pudo borrar el diario de operaciones %1.").arg(p));
}

// The steps that follow a commit; each can be taken again.
void finishSteps(const Journal& j)
{
    for (const ArchiveStep& s : j.archives) {
        if (QFileInfo::exists(s.source) && !QFileInfo::exists(s.target))
            copyWhole(s.source, s.target);
        if (QFileInfo::exists(s.source))
            files::remove(s.source);
    }
    for (const QString& r : j.removes)
        if (QFileInfo::exists(r))
            files::remove(r);
}

// Undoes the file steps of a posting that did not commit.
void undoSteps(const Journal& j)
{
    for (const auto& b : j.backups)
        putBack(b.second, b.first);
    for (const QString& c : j.created)
        removeWithSidecars(c);
    for (const ArchiveStep& s : j.archives) {
        if (s.made)
            removeWithSidecars(s.target);
        else if (QFileInfo::exists(s.target + kPart))
            QFile::remove(s.target + kPart);
    }
}

void dropCopies(const QString& dataDir, const Journal& j)
{
    for (const auto& b : j.backups)
        for (const QString& c : {b.second, b.second + kPart})  // a copy a kill cut short too
            if (QFileInfo::exists(c) && !QFile::remove(c))
                throw Failure(QStringLiteral("No se pudo borrar la copia %1.").arg(c));
    QDir().rmdir(copiesFolder(dataDir));
}

// A file that another program holds locked is not copied or removed under it.
void refuseLocked(const QString& path)
{
    try {
        db::Connection c(path);
        c.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        c.exec(QStringLiteral("ROLLBACK"));
    } catch (const Failure&) {
        throw Failure(QStringLiteral("El archivo %1 está en uso por otro programa; no se hizo la operación.").arg(path));
    }
}

qint64 markerOf(db::Connection& c) { return c.value(QStringLiteral("PRAGMA main.user_version")).toLongLong(); }

bool committed(const Journal& j)
{
    if (j.kind == QLatin1String("grouped"))
        return j.state == QLatin1String("committed");
    if (!QFileInfo::exists(j.markerFile))
        return false;
    // Opening the file rolls back a transaction that was cut short.
    db::Connection c(j.markerFile);
    return markerOf(c) == j.markerVersion;
}

// A posting whose rows are committed is booked, whatever follows: a file step
// that fails after the commit is told once, as a warning, and left in the
// journal for the next start to finish. The caller goes on as on success.
void tellPending(const Failure& f)
{
    msg::box(f.text()
                 + QStringLiteral("\nLa operación quedó registrada; lo que falta se terminará al iniciar el programa."),
             msg::Buttons::Ok, msg::Icon::Warning);
}

void at(const QString& instant, bool& killed)
{
    if (!hook())
        return;
    try {
        hook()(instant);
    } catch (const Killed&) {
        killed = true;
        throw;
    }
}

}  // namespace

QString journalPath(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("asiento-en-curso.json")); }

void setHook(Hook h) { hook() = std::move(h); }

namespace {

// Finishes or undoes the posting the journal describes, as each posting does
// before it begins. Each file the journal names is brought back to its last
// committed state first.
QString recoverJournal(const QString& dataDir)
{
    QFile f(journalPath(dataDir));
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("No se pudo leer el diario de operaciones %1.").arg(f.fileName()));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    f.close();
    if (!doc.isObject()) {
        // A journal cut short while it was written: its posting had not begun.
        dropJournal(dataDir);
        return {};
    }
    const Journal j = Journal::of(doc.object());
    QStringList named = j.created + j.removes;
    for (const ArchiveStep& s : j.archives)
        named << s.source << s.target;
    for (const auto& b : j.backups)
        named << b.first;
    for (const QString& file : named)
        settleIfReadable(file);
    QString done;
    if (committed(j)) {
        finishSteps(j);
        done = QStringLiteral("Se terminó una operación que quedó interrumpida.");
    } else {
        undoSteps(j);
        done = QStringLiteral("Se deshizo una operación que quedó interrumpida; los archivos quedaron como estaban.");
    }
    dropCopies(dataDir, j);
    dropJournal(dataDir);
    return done;
}

// As each posting begins: what an earlier posting left is finished or
// undone first; while it cannot be, nothing else is written.
void recoverBefore(const QString& dataDir)
{
    try {
        recoverJournal(dataDir);
    } catch (const Failure& f) {
        throw Failure(QStringLiteral("No se pudo terminar lo que quedó pendiente de una operación anterior: %1\n"
                                     "No se hizo esta operación.")
                          .arg(f.text()));
    }
}

}  // namespace

QString recover(const QString& dataDir)
{
    // Every transaction a kill cut short is rolled back first, in files the
    // journal names and in any other file of the data directory.
    QStringList failures;
    QDirIterator journals(dataDir, {QStringLiteral("*") + kJournal}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
    while (journals.hasNext()) {
        const QString journal = journals.next();
        try {
            settle(journal.chopped(kJournal.size()));
        } catch (const Failure& f) {
            failures << f.text();
        }
    }
    const QString done = recoverJournal(dataDir);
    // A multi-file commit's own journal is only read while a rollback journal
    // that names it is left; once none is, it is left over and goes.
    if (failures.isEmpty()) {
        // SQLite names it after the main file: "-mj", six hex digits, "9", two hex digits.
        static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
        QDirIterator supers(dataDir, {QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
        while (supers.hasNext()) {
            const QString p = supers.next();
            if (superJournal.match(p).hasMatch() && !QFile::remove(p))
                failures << QStringLiteral("No se pudo borrar el archivo %1.").arg(p);
        }
    }
    if (!failures.isEmpty())
        throw Failure(failures.join(u'\n'));
    return done;
}

// ---- Posting ------------------------------------------------------------

struct Posting::Impl {
    Journal journal;
    QHash<QString, QString> aliases;  // key -> alias
    qint64 marker = 0;
    bool journalWritten = false;
    bool committed = false;
    bool killed = false;
};

Posting::Posting(const QString& dataDir, const QString& mainFile) : d_(std::make_unique<Impl>()), dataDir_(dataDir)
{
    recoverBefore(dataDir_);
    conn_ = std::make_unique<db::Connection>(mainFile);
    d_->journal.kind = QStringLiteral("one");
    d_->journal.markerFile = conn_->path();
    d_->marker = markerOf(*conn_);
    d_->journal.markerVersion = d_->marker + 1;
    conn_->begin();
}

Posting::~Posting()
{
    if (d_->committed)
        return;
    conn_.reset();  // rolls the rows back
    if (d_->killed || !d_->journalWritten)
        return;
    try {
        undoSteps(d_->journal);
        dropJournal(dataDir_);
    } catch (const Failure&) {
        // The journal stays: the next start undoes what is left.
    }
}

bool Posting::committed() const { return d_->committed; }

QString Posting::attach(const QString& path)
{
    const QString key = keyOf(path);
    if (key == keyOf(conn_->path()))
        return QStringLiteral("main");
    if (const auto it = d_->aliases.constFind(key); it != d_->aliases.constEnd())
        return *it;
    const QString alias = QStringLiteral("f%1").arg(d_->aliases.size() + 1);
    conn_->attach(key, alias);
    d_->aliases.insert(key, alias);
    return alias;
}

QString Posting::create(const QString& templateFile, const QString& target)
{
    const QString t = keyOf(target);
    if (QFileInfo::exists(t))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(t));
    d_->journal.created << t;
    writeJournal(dataDir_, d_->journal);
    d_->journalWritten = true;
    at(QStringLiteral("create:journal"), d_->killed);
    settle(t);  // a journal left without its file must not reach the new one
    copyWhole(templateFile, t);
    at(QStringLiteral("create:copied"), d_->killed);
    return attach(t);
}

void Posting::archive(const QString& source, const QString& target)
{
    d_->journal.archives.append({keyOf(source), keyOf(target), false});
}

void Posting::remove(const QString& path) { d_->journal.removes << keyOf(path); }

void Posting::commit()
{
    Journal& j = d_->journal;
    const bool steps = !j.created.isEmpty() || !j.archives.isEmpty() || !j.removes.isEmpty();

    // A file this posting will remove must be free of every other connection.
    QStringList leaving = j.removes;
    for (const ArchiveStep& s : j.archives)
        leaving << s.source;
    for (const QString& p : leaving) {
        const int ours = (d_->aliases.contains(p) || p == keyOf(conn_->path())) ? 1 : 0;
        if (db::holdCount(p) > ours)
            throw Failure(QStringLiteral("El archivo %1 está abierto en el programa; no se hizo la operación.").arg(p));
        if (!QFileInfo::exists(p))
            throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
        if (ours == 0)
            refuseLocked(p);
    }

    // No archive takes the name of a file that is there: it would be lost,
    // or the archive skipped.
    for (const ArchiveStep& s : j.archives)
        if (QFileInfo::exists(s.target))
            throw Failure(QStringLiteral("Ya existe el archivo %1").arg(s.target));

    // Archive copies of files the posting does not write are made now, so
    // that a copy that fails changes nothing.
    for (ArchiveStep& s : j.archives) {
        if (d_->aliases.contains(s.source) || s.source == keyOf(conn_->path()))
            continue;
        s.made = true;
        writeJournal(dataDir_, j);
        d_->journalWritten = true;
        at(QStringLiteral("archive:journal"), d_->killed);
        copyWhole(s.source, s.target);
        at(QStringLiteral("archive:copied"), d_->killed);
    }

    if (steps) {
        conn_->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(d_->marker + 1));
        writeJournal(dataDir_, j);
        d_->journalWritten = true;
        at(QStringLiteral("commit:journal"), d_->killed);
    }
    conn_->commit();
    d_->committed = true;
    conn_.reset();
    if (!steps)
        return;
    at(QStringLiteral("commit:done"), d_->killed);

    try {
        for (const ArchiveStep& s : j.archives) {
            if (!QFileInfo::exists(s.target))
                copyWhole(s.source, s.target);
            at(QStringLiteral("archive:after"), d_->killed);
            files::remove(s.source);
            at(QStringLiteral("archive:removed"), d_->killed);
        }
        for (const QString& r : j.removes) {
            files::remove(r);
            at(QStringLiteral("remove:done"), d_->killed);
        }
        dropJournal(dataDir_);
    } catch (const Failure& f) {
        tellPending(f);
    }
}

// ---- GroupedPosting --------------------------------------------------------

struct GroupedPosting::Impl {
    Journal journal;
    QHash<QString, QString> copies;  // key -> copy
    bool committed = false;
    bool killed = false;
};

GroupedPosting::GroupedPosting(const QString& dataDir, const QStringList& files, int groupSize)
    : d_(std::make_unique<Impl>()), dataDir_(dataDir), groupSize_(groupSize)
{
    if (groupSize_ < 1)
        throw Failure(QStringLiteral("Un grupo de archivos debe tener al menos uno."));
    recoverBefore(dataDir_);
    const QString folder = copiesFolder(dataDir_);
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("No se pudo crear la carpeta %1.").arg(folder));
    Journal& j = d_->journal;
    j.kind = QStringLiteral("grouped");
    for (const QString& f : files) {
        const QString key = keyOf(f);
        if (d_->copies.contains(key))
            continue;
        if (!QFileInfo(key).isFile())
            throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(key));
        const QString copy = paths::join(folder, QStringLiteral("%1.copia").arg(j.backups.size() + 1));
        j.backups.append({key, copy});
        d_->copies.insert(key, copy);
    }
    writeJournal(dataDir_, j);
    try {
        at(QStringLiteral("backup:journal"), d_->killed);
        for (const auto& b : j.backups) {
            copyWhole(b.first, b.second);
            at(QStringLiteral("backup:copied"), d_->killed);
        }
    } catch (const Failure&) {
        undoSteps(j);
        dropCopies(dataDir_, j);
        dropJournal(dataDir_);
        throw;
    }
}

GroupedPosting::~GroupedPosting()
{
    if (d_->committed || d_->killed)
        return;
    try {
        undoSteps(d_->journal);
        dropCopies(dataDir_, d_->journal);
        dropJournal(dataDir_);
    } catch (const Failure&) {
        // The journal stays: the next start puts back what is left.
    }
}

void GroupedPosting::post(const QStringList& group,
                          const std::function<void(db::Connection&, const QHash<QString, QString>& alias)>& body)
{
    if (group.isEmpty())
        return;
    if (group.size() > groupSize_)
        throw Failure(QStringLiteral("Un grupo puede tener a lo más %1 archivos.").arg(groupSize_));
    QHash<QString, QString> alias;
    for (const QString& f : group)
        if (!d_->copies.contains(keyOf(f)))
            throw Failure(QStringLiteral("El archivo %1 no se respaldó antes de escribirlo.").arg(f));
    db::Connection c(keyOf(group.first()));
    alias.insert(group.first(), QStringLiteral("main"));
    for (int i = 1; i < group.size(); ++i) {
        const QString a = QStringLiteral("f%1").arg(i);
        c.attach(keyOf(group[i]), a);
        alias.insert(group[i], a);
    }
    db::Transaction tx(c);
    body(c, alias);
    at(QStringLiteral("group:written"), d_->killed);
    tx.commit();
    at(QStringLiteral("group:committed"), d_->killed);
}

void GroupedPosting::archive(const QString& source, const QString& target)
{
    d_->journal.archives.append({keyOf(source), keyOf(target), false});
}

void GroupedPosting::remove(const QString& path) { d_->journal.removes << keyOf(path); }

void GroupedPosting::commit()
{
    Journal& j = d_->journal;
    // An archive name taken by then is refused, and every file put back.
    for (const ArchiveStep& s : j.archives)
        if (QFileInfo::exists(s.target))
            throw Failure(QStringLiteral("Ya existe el archivo %1").arg(s.target));
    j.state = QStringLiteral("committed");
    writeJournal(dataDir_, j);
    d_->committed = true;
    at(QStringLiteral("commit:journal"), d_->killed);
    try {
        finishSteps(j);
        at(QStringLiteral("commit:steps"), d_->killed);
        dropCopies(dataDir_, j);
        dropJournal(dataDir_);
    } catch (const Failure& f) {
        tellPending(f);
    }
}

void postToFiles(const QString& dataDir, const QList<FileWrites>& writes, int groupSize)
{
    QStringList files;
    for (const FileWrites& w : writes)
        if (!files.contains(w.file))
            files << w.file;
    if (files.isEmpty())
        return;
    if (files.size() <= groupSize) {
        posting::Posting p(dataDir, files.first());
        for (const QString& f : files)
            p.attach(f);
        for (const FileWrites& w : writes)
            w.write(p.db(), p.attach(w.file));
        p.commit();
        return;
    }
    posting::GroupedPosting g(dataDir, files, groupSize);
    for (qsizetype from = 0; from < files.size(); from += groupSize) {
        const QStringList group = files.mid(from, groupSize);
        g.post(group, [&](db::Connection& c, const QHash<QString, QString>& alias) {
            for (const FileWrites& w : writes)
                if (group.contains(w.file))
                    w.write(c, alias.value(w.file));
        });
    }
    g.commit();
}

}  // namespace posting

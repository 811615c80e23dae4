// A posting in one transaction over one connection, with the file steps
// around its commit.
#include "posting.h"
#include "posting_steps.h"

#include <QUuid>

#include <QFileInfo>

namespace posting {

using namespace detail;

QString Booked::warning() const
{
    if (whole())
        return {};
    return pending + QStringLiteral("\nLa operación quedó registrada; lo que falta se terminará al iniciar el programa.");
}

struct Posting::Impl {
    Journal journal;
    QHash<QString, QString> aliases;  // key -> alias
    // Whether the posting's connection holds the file (its first file, or
    // one attached).
    bool writes(const QString& path, const QString& mainFile) const;
    qint64 marker = 0;
    bool journalWritten = false;
    bool committed = false;
    bool killed = false;
};

Posting::Posting(const QString& dataDir, const QString& mainFile, const QString& what)
    : d_(std::make_unique<Impl>()), dataDir_(dataDir)
{
    recoverBefore(dataDir_);
    conn_ = std::make_unique<db::Connection>(mainFile);
    d_->journal.kind = QStringLiteral("one");
    d_->journal.what = what;
    d_->journal.mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    d_->journal.markerFile = nameOf(conn_->path());
    noteHeld(d_->journal, d_->journal.markerFile);
    d_->marker = conn_->value(QStringLiteral("PRAGMA main.user_version")).toLongLong();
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
        dropJournal(dataDir_, d_->journal);
    } catch (const Failure&) {
        // The journal stays: the next start undoes what is left.
    }
}

void Posting::describe(const QString& what) { d_->journal.what = what; }

QString Posting::attach(const QString& path)
{
    files::refuseLink(path);  // its key is the file it points to
    const QString key = keyOf(path);
    if (key == keyOf(conn_->path()))
        return QStringLiteral("main");
    if (const auto it = d_->aliases.constFind(key); it != d_->aliases.constEnd())
        return *it;
    const QString alias = QStringLiteral("f%1").arg(d_->aliases.size() + 1);
    conn_->attach(nameOf(path), alias);
    noteHeld(d_->journal, nameOf(path));  // before the posting writes there
    d_->aliases.insert(key, alias);
    d_->journal.attached << nameOf(path);
    return alias;
}

QString Posting::create(const QString& templateFile, const QString& target)
{
    const QString t = nameOf(target);
    if (files::taken(t))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(t));
    d_->journal.created << t;
    noteHeld(d_->journal, t, templateFile);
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
    d_->journal.archives.append({nameOf(source), nameOf(target), false});
    noteHeld(d_->journal, nameOf(source));
}

void Posting::remove(const QString& path)
{
    d_->journal.removes << nameOf(path);
    noteHeld(d_->journal, nameOf(path));
}

bool Posting::Impl::writes(const QString& path, const QString& mainFile) const
{
    const QString key = keyOf(path);
    return aliases.contains(key) || key == keyOf(mainFile);
}

Booked Posting::commit()
{
    Journal& j = d_->journal;
    const bool steps = !j.created.isEmpty() || !j.archives.isEmpty() || !j.removes.isEmpty();

    // A file this posting will remove must be free of every other connection.
    QStringList leaving = j.removes;
    for (const ArchiveStep& s : j.archives)
        leaving << s.source;
    for (const QString& p : leaving) {
        const int ours = d_->writes(p, conn_->path()) ? 1 : 0;
        if (db::holdCount(p) > ours)
            throw Failure(QStringLiteral("El archivo %1 está abierto en el programa; no se hizo la operación.").arg(p));
        if (!QFileInfo::exists(p))
            throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
        if (ours == 0)
            refuseLocked(p);
    }

    // No archive takes the name of a file that is there: it would be lost,
    // or the archive skipped. A link there, even to nothing, takes it too.
    for (const ArchiveStep& s : j.archives)
        if (files::taken(s.target))
            throw Failure(QStringLiteral("Ya existe el archivo %1").arg(s.target));

    // Archive copies of files the posting does not write are made now, so
    // that a copy that fails changes nothing; their folders are synced once
    // they are all named.
    QStringList made;
    for (ArchiveStep& s : j.archives) {
        if (d_->writes(s.source, conn_->path()))
            continue;
        s.made = true;
        writeJournal(dataDir_, j);
        d_->journalWritten = true;
        at(QStringLiteral("archive:journal"), d_->killed);
        copyNamed(s.source, s.target);
        made << s.target;
        at(QStringLiteral("archive:copied"), d_->killed);
    }
    syncFolders(made);

    // The mark the commit sets tells, once the commit is through, whether
    // it went through; and each file it writes holds one more change.
    noteWrites(j, *conn_);
    conn_->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(d_->marker + 1));
    if (steps) {
        writeJournal(dataDir_, j);
        d_->journalWritten = true;
        at(QStringLiteral("commit:journal"), d_->killed);
    }
    try {
        conn_->commit();
    } catch (const Failure& f) {
        // A commit can fail after its commit point (a journal deleted, then
        // an error): the rows are then booked, it is no failure, and
        // nothing may be undone. The connection is closed first, so that
        // reading the mark rolls back what did not commit, as the start's
        // recovery reads it.
        conn_.reset();
        bool booked = false;
        try {
            booked = committed(j);
        } catch (const Failure& unread) {
            // The farmer is told what failed first, then what is not known.
            if (!steps)
                throw Failure(QStringLiteral("%1\nNo se pudo saber si la operación quedó registrada (%2).")
                                  .arg(f.text(), unread.text()));
            d_->killed = true;  // the journal stays: the next posting or start decides
            throw Failure(QStringLiteral("%1\nNo se pudo saber si la operación quedó registrada (%2); se "
                                         "resolverá antes de la próxima operación.")
                              .arg(f.text(), unread.text()));
        }
        if (!booked)
            throw;
    }
    d_->committed = true;
    conn_.reset();
    if (!steps)
        return {};

    try {
        at(QStringLiteral("commit:done"), d_->killed);
        // A file goes only once its archive is its copy, on the disk: a name
        // taken since the look before the commit is left to the next start.
        // The copies made before the commit were synced then.
        finishSteps(j, [this](const QString& instant) { at(instant, d_->killed); }, true);
        dropJournal(dataDir_, j);
    } catch (const Failure& f) {
        return {f.text()};
    }
    return {};
}

}  // namespace posting

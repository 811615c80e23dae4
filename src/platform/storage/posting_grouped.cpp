// A posting over more files than one connection holds: every file copied
// aside, written a group at a time, and put back whole if any group fails.
#include "posting.h"
#include "posting_steps.h"

#include <QUuid>

#include "diskwords.h"
#include "fileops.h"
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <limits>

namespace posting {

using namespace detail;

struct GroupedPosting::Impl {
    Journal journal;
    QHash<QString, QString> copies;  // key -> copy
    QHash<QString, QString> names;   // key -> the name the journal notes
    // The name the journal notes a file by, the file given as any path to it.
    QString nameOf(const QString& path) const { return names.value(keyOf(path)); }
    // The rows the groups so far wrote to each table of each file, and the
    // files whose schema a group changed (noted whole from then on).
    QHash<QString, QHash<QString, db::RowsSeen>> written;
    QSet<QString> wholeNotes;
    bool committed = false;
    bool killed = false;
};

GroupedPosting::GroupedPosting(const QString& dataDir, const QStringList& files, int groupSize, const QString& what)
    : d_(std::make_unique<Impl>()), dataDir_(dataDir), groupSize_(groupSize)
{
    if (groupSize_ < 1)
        throw Failure(QStringLiteral("Un grupo de archivos debe tener al menos uno."));
    recoverBefore(dataDir_);
    const QString folder = copiesFolder(dataDir_);
    if (const QString why = files::makeFolder(folder); !why.isEmpty())
        throw Failure(why);
    Journal& j = d_->journal;
    j.path = journalPath(dataDir_);
    j.kind = QStringLiteral("grouped");
    j.what = what;
    j.mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    int next = 1;
    for (const QString& f : files) {
        files::refuseLink(f);  // its key is the file it points to
        const QString key = keyOf(f);
        if (d_->copies.contains(key))
            continue;
        const QString name = detail::nameOf(f);
        if (!QFileInfo(name).isFile())
            throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(name));
        // A name nothing has: whatever is there already is not the
        // program's, and is neither written over nor removed.
        QString copy;
        do
            copy = paths::join(folder, QStringLiteral("%1.copia").arg(next++));
        while (files::taken(copy));
        j.backups.append({name, copy});
        d_->copies.insert(key, copy);
        d_->names.insert(key, name);
    }
    writeJournal(dataDir_, j);
    try {
        at(QStringLiteral("backup:journal"), d_->killed);
        // Each copy on the disk, and their folder synced once they are all
        // named, before any group writes over a file.
        QStringList copies;
        for (const auto& b : j.backups) {
            copyNamed(b.first, b.second);
            copies << b.second;
            at(QStringLiteral("backup:copied"), d_->killed);
        }
        syncFolders(copies);
    } catch (const Failure&) {
        undoSteps(j);
        dropCopies(dataDir_, j);
        dropJournal(dataDir_, j);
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
        dropJournal(dataDir_, d_->journal);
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
    db::Connection c(d_->nameOf(group.first()));
    alias.insert(group.first(), QStringLiteral("main"));
    for (int i = 1; i < group.size(); ++i) {
        const QString a = QStringLiteral("f%1").arg(i);
        c.attach(d_->nameOf(group[i]), a);
        alias.insert(group[i], a);
    }
    db::Transaction tx(c);
    // Each file of the group is marked (its user version moved on) and the
    // state its commit leaves is noted first: a later start puts its copy
    // back over that state, never over a change made after it.
    Journal& j = d_->journal;
    for (const QString& f : group) {
        const QString name = d_->nameOf(f);
        const std::optional<db::Stamp> now = db::stampOf(name);
        const qint32 mark = now && now->userVersion < std::numeric_limits<qint32>::max() ? now->userVersion + 1 : 1;
        c.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(db::quote(alias.value(f)), QString::number(mark)));
        j.posted[name].append({(now ? now->counter : 0) + 1, mark});
    }
    // Noted with what the group leaves, in the one journal written before
    // its commit: until then a kill leaves the group's files to SQLite's own
    // rollback, the journal as the groups before left it.
    {
        db::WriteWatch watch(c);
        body(c, alias);
        // What each file will hold once the group commits, read inside the
        // transaction and noted before the commit, so that a kill right after
        // the commit leaves it noted too: the rows the posting wrote to it so
        // far (the rest is as its copy), or the whole file where its schema
        // changed. Reading them costs what the posting wrote, not the file.
        for (const QString& f : group) {
            const QString key = keyOf(f);
            const QString a = alias.value(f);
            Left held;
            try {
                if (d_->wholeNotes.contains(key) || watch.schemaChanged(a)) {
                    d_->wholeNotes.insert(key);
                    held.hash = db::contentHash(c, a);
                } else {
                    QHash<QString, db::RowsSeen>& seen = d_->written[key];
                    const QHash<QString, db::RowsSeen> now = watch.seen(a);
                    for (auto it = now.cbegin(); it != now.cend(); ++it)
                        seen[it.key()].merge(it.value());
                    db::RowsWritten rows;
                    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
                        rows.insert(it.key(), it->noted());
                    held.hash = db::writtenHash(c, a, rows);
                    held.rows = runsOf(rows);
                }
            } catch (const Failure&) {
                held = {};  // not known: the recovery then offers only the copy
            }
            j.left[d_->nameOf(f)].append(held);
        }
    }
    writeJournal(dataDir_, j);
    at(QStringLiteral("group:written"), d_->killed);
    tx.commit();
    at(QStringLiteral("group:committed"), d_->killed);
}

void GroupedPosting::archive(const QString& source, const QString& target)
{
    d_->journal.archives.append({detail::nameOf(source), detail::nameOf(target), false});
}

void GroupedPosting::remove(const QString& path) { d_->journal.removes << detail::nameOf(path); }

Booked GroupedPosting::commit()
{
    Journal& j = d_->journal;
    // An archive name taken by then is refused, and every file put back.
    for (const ArchiveStep& s : j.archives)
        if (files::taken(s.target))
            throw Failure(QStringLiteral("Ya existe el archivo %1").arg(s.target));
    j.state = QStringLiteral("committed");
    writeJournal(dataDir_, j);
    d_->committed = true;
    try {
        at(QStringLiteral("commit:journal"), d_->killed);
        finishSteps(j);
        at(QStringLiteral("commit:steps"), d_->killed);
        dropCopies(dataDir_, j);
        dropJournal(dataDir_, j);
    } catch (const Failure& f) {
        return {f.text()};
    }
    return {};
}

Booked postToFiles(const QString& dataDir, const QList<FileWrites>& writes, int groupSize, const QString& what)
{
    QStringList files;
    for (const FileWrites& w : writes)
        if (!files.contains(w.file))
            files << w.file;
    if (files.isEmpty())
        return {};
    if (files.size() <= groupSize) {
        posting::Posting p(dataDir, files.first(), what);
        for (const QString& f : files)
            p.attach(f);
        for (const FileWrites& w : writes)
            w.write(p.db(), p.attach(w.file));
        return p.commit();
    }
    posting::GroupedPosting g(dataDir, files, groupSize, what);
    for (qsizetype from = 0; from < files.size(); from += groupSize) {
        const QStringList group = files.mid(from, groupSize);
        g.post(group, [&](db::Connection& c, const QHash<QString, QString>& alias) {
            for (const FileWrites& w : writes)
                if (group.contains(w.file))
                    w.write(c, alias.value(w.file));
        });
    }
    return g.commit();
}

}  // namespace posting

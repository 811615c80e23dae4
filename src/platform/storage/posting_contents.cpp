// What the files of a cut posting hold: before the start finishes or undoes
// it, each file it would act on, or take as holding its commit, is the one
// the posting left there, not a file of an older copy of its folder or of a
// copy taken while the posting ran.
#include "posting.h"
#include "posting_steps.h"

#include "database_detail.h"
#include "fileops.h"
#include "stamp.h"

#include <QSet>
#include <limits>
#include <sqlite3.h>

namespace posting::detail {
namespace {

// What a file must hold for the start to act on it: at least a change
// counter (a later write by the program, once the posting was booked, moves
// it on; an older copy holds less) and, for a file the commit wrote, the
// user version the commit left. A file the finish archives or removes may be
// gone: that step was taken.
struct Expected {
    QString file;
    quint32 counter = 0;
    std::optional<qint32> userVersion;
    bool mayBeGone = false;
};

// The files a posting in one transaction acts on, or takes as its commit
// left them, with what each must hold.
QList<Expected> expectedOfOne(const Journal& j, bool through)
{
    QList<Expected> out;
    QSet<QString> leaving(j.removes.cbegin(), j.removes.cend());
    for (const ArchiveStep& s : j.archives)
        leaving.insert(s.source);
    QSet<QString> seen;
    const auto expect = [&](const QString& file, bool mayBeGone) {
        if (file.isEmpty() || seen.contains(file) || !j.held.contains(file))
            return;
        seen.insert(file);
        const Journal::Held h = j.held.value(file);
        if (through && h.version)
            out.append({file, h.counter + 1, h.version, mayBeGone});
        else
            out.append({file, h.counter, std::nullopt, mayBeGone});
    };
    if (through) {
        // The first file holds the commit's mark; every file the commit
        // wrote holds the commit; the files archived and removed go.
        expect(j.markerFile, false);
        for (const QString& f : j.attached)
            if (j.held.value(f).version)
                expect(f, leaving.contains(f));
        for (const QString& f : leaving)
            expect(f, true);
        return out;
    }
    // Undone: the first file holds no commit, and the files the posting
    // made, and the sources of the archives it made before its commit, are
    // as it found or made them; the undo removes those files and archives.
    expect(j.markerFile, true);
    for (const QString& c : j.created)
        expect(c, true);
    for (const ArchiveStep& s : j.archives)
        if (s.made)
            expect(s.source, true);
    return out;
}

// The same for a posting in groups, read in its own notes. Once its groups
// all committed, each file a group wrote holds the header its last group
// noted before its commit, and a file archived or removed that no group
// wrote holds at least what its copy from before the posting holds. Not
// committed, a file a group began to write, which a copy may go back over,
// holds at least what its copy holds: an older file is no state the posting
// left, though it may carry the same user version as the copy.
QList<Expected> expectedOfGroups(const Journal& j, bool through)
{
    QList<Expected> out;
    QSet<QString> leaving(j.removes.cbegin(), j.removes.cend());
    for (const ArchiveStep& s : j.archives)
        leaving.insert(s.source);
    for (const auto& b : j.backups) {
        const QList<db::Stamp> posted = j.posted.value(b.first);
        if (through && !posted.isEmpty()) {
            out.append({b.first, posted.last().counter, posted.last().userVersion, leaving.contains(b.first)});
            continue;
        }
        if (through ? !leaving.contains(b.first) : posted.isEmpty())
            continue;
        if (const std::optional<db::Stamp> copied = db::stampOf(b.second))
            out.append({b.first, copied->counter, std::nullopt, true});
    }
    return out;
}

// A file's header as last committed: a transaction a kill cut short in it
// is rolled back first, as any read of the file does.
std::optional<db::Stamp> committedStamp(const QString& file)
{
    if (files::taken(file + kJournal))
        settle(file);
    return db::stampOf(file);
}

// "A", "A y B", "A, B, C y 4 más".
QString listed(const QStringList& files)
{
    constexpr int shown = 3;
    if (files.size() == 1)
        return files.first();
    if (files.size() <= shown)
        return QStringLiteral("%1 y %2").arg(files.mid(0, files.size() - 1).join(QStringLiteral(", ")), files.last());
    return QStringLiteral("%1 y %2 más").arg(files.mid(0, shown).join(QStringLiteral(", "))).arg(files.size() - shown);
}

}  // namespace

void noteHeld(Journal& j, const QString& file, const QString& from)
{
    if (j.held.contains(file))
        return;
    // The same file noted under another name (through a link to its
    // folder): that note was taken before the posting wrote the file.
    const QString key = keyOf(file);
    for (auto it = j.held.cbegin(); it != j.held.cend(); ++it)
        if (keyOf(it.key()) == key) {
            j.held.insert(file, it.value());
            return;
        }
    if (const std::optional<db::Header> h = db::headerOf(from.isEmpty() ? file : from))
        j.held.insert(file, {h->counter, std::nullopt});
}

void noteWrites(Journal& j, db::Connection& c)
{
    QHash<QString, qint32> versions{{keyOf(c.path()), qint32(j.markerVersion)}};
    if (sqlite3* h = db::detail::rawHandle(c.handle())) {
        // 0 is the first file, 1 SQLite's temporary one; the attached follow.
        for (int i = 2; const char* schema = sqlite3_db_name(h, i); ++i) {
            const char* file = sqlite3_db_filename(h, schema);
            if (!file || !*file || sqlite3_txn_state(h, schema) != SQLITE_TXN_WRITE)
                continue;
            // A transaction that changes nothing in a file it opened for
            // writing leaves the file as it was: its user version moved on,
            // the commit changes it.
            const QString s = c.schema(QString::fromUtf8(schema));
            const qint64 now = c.value(QStringLiteral("PRAGMA %1.user_version").arg(s)).toLongLong();
            const qint32 next = now >= 0 && now < std::numeric_limits<qint32>::max() ? qint32(now + 1) : 1;
            c.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(s, QString::number(next)));
            versions.insert(keyOf(QString::fromUtf8(file)), next);
        }
    }
    for (auto it = j.held.begin(); it != j.held.end(); ++it) {
        const auto v = versions.constFind(keyOf(it.key()));
        it->version = v == versions.constEnd() ? std::nullopt : std::optional<qint32>(*v);
    }
}

void checkContents(const Journal& j, bool through)
{
    QList<Expected> expected;
    if (j.kind == QLatin1String("grouped"))
        expected = expectedOfGroups(j, through);
    else
        expected = expectedOfOne(j, through);
    QStringList missing, other;
    for (const Expected& e : expected) {
        if (!files::taken(e.file)) {
            if (!e.mayBeGone)
                missing << e.file;
            continue;
        }
        const std::optional<db::Stamp> now = committedStamp(e.file);
        if (!now || now->counter < e.counter || (e.userVersion && now->userVersion != *e.userVersion))
            other << e.file;
    }
    QStringList why;
    if (missing.size() == 1)
        why << QStringLiteral("No se encuentra el archivo %1, que escribió la operación interrumpida").arg(missing.first());
    else if (!missing.isEmpty())
        why << QStringLiteral("No se encuentran los archivos %1, que escribió la operación interrumpida")
                   .arg(listed(missing));
    if (other.size() == 1)
        why << QStringLiteral("El archivo %1 no es el que dejó la operación interrumpida (¿una copia anterior de su "
                              "carpeta, u otro disco, en su lugar?)")
                   .arg(other.first());
    else if (!other.isEmpty())
        why << QStringLiteral("Los archivos %1 no son los que dejó la operación interrumpida (¿una copia anterior de "
                              "su carpeta, u otro disco, en su lugar?)")
                   .arg(listed(other));
    if (!why.isEmpty())
        throw Failure(QStringLiteral("%1: no se tocó ningún archivo. Vuelva a iniciar el programa cuando estén en su "
                                     "lugar los archivos que dejó la operación.")
                          .arg(why.join(QStringLiteral("; "))));
}

}  // namespace posting::detail

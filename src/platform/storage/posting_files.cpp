// The file steps of a posting: bringing a file back to its committed state,
// whole copies, removals and putting a copy back.
#include "posting_steps.h"

#include "database.h"
#include "posting.h"
#include "diskwords.h"
#include "fileops.h"
#include "paths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace posting::detail {

const QString kJournal = QStringLiteral("-journal");

QString keyOf(const QString& path) { return paths::real(path); }

QString nameOf(const QString& path) { return paths::absolute(path); }

QString copiesFolder(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("asiento-copias")); }

void settle(const QString& file)
{
    const QString journal = file + kJournal;
    if (!QFileInfo::exists(journal) || db::isHeld(file))
        return;
    if (!QFileInfo::exists(file)) {
        if (!QFile::remove(journal) && QFileInfo::exists(journal))
            throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(journal));
        return;
    }
    db::Connection c(file);  // reading the schema rolls a hot journal back
    // Only under the file's write lock is a journal known to be no other
    // program's live one: one that is still there then was not needed.
    // Another program writing the file keeps the lock, and this fails.
    c.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const bool gone = !QFileInfo::exists(journal) || QFile::remove(journal);
    c.exec(QStringLiteral("ROLLBACK"));
    if (!gone)
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(journal));
}

void settleIfReadable(const QString& file)
{
    try {
        settle(file);
    } catch (const Failure&) {
    }
}

void copyNamed(const QString& source, const QString& target)
{
    settle(source);
    // The copy is made whole under a name of the program's own, which a
    // start that finds it left by a kill removes (files::dropParts), and
    // its bytes are on the disk before it takes its name.
    const QString part = files::partName(target);
    try {
        files::copy(source, part);
    } catch (const Failure& f) {
        // Told by the file the copy is for; its unfinished copy is the program's own.
        QString text = f.text();
        throw Failure(text.replace(part, paths::resolve(target)));
    }
    if (!files::rename(part, target)) {
        QFile::remove(part);
        throw Failure(QStringLiteral("No se pudo copiar %1 a %2.").arg(source, target));
    }
}

void syncFolders(const QStringList& files)
{
    QStringList done;
    for (const QString& f : files) {
        const QString folder = QFileInfo(paths::resolve(f)).absolutePath();
        if (done.contains(folder))
            continue;
        if (!files::sync(folder))
            throw Failure(QStringLiteral("No se pudo guardar en el disco lo escrito en %1: %2.")
                              .arg(files::folderNamed(folder), files::systemWords(errno)));
        done << folder;
    }
}

void copyWhole(const QString& source, const QString& target)
{
    copyNamed(source, target);
    // The name is on the disk before anything relies on the copy (its
    // source removed, a group written over it): a power cut never leaves
    // the source gone and its copy lost, even with the two on different
    // disks.
    syncFolders({target});
}

void removeWithSidecars(const QString& path)
{
    settleIfReadable(path);
    for (const QString& p : {path, path + kJournal}) {
        if (QFileInfo::exists(p) && !QFile::remove(p))
            throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(p));
    }
    files::dropParts(path);
}

namespace {
Comparing& comparing()
{
    static Comparing c;
    return c;
}

// Says which file is about to be compared whole with its copy.
void tellComparing(const QString& file)
{
    if (comparing())
        comparing()(file);
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa, fb;
    try {
        if (!files::openPlain(fa, a) || !files::openPlain(fb, b) || fa.size() != fb.size())
            return false;
    } catch (const Failure&) {
        return false;  // what is no plain file is not the copy
    }
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}
}  // namespace

bool written(const QString& file, const QString& copy, const QList<db::Stamp>& posted)
{
    if (posted.isEmpty())
        return false;  // no group that writes it began
    const std::optional<db::Stamp> now = db::stampOf(file);
    const std::optional<db::Stamp> before = db::stampOf(copy);
    if (!now || !before)
        return true;  // not known: taken as written
    if (now->userVersion != before->userVersion)
        return true;
    // Its mark is as before the posting: no group that marks it committed,
    // unless one marked it with that very number.
    return std::any_of(posted.begin(), posted.end(),
                       [&](const db::Stamp& s) { return s.userVersion == before->userVersion; });
}

QHash<QString, Runs> runsOf(const db::RowsWritten& rows)
{
    QHash<QString, Runs> out;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        QList<qint64> ids = it.value().values();
        std::sort(ids.begin(), ids.end());
        Runs& runs = out[it.key()];
        for (qsizetype i = 0; i < ids.size();) {
            qsizetype k = i;
            while (k + 1 < ids.size() && ids[k + 1] == ids[k] + 1)
                ++k;
            runs.append({ids[i], ids[k]});
            i = k + 1;
        }
    }
    return out;
}

namespace {

// The rows of a table in a file, none when it has no such table.
quint64 rowsOf(db::Connection& c, const QString& table)
{
    if (!c.hasTable(table))
        return 0;
    return c.value(QStringLiteral("SELECT count(*) FROM main.%1").arg(db::quote(table))).toULongLong();
}

// The rows a note names, when they are no more, table by table, than the
// file and its copy hold together: a note of this program's names only
// rows one of them holds when the file is as the posting left it (a row it
// added and removed again is not noted). Nothing for a note that names
// more, which the file cannot hold as noted (or which a damaged journal
// names), before a row of it is counted out.
std::optional<db::RowsWritten> rowsWithin(const QHash<QString, Runs>& runs, db::Connection& file,
                                          db::Connection& copy)
{
    db::RowsWritten out;
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        const quint64 most = rowsOf(file, it.key()) + rowsOf(copy, it.key());
        quint64 named = 0;
        for (const auto& [first, last] : it.value()) {
            const quint64 length = quint64(last) - quint64(first) + 1;  // first <= last; 0 when it wraps
            if (length == 0 || length > most - named)
                return std::nullopt;
            named += length;
        }
        QSet<qint64>& ids = out[it.key()];
        ids.reserve(qsizetype(named));
        for (const auto& [first, last] : it.value())
            for (qint64 id = first;; ++id) {
                ids.insert(id);
                if (id == last)
                    break;
            }
    }
    return out;
}

// Whether the file holds what a group left in it: the rows the group wrote
// as noted, and everything else as in the copy from before the posting.
// Unread: the note names more rows than there are.
enum class Holds { Yes, No, Unread };
Holds holds(const QString& file, const QString& copy, const Left& left)
{
    if (!left.rows) {
        const std::optional<QByteArray> now = db::contentHashOf(file);
        return now && *now == left.hash ? Holds::Yes : Holds::No;
    }
    try {
        db::Connection f(file);
        db::Connection before(copy);
        const std::optional<db::RowsWritten> rows = rowsWithin(*left.rows, f, before);
        if (!rows)
            return Holds::Unread;
        if (db::writtenHash(f, QStringLiteral("main"), *rows) != left.hash)
            return Holds::No;
        return db::restHash(f, QStringLiteral("main"), *rows) == db::restHash(before, QStringLiteral("main"), *rows)
                   ? Holds::Yes
                   : Holds::No;
    } catch (const Failure&) {
        return Holds::No;
    }
}
}  // namespace

void refuseChanged(const QString& file, const QString& copy, const QList<db::Stamp>& posted,
                   const QList<Left>& left, const QString& journal)
{
    if (!QFileInfo::exists(copy))
        return;  // the file was never touched
    settleIfReadable(file);
    if (!QFileInfo::exists(file))
        return;  // nothing there to lose
    if (const auto now = db::stampOf(file); now && (now == db::stampOf(copy) || posted.contains(*now)))
        return;
    tellComparing(file);
    if (sameContent(copy, file))
        return;
    if (!written(file, copy, posted))
        return;  // what changed it is all it holds: it keeps its place
    // What each group left it holding is known: a file that holds that again
    // has lost the later change, and its copy goes back over it.
    bool leftKnown = !left.isEmpty() && std::none_of(left.begin(), left.end(), [](const Left& l) {
        return l.hash.isEmpty();
    });
    bool unread = false;
    if (leftKnown)
        for (const Left& l : left) {
            const Holds h = holds(file, copy, l);
            if (h == Holds::Yes)
                return;
            unread = unread || h == Holds::Unread;
        }
    leftKnown = leftKnown && !unread;
    QString head = QStringLiteral("El archivo %1 cambió después de la operación interrumpida: no se le devolvió "
                                  "su copia, para no perder esos cambios. La copia quedó en %2.\n")
                       .arg(file, copy);
    if (unread)
        head += QStringLiteral("El diario de operaciones %1 nombra más filas de este archivo de las que tienen el "
                               "archivo y su copia juntos: no se puede leer lo que la operación dejó en él.\n")
                    .arg(journal);
    if (!leftKnown)
        throw Failure(head + QStringLiteral("Para deshacer la operación, ponga esa copia en lugar del archivo (se "
                                            "pierden los cambios hechos en él después de la operación) y vuelva a "
                                            "iniciar el programa."));
    // Bringing the file back is bringing back its rows with their rowids: a
    // file compacted since (VACUUM renumbers the rows of a table without an
    // integer key once rows are gone) is mended from its copy only.
    throw Failure(head + QStringLiteral("Para deshacer la operación, ponga esa copia en lugar del archivo (se pierden "
                                        "los cambios hechos en él después de la operación) o deje el archivo como lo "
                                        "dejó la operación, fila por fila y sin compactarlo, y vuelva a iniciar el "
                                        "programa."));
}

void putBack(const QString& copy, const QString& file)
{
    if (!QFileInfo::exists(copy))
        return;  // the file was never touched
    settleIfReadable(file);
    if (QFileInfo::exists(file) && !QFileInfo::exists(file + kJournal)) {
        tellComparing(file);
        if (sameContent(copy, file)) {
            if (!QFile::remove(copy))
                throw Failure(QStringLiteral("No se pudo borrar la copia %1.").arg(copy));
            return;
        }
    }
    const QString sidecar = file + kJournal;
    if (QFileInfo::exists(sidecar) && !QFile::remove(sidecar))
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(sidecar));
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0)
        throw Failure(QStringLiteral("No se pudo devolver el archivo %1 a como estaba; su copia quedó en %2.")
                          .arg(file, copy));
}

void refuseMissing(const QString& file, const QString& copy)
{
    if (!QFileInfo::exists(copy) || QFileInfo::exists(file))
        return;
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw Failure(QStringLiteral("%1\nNo se le devolvió su copia al archivo %2, que quedó en %3.")
                          .arg(files::folderAway(folder), file, copy));
    throw Failure(QStringLiteral("No se encuentra el archivo %1, que escribió la operación interrumpida, en la carpeta "
                                 "%2: no se le devolvió su copia, que quedó en %3. Vuelva a iniciar el programa "
                                 "cuando la carpeta que tiene el archivo esté en su lugar.")
                      .arg(file, QFileInfo(file).absolutePath(), copy));
}

bool isCopyOf(const QString& copy, const QString& file) { return sameContent(file, copy); }

void refuseArchive(const ArchiveStep& s)
{
    if (QFileInfo::exists(s.source)) {
        if (files::taken(s.target) && !isCopyOf(s.target, s.source))
            throw Failure(QStringLiteral("Ya existe el archivo %1, que no es la copia de %2: no se archivó ni se borró "
                                         "%2. Ponga ese otro archivo en otro lugar y vuelva a iniciar el programa.")
                              .arg(s.target, s.source));
        return;
    }
    if (!files::taken(s.target))
        throw Failure(QStringLiteral("No se encuentra el archivo %1 ni su copia %2, que la operación interrumpida "
                                     "debía dejar. Vuelva a iniciar el programa cuando uno de ellos esté en su "
                                     "lugar.")
                          .arg(s.source, s.target));
}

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

}  // namespace posting::detail

namespace posting {
void setComparing(Comparing c) { detail::comparing() = std::move(c); }
}  // namespace posting

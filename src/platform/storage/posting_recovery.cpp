// The start's recovery: how a posting that a kill cut short, and SQLite's
// own commits over several files cut short, are finished or undone, each
// folder they act in looked at before anything is touched.
#include "posting.h"
#include "posting_steps.h"

#include "diskwords.h"
#include "fileops.h"
#include "paths.h"
#include "writerefusal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace posting {
namespace detail {
namespace {

// The folder a file lies in is, when the posting noted it as kept apart
// from the data folder (behind a link, or another disk mounted in it),
// there and the one the posting wrote in. Away, another disk in its place,
// or an empty mount point: a copy put back there, or a file archived or
// removed from there, would act on what the posting never wrote (Failure).
void checkPlace(const QString& dataDir, const Journal& j, const QString& file)
{
    if (file.isEmpty() || j.places.isEmpty())
        return;
    const std::optional<QString> name = layoutName(dataDir, file);
    const QString folderName = name ? folderOf(*name) : QString();
    if (folderName.isEmpty() || !j.places.contains(folderName))
        return;  // the data folder, or a plain folder of it: the journal's own
    const QString folder = paths::resolve(paths::join(dataDir, folderName));
    std::optional<Place> now = placeOf(folder);
    if (!now)
        throw Failure(QStringLiteral("%1\nLa operación escribió en esa carpeta: no se tocó ningún archivo.")
                          .arg(files::folderAway(folder)));
    now->mark = markIn(folder);
    if (!samePlace(j.places.value(folderName), *now))
        throw Failure(QStringLiteral("En lugar de %1, en la que escribió la operación (el archivo %2), hay otro "
                                     "disco u otra carpeta: no se tocó ningún archivo. Conecte el disco que guarda "
                                     "la carpeta de la operación, o vuelva a ponerla en su lugar, y abra el programa "
                                     "de nuevo.")
                          .arg(files::folderNamed(folder), file));
}

// The folders of every file the recovery would act on are the posting's:
// those it copies, archives and removes when it finishes; those it puts a
// copy back over, and the files and archives it made and removes, when it
// undoes. A folder it has nothing to do in may be away.
void checkActs(const QString& dataDir, const Journal& j, bool committed)
{
    if (committed) {
        for (const ArchiveStep& s : j.archives) {
            checkPlace(dataDir, j, s.source);
            checkPlace(dataDir, j, s.target);
        }
        for (const QString& r : j.removes)
            checkPlace(dataDir, j, r);
        return;
    }
    for (const auto& b : j.backups)
        if (!j.posted.value(b.first).isEmpty())
            checkPlace(dataDir, j, b.first);
    for (const QString& c : j.created)
        checkPlace(dataDir, j, c);
    // An archive made before the commit goes only once it is known for the
    // copy of its file: both are looked at.
    for (const ArchiveStep& s : j.archives)
        if (s.made) {
            checkPlace(dataDir, j, s.source);
            checkPlace(dataDir, j, s.target);
        }
}

// The files under the data folder whose names match, in it and in its
// folders, those of its own folders kept elsewhere behind a link included
// (a link to anywhere else is not followed).
QStringList underDataFolder(const QString& dataDir, const QStringList& patterns)
{
    QStringList out;
    QSet<QString> seen;
    const auto add = [&](const QString& p) {
        if (!seen.contains(paths::real(p))) {
            seen.insert(paths::real(p));
            out << p;
        }
    };
    QDirIterator all(dataDir, patterns, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (all.hasNext())
        add(all.next());
    for (const QString& f : layoutFolders()) {
        const QString folder = paths::resolve(paths::join(dataDir, f));
        if (!QFileInfo(folder).isSymLink())
            continue;
        QDirIterator linked(folder, patterns, QDir::Files | QDir::Hidden);
        while (linked.hasNext())
            add(linked.next());
    }
    return out;
}

// A multi-file commit's own journal ("-mj", six hex digits, "9", two hex
// digits after the main file's name).
const QRegularExpression& superJournalName()
{
    static const QRegularExpression name(QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    return name;
}

// The super-journals among the files found, each with the rollback
// journals it names; one that cannot be read is named in `failures`, one
// gone since it was found is passed over.
QList<std::pair<QString, QStringList>> superJournals(const QStringList& found, QStringList& failures)
{
    QList<std::pair<QString, QStringList>> out;
    for (const QString& p : found) {
        if (!superJournalName().match(p).hasMatch())
            continue;
        std::optional<QByteArray> text;
        try {
            text = files::readPlain(p);
        } catch (const Failure& f) {
            failures << f.text();
            continue;
        }
        if (!text)
            continue;
        QStringList children;
        for (const QByteArray& child : text->split('\0'))
            if (!child.isEmpty())
                children << QFile::decodeName(child);
        out.append({p, children});
    }
    return out;
}

// SQLite's own commit over several files that a kill cut short: its
// super-journal names each file's rollback journal where the file really
// lies, and while it is there each such journal is rolled back.
struct CutCommit {
    QString superJournal;
    QStringList files;  // as the data folder names them
};

// The cut commits under the data folder, each file they name found first:
// the farm's own, and there. A file rolled back while another of its commit
// cannot be seen (its disk away, an empty folder in its place) would let
// SQLite take the commit as undone and drop its super-journal; the other
// file, back later, would then keep its half as committed. So a commit
// naming a file that is not there, or not the farm's, is refused whole.
QList<CutCommit> cutCommits(const QString& dataDir, const QStringList& found, const std::optional<Journal>& j,
                           QStringList& failures)
{
    QList<CutCommit> out;
    // One refusal a folder, however many of the commit's files it holds.
    QSet<QString> refused;
    const auto refuse = [&](const QString& folder, const QString& text) {
        if (!refused.contains(folder))
            failures << text;
        refused.insert(folder);
    };
    for (const auto& [p, children] : superJournals(found, failures)) {
        CutCommit c{p, {}};
        for (const QString& journal : children) {
            std::optional<QString> name =
                journal.endsWith(kJournal) ? layoutName(dataDir, journal.chopped(kJournal.size())) : std::nullopt;
            // SQLite named the file where its folder really lay then: a disk
            // mounted elsewhere since, or its folder copied whole, is found
            // by the place the posting's journal noted for that folder.
            if (!name && j && journal.endsWith(kJournal)) {
                const QFileInfo child(journal.chopped(kJournal.size()));
                for (auto it = j->places.cbegin(); it != j->places.cend() && !name; ++it)
                    if (!it.key().isEmpty() && !it->real.isEmpty() && child.path() == it->real &&
                        paths::isSafeName(child.fileName()))
                        name = it.key() + u'/' + child.fileName();
            }
            if (!name) {
                // A journal that is not there decides nothing.
                if (files::taken(journal))
                    failures << QStringLiteral("La escritura que quedó a medias en %1 nombra el archivo %2, que no es "
                                               "de esta carpeta de datos: no se sigue.")
                                    .arg(p, journal);
                continue;
            }
            const QString file = paths::resolve(paths::join(dataDir, *name));
            const QString folder = QFileInfo(file).absolutePath();
            // A folder the posting's journal noted, found another now, holds
            // no file of this commit, whatever names it has.
            if (j) {
                try {
                    checkPlace(dataDir, *j, file);
                } catch (const Failure& f) {
                    refuse(folder, f.text());
                    c.files << file;
                    continue;
                }
            }
            if (!QFileInfo(folder).isDir())
                refuse(folder, QStringLiteral("%1\nLa escritura que quedó a medias en %2 escribió también en esa "
                                              "carpeta: no se deshizo en ninguno de sus archivos.")
                                   .arg(files::folderAway(folder), p));
            else if (!QFileInfo::exists(file) && keptApart(dataDir, folder))
                refuse(folder, QStringLiteral("No se encuentra el archivo %1, que también escribió la escritura que "
                                              "quedó a medias en %2 (¿una carpeta vacía, u otro disco, en lugar de la "
                                              "suya?): no se deshizo en ninguno de sus archivos. Vuelva a iniciar el "
                                              "programa cuando el archivo esté en su lugar.")
                                   .arg(file, p));
            c.files << file;
        }
        out << c;
    }
    return out;
}

// Once no rollback journal a super-journal names is left, it goes; while
// one is there it decides whether that journal is rolled back, so it is
// kept.
void dropSuperJournals(const QStringList& found, QStringList& failures)
{
    for (const auto& [p, children] : superJournals(found, failures)) {
        const bool named = std::any_of(children.begin(), children.end(),
                                       [](const QString& child) { return QFileInfo::exists(child); });
        if (named)
            failures << QStringLiteral("No se pudo terminar la operación del archivo %1.").arg(p);
        else if (!QFile::remove(p))
            failures << QStringLiteral("No se pudo borrar el archivo %1.").arg(p);
    }
}

// Finishes or undoes the posting the journal describes, as its commit went
// (`through`) or not. Each file it names is brought back to its last
// committed state first.
QString settleJournal(const QString& dataDir, const Journal& j, bool through)
{
    for (const QString& file : journalFiles(j))
        settleIfReadable(file);
    QString done;
    if (through) {
        finishSteps(j);
        // An archive's copy a kill cut short, before or after the commit.
        for (const ArchiveStep& s : j.archives)
            files::dropParts(s.target);
        done = QStringLiteral("Se terminó %1.").arg(interrupted(j));
    } else {
        undoSteps(j);
        done = QStringLiteral("Se deshizo %1. Los archivos quedaron como estaban: la operación no quedó registrada; "
                              "vuelva a hacerla.")
                   .arg(interrupted(j));
    }
    dropCopies(dataDir, j);
    dropJournal(dataDir, j);
    return done;
}

}  // namespace

void recoverBefore(const QString& dataDir)
{
    if (const QString why = db::writeRefusal(dataDir); !why.isEmpty())
        throw Failure(why);
    try {
        if (const std::optional<Journal> j = loadJournal(dataDir)) {
            checkPlace(dataDir, *j, j->markerFile);
            const bool through = committed(*j);
            checkActs(dataDir, *j, through);
            checkContents(*j, through);
            settleJournal(dataDir, *j, through);
        }
    } catch (const Failure& f) {
        throw Failure(QStringLiteral("No se pudo terminar lo que quedó pendiente de una operación anterior: %1\n"
                                     "No se hizo esta operación.")
                          .arg(f.text()));
    }
}

}  // namespace detail

QString recover(const QString& dataDir)
{
    using namespace detail;
    // The posting's journal and SQLite's own commits over several files that
    // a kill cut short are read before any file is touched: where a commit
    // cannot be rolled back whole, nothing is, and its files are not even
    // opened while the program runs (opening one rolls it back alone). The
    // folders the posting's steps act in are looked at before any step.
    QStringList failures;
    std::optional<Journal> j;
    try {
        j = loadJournal(dataDir);
    } catch (const Failure& f) {
        failures << f.text();
    }
    // The rollback journals and super-journals under the data folder, found
    // in one walk.
    const QStringList found =
        underDataFolder(dataDir, {QStringLiteral("*") + kJournal, QStringLiteral("*-mj*")});
    const QList<CutCommit> commits = cutCommits(dataDir, found, j, failures);
    if (!failures.isEmpty()) {
        const QString why = failures.join(u'\n');
        QStringList held;
        for (const CutCommit& c : commits)
            held << c.files;
        db::refuseOpening(held, why);
        throw Failure(why);
    }
    // Every transaction a kill cut short is rolled back. First those of the
    // folders kept apart, then the files of SQLite's cut commits: SQLite
    // drops a super-journal once the rollback of one of its files finds no
    // other journal where it named it, and a folder found again elsewhere
    // (remounted, or copied whole) holds its journals under other names.
    const auto settleAll = [&failures](const QStringList& files) {
        for (const QString& file : files) {
            try {
                settle(file);
            } catch (const Failure& f) {
                failures << f.text();
            }
        }
    };
    QStringList apart, rest;
    for (const QString& journal : found) {
        if (!journal.endsWith(kJournal))
            continue;
        const QString file = journal.chopped(kJournal.size());
        (keptApart(dataDir, QFileInfo(file).absolutePath()) ? apart : rest) << file;
    }
    settleAll(apart);
    for (const CutCommit& c : commits)
        settleAll(c.files);
    if (!failures.isEmpty())
        throw Failure(failures.join(u'\n'));
    // Whether the posting's commit went through is read in its first file
    // (opening it rolls back its transaction cut short, and only it), and
    // the folders of what is then to be done are looked at.
    bool through = false;
    if (j) {
        checkPlace(dataDir, *j, j->markerFile);
        through = committed(*j);
        checkActs(dataDir, *j, through);
        checkContents(*j, through);
    }
    // Then every other transaction a kill cut short, in the data folder and
    // its plain folders.
    settleAll(rest);
    const QString done = j ? settleJournal(dataDir, *j, through) : QString();
    dropSuperJournals(found, failures);
    // With no journal left, a posting's mark in a folder kept apart is a
    // stale one: its folder was away when the posting was settled.
    for (const QString& f : layoutFolders()) {
        try {
            dropMark(paths::resolve(paths::join(dataDir, f)), {});
        } catch (const Failure& failure) {
            failures << failure.text();
        }
    }
    if (!failures.isEmpty())
        throw Failure(failures.join(u'\n'));
    return done;
}


}  // namespace posting

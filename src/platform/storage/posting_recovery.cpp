// The start's recovery: how a posting that a kill cut short, and SQLite's
// own commits over several files cut short, are finished or undone, each
// folder they act in looked at before anything is touched.
#include "posting.h"
#include "posting_steps.h"

#include "diskwords.h"
#include "fileops.h"
#include "paths.h"
#include "writerefusal.h"

#include <QFile>
#include <QFileInfo>

namespace posting {
namespace detail {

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

namespace {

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
    // The rollback journals of the farm's own folders, found in one walk,
    // and SQLite's commits over several files among them.
    const FoundJournals found = cutCommits(dataDir, j, failures);
    if (!failures.isEmpty()) {
        const QString why = failures.join(u'\n');
        QStringList held;
        for (const CutCommit& c : found.commits)
            held << c.files;
        db::refuseOpening(held, why);
        throw Failure(why);
    }
    const auto settleAll = [&failures](const QStringList& files) {
        for (const QString& file : files) {
            try {
                settle(file);
            } catch (const Failure& f) {
                failures << f.text();
            }
        }
    };
    // Every file of a commit cut short is rolled back together, wherever
    // its folders went, before anything reads one of them.
    settleCommits(found.commits, failures);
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
    // Then every other transaction a kill cut short in the farm's folders.
    settleAll(found.plain);
    const QString done = j ? settleJournal(dataDir, *j, through) : QString();
    dropSuperJournals(found.commits, failures);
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

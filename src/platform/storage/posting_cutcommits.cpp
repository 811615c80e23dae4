// SQLite's own commits over several files that a kill cut short, as the
// start finds them in the farm's own folders: every file of one rolled back
// together wherever its folders have gone since, or, while one of them
// cannot be reached, none.
//
// SQLite names a commit's super-journal, in each file's rollback journal,
// and each journal, in the super-journal, by the full path it had. A farm
// moved or copied since (its root renamed, a lots' disk copied to another)
// has them under other paths: left to SQLite, a journal naming a
// super-journal that is not at that path is taken as committed and dropped,
// file by file. So the super-journal is found by its name among the farm's
// folders, and the names are given anew before SQLite opens any of them.
#include "posting.h"
#include "posting_steps.h"

#include "diskwords.h"
#include "fileops.h"
#include "paths.h"
#include "superjournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace posting {
namespace detail {
namespace {

// A folder of the farm as the start finds it: its name in the data folder
// ("" for the data folder itself) and its path.
struct Folder {
    QString name;
    QString path;
};

QList<Folder> farmFolders(const QString& dataDir)
{
    QList<Folder> out{{QString(), paths::absolute(dataDir)}};
    for (const QString& f : layoutFolders())
        out.append({f, paths::resolve(paths::join(dataDir, f))});
    return out;
}

QString folderOfPath(const QString& path) { return path.left(path.lastIndexOf(u'/')); }
QString nameOfPath(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// The main file a super-journal is beside: its name without "-mj" and
// what follows.
QString mainFileOf(const QString& superJournalName) { return superJournalName.chopped(12); }

// A rollback journal found in a folder of the farm, and the super-journal
// its tail names (none: a plain transaction, or a file the commit had not
// reached).
struct Found {
    QString path;
    QString folder;  // the farm folder's name
    std::optional<QString> names;
};

// Where the folders that SQLite named when it wrote are now: the folder a
// path had then, by what tells it. `seen` holds what holds for every
// commit; each commit adds what its own files tell.
class Folders {
public:
    Folders(const QString& dataDir, const std::optional<Journal>& j) : dataDir_(dataDir), j_(j)
    {
        for (const Folder& f : farmFolders(dataDir)) {
            now_.insert(f.name, f.path);
            // Where it lies now, or where its link leads while its disk is
            // away.
            if (QFileInfo(f.path).isDir())
                seen_.insert(paths::real(f.path), f.name);
            const QFileInfo link(f.path);
            if (link.isSymLink() && !seen_.contains(link.symLinkTarget()))
                seen_.insert(link.symLinkTarget(), f.name);
        }
        if (!j)
            return;
        // Where the posting's journal noted the folders.
        for (auto it = j->places.cbegin(); it != j->places.cend(); ++it)
            if (!it->real.isEmpty())
                noted_.insert(it->real, it.key());
        if (!j->dataDir.isEmpty()) {
            const QString dir = QDir::cleanPath(j->dataDir);
            noted_.insert(dir, QString());
            for (const QString& f : layoutFolders())
                if (!noted_.contains(paths::join(dir, f)))
                    noted_.insert(paths::join(dir, f), f);
        }
    }

    QString path(const QString& folder) const { return now_.value(folder); }
    const QString& dataDir() const { return dataDir_; }

    // The farm folder an old folder path was, by what the commit's own files
    // tell (`told`), then by where the folders lie now, then by what the
    // posting's journal noted, then by the folder's own name.
    std::optional<QString> find(const QString& old, const QHash<QString, QString>& told) const
    {
        for (const QHash<QString, QString>* by : {&told, &seen_, &noted_})
            if (const auto it = by->constFind(old); it != by->constEnd())
                return *it;
        const QString name = nameOfPath(old);
        for (const QString& f : layoutFolders())
            if (name.compare(f, Qt::CaseInsensitive) == 0)
                return f;
        return std::nullopt;
    }

    // Whether the farm folder is the one the commit wrote in (SQLite named
    // it `old`): the data folder itself, or a plain folder of it, which
    // goes wherever the data folder goes; a folder the posting's journal
    // noted, by its place (a refusal naming it when it is another); a
    // folder kept apart still where it was; or one holding the commit's own
    // files.
    bool isTheCommits(const QString& folder, const QString& old, const QSet<QString>& holding,
                      const QString& file) const
    {
        if (folder.isEmpty())
            return true;
        if (j_ && j_->places.contains(folder)) {
            checkPlace(dataDir_, *j_, file);
            return true;
        }
        return !keptApart(dataDir_, path(folder)) || paths::real(path(folder)) == old || holding.contains(folder);
    }

private:
    QString dataDir_;
    const std::optional<Journal>& j_;
    QHash<QString, QString> now_;
    QHash<QString, QString> seen_;
    QHash<QString, QString> noted_;
};

// The rollback journals and super-journals of the farm's own folders, each
// folder once however many names lead to it.
struct Walk {
    QList<Found> journals;
    QHash<QString, QList<std::pair<QString, QString>>> supers;  // by name: path, farm folder
};

Walk walk(const QString& dataDir, QStringList& failures)
{
    Walk out;
    QSet<QString> walked;
    for (const Folder& f : farmFolders(dataDir)) {
        if (!QFileInfo(f.path).isDir() || walked.contains(paths::real(f.path)))
            continue;
        walked.insert(paths::real(f.path));
        const QFileInfoList entries = QDir(f.path).entryInfoList(
            {QStringLiteral("*") + kJournal, QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& e : entries) {
            const QString p = paths::join(f.path, e.fileName());
            if (superjournal::isSuperJournal(p)) {
                out.supers[e.fileName()].append({p, f.name});
            } else if (p.endsWith(kJournal)) {
                try {
                    out.journals.append({p, f.name, superjournal::namedIn(p)});
                } catch (const Failure& failure) {
                    failures << failure.text();
                }
            }
        }
    }
    return out;
}

// One refusal a folder, however many of a commit's files it holds.
class Refusals {
public:
    explicit Refusals(QStringList& failures) : failures_(failures) {}
    void operator()(const QString& folder, const QString& text)
    {
        if (!folders_.contains(folder))
            failures_ << text;
        folders_.insert(folder);
    }

private:
    QStringList& failures_;
    QSet<QString> folders_;
};

// A commit whose super-journal is in none of the farm's folders went
// through (SQLite removes it as the commit's last step), unless the folder
// it lay in is away now, or another in its place: the commit's files there
// may then still be to roll back.
void checkWentThrough(const Folders& folders, const CutCommit& c, const QSet<QString>& holding, Refusals& refuse)
{
    const QString old = folderOfPath(c.named);
    const QString folder = folders.find(old, {}).value_or(QString());
    if (folder.isEmpty())
        return;
    const QString dir = folders.path(folder);
    const QString main = paths::join(dir, mainFileOf(nameOfPath(c.named)));
    try {
        if (!QFileInfo(dir).isDir())
            refuse(folder, QStringLiteral("%1\nLa escritura que quedó a medias en %2 escribió también en esa "
                                          "carpeta: no se tocó ningún archivo.")
                               .arg(files::folderAway(dir), c.files.value(0)));
        else if (keptApart(folders.dataDir(), dir) &&
                 (!QFileInfo::exists(main) || !folders.isTheCommits(folder, old, holding, main)))
            refuse(folder, QStringLiteral("En lugar de %1, en la que escribió la escritura que quedó a medias en %2, "
                                          "hay otro disco u otra carpeta: no se tocó ningún archivo. Conecte el disco "
                                          "que guarda esa carpeta, o vuelva a ponerla en su lugar, y abra el programa "
                                          "de nuevo.")
                               .arg(files::folderNamed(dir), c.files.value(0)));
    } catch (const Failure& f) {
        refuse(folder, f.text());
    }
}

// Each journal the super-journal lists, found where its folder is now and
// added to the commit; a folder away, an empty folder or another in its
// place, or a journal of the commit outside the farm's folders, refused.
void checkListed(const Folders& folders, CutCommit& c, const QStringList& listed, const QHash<QString, QString>& told,
                 const QSet<QString>& holding, Refusals& refuse)
{
    for (const QString& journal : listed) {
        const QString name = nameOfPath(journal);
        const std::optional<QString> folder = folders.find(folderOfPath(journal), told);
        if (!folder || !journal.endsWith(kJournal) || !paths::isSafeName(name)) {
            // A journal that is not there decides nothing; one that is,
            // outside the farm's folders, is half of the commit the farm
            // cannot reach.
            if (files::taken(journal))
                refuse(journal, QStringLiteral("La escritura que quedó a medias en %1 nombra el archivo %2, que no es "
                                               "de esta carpeta de datos: no se tocó ningún archivo.")
                                    .arg(c.superJournal, journal));
            continue;
        }
        const QString dir = folders.path(*folder);
        const QString now = paths::join(dir, name);
        const QString file = now.chopped(kJournal.size());
        if (!c.files.contains(file))
            c.files << file;
        if (!c.journals.contains(now))
            c.journals << now;
        try {
            if (!QFileInfo(dir).isDir())
                refuse(*folder, QStringLiteral("%1\nLa escritura que quedó a medias en %2 escribió también en esa "
                                               "carpeta: no se deshizo en ninguno de sus archivos.")
                                    .arg(files::folderAway(dir), c.superJournal));
            else if (!QFileInfo::exists(file) && keptApart(folders.dataDir(), dir))
                refuse(*folder, QStringLiteral("No se encuentra el archivo %1, que también escribió la escritura que "
                                               "quedó a medias en %2 (¿una carpeta vacía, u otro disco, en lugar de "
                                               "la suya?): no se deshizo en ninguno de sus archivos. Vuelva a "
                                               "iniciar el programa cuando el archivo esté en su lugar.")
                                    .arg(file, c.superJournal));
            // A file with no journal where it is now: its folder must be the
            // one the commit wrote in (a file the commit never changed has
            // none), not an old copy of it.
            else if (!folders.isTheCommits(*folder, folderOfPath(journal), holding, file) && !files::taken(now))
                refuse(*folder, QStringLiteral("En lugar de %1, en la que escribió la escritura que quedó a medias "
                                               "en %2, hay otro disco u otra carpeta: no se deshizo en ninguno de sus "
                                               "archivos. Conecte el disco que guarda esa carpeta, o vuelva a ponerla "
                                               "en su lugar, y abra el programa de nuevo.")
                                    .arg(files::folderNamed(dir), c.superJournal));
        } catch (const Failure& f) {
            refuse(*folder, f.text());
        }
    }
}

}  // namespace

FoundJournals cutCommits(const QString& dataDir, const std::optional<Journal>& j, QStringList& failures)
{
    FoundJournals out;
    const Walk found = walk(dataDir, failures);
    const Folders folders(dataDir, j);
    // One commit a super-journal's name, from the journals that name it and
    // from the super-journal itself.
    QStringList names = found.supers.keys();
    for (const Found& f : found.journals) {
        if (!f.names)
            out.plain << f.path.chopped(kJournal.size());
        else if (!names.contains(nameOfPath(*f.names)))
            names << nameOfPath(*f.names);
    }
    names.sort();
    for (const QString& name : names) {
        CutCommit c;
        QSet<QString> holding;  // the farm folders that hold its own files
        QList<Found> members;
        for (const Found& f : found.journals)
            if (f.names && nameOfPath(*f.names) == name) {
                members << f;
                holding.insert(f.folder);
                c.named = *f.names;
                c.files << f.path.chopped(kJournal.size());
            }
        const QList<std::pair<QString, QString>> here = found.supers.value(name);
        QString superFolder;
        if (!here.isEmpty()) {
            // Two of one name: the one where its journals named it.
            auto at = here.first();
            for (const auto& s : here)
                if (paths::real(s.first) == c.named)
                    at = s;
            c.superJournal = at.first;
            superFolder = at.second;
            holding.insert(superFolder);
        }
        Refusals refuse(failures);
        if (c.superJournal.isEmpty()) {
            checkWentThrough(folders, c, holding, refuse);
            for (const Found& m : members)
                c.stale << m.path;
            out.commits << c;
            continue;
        }
        std::optional<QStringList> listed;
        try {
            listed = superjournal::listIn(c.superJournal);
        } catch (const Failure& f) {
            failures << f.text();
        }
        // What the commit's own files tell of where its folders went: the
        // super-journal's folder, and each journal's, found by its name in
        // the list.
        QHash<QString, QString> told;
        if (!c.named.isEmpty())
            told.insert(folderOfPath(c.named), superFolder);
        for (const Found& m : members) {
            QStringList same;
            for (const QString& l : listed.value_or(QStringList()))
                if (nameOfPath(l) == nameOfPath(m.path))
                    same << l;
            if (same.size() == 1)
                told.insert(folderOfPath(same.first()), m.folder);
        }
        if (listed)
            checkListed(folders, c, *listed, told, holding, refuse);
        // A journal naming it that its list lacks is one of its files too.
        for (const Found& m : members) {
            if (!c.journals.contains(m.path))
                c.journals << m.path;
            try {
                if (j && j->places.contains(m.folder))
                    checkPlace(dataDir, *j, m.path.chopped(kJournal.size()));
            } catch (const Failure& f) {
                refuse(m.folder, f.text());
            }
        }
        out.commits << c;
    }
    return out;
}

void settleCommits(const QList<CutCommit>& commits, QStringList& failures)
{
    for (const CutCommit& c : commits) {
        try {
            if (c.superJournal.isEmpty()) {
                // Went through: SQLite would drop each journal, unless
                // something stood at the path it names.
                for (const QString& journal : c.stale) {
                    if (db::isHeld(journal.chopped(kJournal.size())))
                        continue;
                    if (!QFile::remove(journal) && QFileInfo::exists(journal))
                        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(journal));
                    files::sync(folderOfPath(journal));
                }
                continue;
            }
            // Each name given anew where it is not where the commit's files
            // are now: the list first, then each journal's tail (a start
            // cut between the two finds the super-journal by its name
            // again). SQLite then rolls each file back and removes the
            // super-journal once no journal of it is left.
            // What a rewrite a kill cut short left beside them.
            files::dropParts(c.superJournal);
            for (const QString& journal : c.journals)
                files::dropParts(journal);
            const QString super = paths::real(c.superJournal);
            QStringList list;
            for (const QString& journal : c.journals)
                list << paths::real(journal);
            if (superjournal::listIn(c.superJournal) != list)
                superjournal::listIn(c.superJournal, list);
            for (const QString& journal : c.journals)
                if (QFileInfo::exists(journal))
                    if (const std::optional<QString> named = superjournal::namedIn(journal); named && *named != super)
                        superjournal::nameIn(journal, super);
        } catch (const Failure& f) {
            failures << f.text();
            continue;
        }
        for (const QString& file : c.files) {
            try {
                settle(file);
            } catch (const Failure& f) {
                failures << f.text();
            }
        }
    }
}

void dropSuperJournals(const QList<CutCommit>& commits, QStringList& failures)
{
    for (const CutCommit& c : commits) {
        if (c.superJournal.isEmpty())
            continue;
        // Once no rollback journal it lists is left, it goes; while one is
        // there it decides whether that journal is rolled back, so it is
        // kept.
        std::optional<QStringList> listed;
        try {
            listed = superjournal::listIn(c.superJournal);
        } catch (const Failure& f) {
            failures << f.text();
            continue;
        }
        if (!listed)
            continue;
        const bool named = std::any_of(listed->begin(), listed->end(),
                                       [](const QString& child) { return QFileInfo::exists(child); });
        if (named)
            failures << QStringLiteral("No se pudo terminar la operación del archivo %1.").arg(c.superJournal);
        else if (!QFile::remove(c.superJournal))
            failures << QStringLiteral("No se pudo borrar el archivo %1.").arg(c.superJournal);
    }
}

}  // namespace detail
}  // namespace posting

// The posting journal and the start's recovery: what a posting notes before
// each file step, and how a posting that a kill cut short is finished or
// undone.
#include "posting.h"
#include "posting_steps.h"

#include "fileops.h"
#include "paths.h"
#include "writerefusal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace posting {
namespace detail {
namespace {

Hook& hook()
{
    static Hook h;
    return h;
}

// A group's note of what it left in a file: the hash of the whole file as
// text, or the hash of the rows it wrote with their rowids by table, each
// table's as runs [first, last] of consecutive rowids. A rowid is a JSON
// number of every digit (read and written as a 64-bit integer, never as a
// double).
QJsonValue toJson(const Left& l)
{
    const QString hash = QString::fromLatin1(l.hash.toHex());
    if (!l.rows)
        return hash;
    QJsonObject tables;
    for (auto it = l.rows->cbegin(); it != l.rows->cend(); ++it) {
        QJsonArray runs;
        for (const auto& [first, last] : it.value())
            runs.append(QJsonArray{first, last});
        tables[it.key()] = runs;
    }
    return QJsonObject{{QStringLiteral("hash"), hash}, {QStringLiteral("rows"), tables}};
}

// A rowid as noted: a whole number within 64 bits.
std::optional<qint64> rowidFromJson(const QJsonValue& v)
{
    const qint64 id = v.toInteger(0);
    if (!v.isDouble() || v.toInteger(1) != id)
        return std::nullopt;
    return id;
}

Left leftFromJson(const QJsonValue& v)
{
    if (v.isString())
        return {QByteArray::fromHex(v.toString().toLatin1()), std::nullopt};
    const QJsonObject o = v.toObject();
    QHash<QString, Runs> rows;
    const QJsonObject tables = o[QStringLiteral("rows")].toObject();
    for (auto it = tables.constBegin(); it != tables.constEnd(); ++it) {
        Runs& runs = rows[it.key()];
        for (const QJsonValue& run : it.value().toArray()) {
            const std::optional<qint64> first = rowidFromJson(run.toArray().at(0));
            const std::optional<qint64> last = rowidFromJson(run.toArray().at(1));
            // Runs are written in order, apart: any other is not a note this
            // program wrote, and is not known.
            if (!first || !last || *last < *first || (!runs.isEmpty() && *first <= runs.last().second))
                return {};
            runs.append({*first, *last});
        }
    }
    return {QByteArray::fromHex(o[QStringLiteral("hash")].toString().toLatin1()), rows};
}

QJsonObject toJson(const Journal& j)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = j.kind;
    o[QStringLiteral("markerFile")] = j.markerFile;
    o[QStringLiteral("markerVersion")] = j.markerVersion;
    o[QStringLiteral("state")] = j.state;
    o[QStringLiteral("created")] = QJsonArray::fromStringList(j.created);
    QJsonArray a;
    for (const ArchiveStep& s : j.archives)
        a.append(QJsonObject{{QStringLiteral("source"), s.source},
                             {QStringLiteral("target"), s.target},
                             {QStringLiteral("made"), s.made}});
    o[QStringLiteral("archives")] = a;
    o[QStringLiteral("removes")] = QJsonArray::fromStringList(j.removes);
    QJsonArray b;
    for (const auto& p : j.backups)
        b.append(QJsonObject{{QStringLiteral("file"), p.first}, {QStringLiteral("copy"), p.second}});
    o[QStringLiteral("backups")] = b;
    QJsonObject posted;
    for (auto it = j.posted.cbegin(); it != j.posted.cend(); ++it) {
        QJsonArray states;
        for (const db::Stamp& s : it.value())
            states.append(QJsonArray{double(s.counter), s.userVersion});
        posted[it.key()] = states;
    }
    o[QStringLiteral("posted")] = posted;
    QJsonObject left;
    for (auto it = j.left.cbegin(); it != j.left.cend(); ++it) {
        QJsonArray notes;
        for (const Left& l : it.value())
            notes.append(toJson(l));
        left[it.key()] = notes;
    }
    o[QStringLiteral("left")] = left;
    o[QStringLiteral("attached")] = QJsonArray::fromStringList(j.attached);
    o[QStringLiteral("dataDir")] = j.dataDir;
    QJsonObject places;
    for (auto it = j.places.cbegin(); it != j.places.cend(); ++it)
        places[it.key()] = QJsonArray{QString::number(it->device), QString::number(it->inode),
                                      QString::number(it->system), it->mark, it->real};
    o[QStringLiteral("places")] = places;
    o[QStringLiteral("mark")] = j.mark;
    return o;
}

Journal fromJson(const QJsonObject& o, const QString& path)
{
    Journal j;
    j.path = path;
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
    const QJsonObject posted = o[QStringLiteral("posted")].toObject();
    for (auto it = posted.constBegin(); it != posted.constEnd(); ++it)
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonArray s = v.toArray();
            j.posted[it.key()].append({quint32(s.at(0).toDouble()), qint32(s.at(1).toInt())});
        }
    const QJsonObject left = o[QStringLiteral("left")].toObject();
    for (auto it = left.constBegin(); it != left.constEnd(); ++it)
        for (const QJsonValue& v : it.value().toArray())
            j.left[it.key()].append(leftFromJson(v));
    for (const QJsonValue& v : o[QStringLiteral("attached")].toArray())
        j.attached << v.toString();
    j.dataDir = o[QStringLiteral("dataDir")].toString();
    j.mark = o[QStringLiteral("mark")].toString();
    const QJsonObject places = o[QStringLiteral("places")].toObject();
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        const QJsonArray a = it.value().toArray();
        j.places.insert(it.key(), {a.at(0).toString().toULongLong(), a.at(1).toString().toULongLong(),
                                   a.at(2).toString().toULongLong(), a.at(3).toString(), a.at(4).toString()});
    }
    return j;
}

// Every file a journal names, its own aside.
QStringList journalFiles(const Journal& j)
{
    QStringList all = j.created + j.removes + j.attached;
    if (!j.markerFile.isEmpty())
        all << j.markerFile;
    for (const ArchiveStep& s : j.archives)
        all << s.source << s.target;
    for (const auto& b : j.backups)
        all << b.first << b.second;
    return all;
}

// A folder of the data folder kept apart from it: behind a link, or another
// disk mounted there. It can be away, or another, while the data folder is
// there; a plain folder of it goes wherever the data folder goes.
bool keptApart(const QString& dataDir, const QString& folder)
{
    if (QFileInfo(folder).isSymLink())
        return true;
    const std::optional<Place> data = placeOf(paths::absolute(dataDir));
    const std::optional<Place> here = placeOf(folder);
    return data && here && data->device != here->device;
}

// The places to note for a journal: the data folder's own, and that of
// each folder of it the journal names a file in that is kept apart from it
// (a link to elsewhere, or another disk mounted there). A plain folder of
// the data folder goes wherever the data folder goes, with the journal.
QHash<QString, Place> placesOf(const QString& dataDir, const Journal& j)
{
    QHash<QString, Place> out;
    const std::optional<Place> data = placeOf(paths::absolute(dataDir));
    if (!data)
        return out;
    out.insert(QString(), *data);
    for (const QString& file : journalFiles(j)) {
        const std::optional<QString> name = layoutName(dataDir, file);
        const QString folder = name ? folderOf(*name) : QString();
        if (folder.isEmpty() || out.contains(folder))
            continue;
        const QString path = paths::resolve(paths::join(dataDir, folder));
        std::optional<Place> place = placeOf(path);
        if (!place || !keptApart(dataDir, path))
            continue;
        // The posting's mark goes into the folder before the journal names
        // a file there: whatever finds that mark there later is the folder
        // the posting wrote in.
        if (!j.mark.isEmpty()) {
            if (markIn(path) != j.mark)
                files::replaceWhole(paths::join(path, kFolderMark), j.mark.toLatin1());
            place->mark = j.mark;
        }
        place->real = paths::real(path);
        out.insert(folder, *place);
    }
    return out;
}

// The journal's text, read only from a plain file of the data folder that
// this program wrote: a link in its place (to another farm's journal, say)
// is not followed, and a FIFO or a device is refused, never waited on.
// Nothing when there is no journal.
std::optional<QByteArray> readJournal(const QString& dataDir)
{
    return files::readPlain(journalPath(dataDir), QStringLiteral("diario de operaciones"));
}

// The journal as this start finds its files: each named as the data folder
// names it now, through whatever link or mount the folder is reached (the
// one the posting went through may be gone), and found as it is on the disk
// whatever the letter case the journal gives. A file of no folder of this
// farm's own (another farm's, copied here with its folder, or reached
// through a link put among the lots) makes the journal another's: its
// posting is not this farm's to finish or undo (Failure).
Journal rebased(const QString& dataDir, const Journal& j)
{
    const std::optional<Place> noted =
        j.places.contains(QString()) ? std::optional<Place>(j.places.value(QString())) : std::nullopt;
    QHash<QString, QString> now;
    const auto place = [&](const QString& file) -> QString {
        if (file.isEmpty())
            return file;
        if (const auto it = now.constFind(file); it != now.constEnd())
            return *it;
        const std::optional<QString> name = layoutName(dataDir, file, j.dataDir, noted);
        if (!name)
            throw Failure(QStringLiteral("El diario de operaciones %1 nombra el archivo %2, que no es de esta carpeta "
                                         "de datos: es el diario de otros datos, copiado o enlazado aquí, y no se "
                                         "sigue.")
                              .arg(journalPath(dataDir), file));
        const QString path = paths::resolve(paths::join(dataDir, *name));
        now.insert(file, path);
        return path;
    };
    Journal r = j;
    r.markerFile = place(j.markerFile);
    for (QStringList* list : {&r.created, &r.removes, &r.attached})
        for (QString& f : *list)
            f = place(f);
    for (ArchiveStep& s : r.archives) {
        s.source = place(s.source);
        s.target = place(s.target);
    }
    for (auto& b : r.backups) {
        b.first = place(b.first);
        b.second = place(b.second);
    }
    r.posted.clear();
    for (auto it = j.posted.cbegin(); it != j.posted.cend(); ++it)
        r.posted.insert(place(it.key()), it.value());
    r.left.clear();
    for (auto it = j.left.cbegin(); it != j.left.cend(); ++it)
        r.left.insert(place(it.key()), it.value());
    return r;
}

// The journal a killed posting left, its files as this start finds them;
// nothing when there is none, or when it was cut short while written (its
// posting had not begun: it is dropped).
std::optional<Journal> loadJournal(const QString& dataDir)
{
    files::dropParts(journalPath(dataDir));  // a journal's writing a kill cut short
    const std::optional<QByteArray> bytes = readJournal(dataDir);
    if (!bytes)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    if (!doc.isObject()) {
        dropJournal(dataDir, Journal{});
        return std::nullopt;
    }
    return rebased(dataDir, fromJson(doc.object(), journalPath(dataDir)));
}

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
        throw Failure(QStringLiteral("No se encuentra la carpeta %1 del archivo %2, que escribió la operación "
                                     "interrumpida: no se tocó ningún archivo. Vuelva a iniciar el programa "
                                     "cuando la carpeta esté en su lugar.")
                          .arg(folder, file));
    now->mark = markIn(folder);
    if (!samePlace(j.places.value(folderName), *now))
        throw Failure(QStringLiteral("La carpeta %1 del archivo %2 no es la carpeta en la que escribió la operación "
                                     "interrumpida (hay otro disco, u otra carpeta, en su lugar): no se tocó ningún "
                                     "archivo. Vuelva a iniciar el programa cuando esté en su lugar la carpeta de "
                                     "la operación.")
                          .arg(folder, file));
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
                refuse(folder, QStringLiteral("No se encuentra la carpeta %1, cuyos archivos también escribió la "
                                              "escritura que quedó a medias en %2: no se deshizo en ninguno de sus "
                                              "archivos. Vuelva a iniciar el programa cuando la carpeta esté en su "
                                              "lugar.")
                                   .arg(folder, p));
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
        done = QStringLiteral("Se terminó una operación que quedó interrumpida.");
    } else {
        undoSteps(j);
        done = QStringLiteral("Se deshizo una operación que quedó interrumpida; los archivos quedaron como estaban.");
    }
    dropCopies(dataDir, j);
    dropJournal(dataDir, j);
    return done;
}

}  // namespace

bool committed(const Journal& j)
{
    if (j.kind == QLatin1String("grouped"))
        return j.state == QLatin1String("committed");
    if (!QFileInfo::exists(j.markerFile))
        return false;
    // Opening the file rolls back a transaction that was cut short.
    db::Connection c(j.markerFile);
    return c.value(QStringLiteral("PRAGMA main.user_version")).toLongLong() == j.markerVersion;
}

void writeJournal(const QString& dataDir, const Journal& j)
{
    // The data folder and the places of its folders kept apart, as they are
    // while the posting runs.
    Journal noted = j;
    noted.dataDir = nameOf(dataDir);
    noted.places = placesOf(dataDir, j);
    // A plain file of its own, a link in its place replaced, never followed.
    try {
        files::replaceWhole(journalPath(dataDir), QJsonDocument(toJson(noted)).toJson());
    } catch (const Failure& f) {
        throw Failure(QStringLiteral("No se pudo escribir el diario de operaciones %1 (%2)")
                          .arg(journalPath(dataDir), f.text()));
    }
}

void dropJournal(const QString& dataDir, const Journal& j)
{
    // The posting's marks go with it: only a mark file holding its own id.
    if (!j.mark.isEmpty()) {
        QSet<QString> folders;
        for (const QString& file : journalFiles(j))
            folders.insert(QFileInfo(file).absolutePath());
        for (const QString& folder : folders)
            dropMark(folder, j.mark);
    }
    const QString p = journalPath(dataDir);
    if (QFileInfo::exists(p) && !QFile::remove(p))
        throw Failure(QStringLiteral("No se pudo borrar el diario de operaciones %1.").arg(p));
}

void finishSteps(const Journal& j)
{
    // Every step is looked at before any is taken: one that cannot be
    // finished leaves the others for the same later start.
    for (const ArchiveStep& s : j.archives)
        refuseArchive(s);
    for (const ArchiveStep& s : j.archives) {
        if (QFileInfo::exists(s.source)) {
            if (!files::taken(s.target))
                copyWhole(s.source, s.target);
            files::remove(s.source);
        }
    }
    for (const QString& r : j.removes)
        if (QFileInfo::exists(r))
            files::remove(r);
}

void undoSteps(const Journal& j)
{
    // Every file is looked at before any copy goes back: either all of them
    // go back or none.
    for (const auto& b : j.backups) {
        // A file no group began to write needs no copy back, wherever it is.
        if (j.posted.value(b.first).isEmpty())
            continue;
        refuseMissing(b.first, b.second);
        refuseChanged(b.first, b.second, j.posted.value(b.first), j.left.value(b.first), j.path);
    }
    for (const auto& b : j.backups)
        if (written(b.first, b.second, j.posted.value(b.first)))
            putBack(b.second, b.first);
    for (const QString& c : j.created)
        removeWithSidecars(c);
    for (const ArchiveStep& s : j.archives) {
        // Only the archive the posting made, the copy of its file: another
        // file under its name is not the posting's.
        if (s.made && QFileInfo::exists(s.source) && isCopyOf(s.target, s.source))
            removeWithSidecars(s.target);
        files::dropParts(s.target);  // a copy a kill cut short
    }
}

void dropCopies(const QString& dataDir, const Journal& j)
{
    for (const auto& b : j.backups) {
        // Only the copy the posting made, a plain file: anything else under
        // its name is not the program's.
        const QFileInfo copy(b.second);
        if (copy.isFile() && !copy.isSymLink() && !QFile::remove(b.second))
            throw Failure(QStringLiteral("No se pudo borrar la copia %1.").arg(b.second));
        files::dropParts(b.second);  // a copy a kill cut short too
    }
    QDir().rmdir(copiesFolder(dataDir));
}

void recoverBefore(const QString& dataDir)
{
    if (const QString why = db::writeRefusal(dataDir); !why.isEmpty())
        throw Failure(why);
    try {
        if (const std::optional<Journal> j = loadJournal(dataDir)) {
            checkPlace(dataDir, *j, j->markerFile);
            const bool through = committed(*j);
            checkActs(dataDir, *j, through);
            settleJournal(dataDir, *j, through);
        }
    } catch (const Failure& f) {
        throw Failure(QStringLiteral("No se pudo terminar lo que quedó pendiente de una operación anterior: %1\n"
                                     "No se hizo esta operación.")
                          .arg(f.text()));
    }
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

}  // namespace detail

QString journalPath(const QString& dataDir) { return paths::join(dataDir, QStringLiteral("asiento-en-curso.json")); }

void setHook(Hook h) { detail::hook() = std::move(h); }

QString pendingPosting(const QString& dataDir)
{
    using namespace detail;
    const QString journal = journalPath(dataDir);
    if (!files::taken(journal))
        return QStringLiteral("una escritura que quedó a medias");
    QJsonDocument doc;
    try {
        if (const std::optional<QByteArray> bytes = files::readPlain(journal))
            doc = QJsonDocument::fromJson(*bytes);
    } catch (const Failure&) {
    }
    if (!doc.isObject())
        return QStringLiteral("la operación anotada en %1").arg(journal);
    const Journal j = fromJson(doc.object(), journal);
    QStringList named;
    const auto add = [&named](const QString& path) {
        const QString name = QFileInfo(path).fileName();
        if (!name.isEmpty() && !named.contains(name))
            named << name;
    };
    if (!j.markerFile.isEmpty())
        add(j.markerFile);
    for (const auto& b : j.backups)
        add(b.first);
    for (const QString& c : j.created)
        add(c);
    for (const ArchiveStep& s : j.archives)
        add(s.source);
    for (const QString& r : j.removes)
        add(r);
    constexpr int shown = 4;
    if (named.size() <= 1)
        return QStringLiteral("la operación sobre el archivo %1").arg(named.value(0));
    if (named.size() <= shown)
        return QStringLiteral("la operación sobre los archivos %1 y %2")
            .arg(named.mid(0, named.size() - 1).join(QStringLiteral(", ")), named.last());
    return QStringLiteral("la operación sobre los archivos %1 y %2 archivos más")
        .arg(named.mid(0, shown).join(QStringLiteral(", ")))
        .arg(named.size() - shown);
}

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

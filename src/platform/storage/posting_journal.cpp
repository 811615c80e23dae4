// The posting journal: what a posting notes before each file step, how it is
// written, read back and dropped, and the file steps it names taken forward
// or back.
#include "posting.h"
#include "posting_steps.h"

#include "diskwords.h"
#include "fileops.h"
#include "paths.h"
#include "writerefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <limits>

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

// What each file held when the posting named it: [counter], or
// [counter, user version] for a file the commit writes.
QJsonObject heldToJson(const QHash<QString, Journal::Held>& held)
{
    QJsonObject o;
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        o[it.key()] = it->version ? QJsonArray{double(it->counter), *it->version} : QJsonArray{double(it->counter)};
    return o;
}

// A note of another shape is not one this program wrote: its file is not
// looked at, as with a journal of no notes.
QHash<QString, Journal::Held> heldFromJson(const QJsonObject& o)
{
    QHash<QString, Journal::Held> held;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QJsonArray a = it.value().toArray();
        const qint64 counter = a.at(0).toInteger(-1);
        const qint64 version = a.at(1).toInteger(std::numeric_limits<qint64>::min());
        if (a.isEmpty() || a.size() > 2 || counter < 0 || counter > std::numeric_limits<quint32>::max() ||
            (a.size() == 2 && (version < std::numeric_limits<qint32>::min() ||
                               version > std::numeric_limits<qint32>::max())))
            continue;
        held.insert(it.key(), {quint32(counter), a.size() == 2 ? std::optional<qint32>(qint32(version)) : std::nullopt});
    }
    return held;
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
    if (!j.what.isEmpty())
        o[QStringLiteral("what")] = j.what;
    o[QStringLiteral("held")] = heldToJson(j.held);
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
    j.what = o[QStringLiteral("what")].toString();
    j.held = heldFromJson(o[QStringLiteral("held")].toObject());
    const QJsonObject places = o[QStringLiteral("places")].toObject();
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        const QJsonArray a = it.value().toArray();
        j.places.insert(it.key(), {a.at(0).toString().toULongLong(), a.at(1).toString().toULongLong(),
                                   a.at(2).toString().toULongLong(), a.at(3).toString(), a.at(4).toString()});
    }
    return j;
}

}  // namespace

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
    // The data folder itself, a link to elsewhere or not, is never apart
    // from itself.
    if (paths::real(folder) == paths::real(dataDir))
        return false;
    if (QFileInfo(folder).isSymLink())
        return true;
    const std::optional<Place> data = placeOf(paths::absolute(dataDir));
    const std::optional<Place> here = placeOf(folder);
    return data && here && data->device != here->device;
}

namespace {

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

}  // namespace

namespace {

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
    r.held.clear();
    for (auto it = j.held.cbegin(); it != j.held.cend(); ++it)
        r.held.insert(place(it.key()), it.value());
    return r;
}

}  // namespace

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

QString interrupted(const Journal& j)
{
    const QString head = QStringLiteral("la operación que quedó interrumpida");
    if (!j.what.isEmpty())
        return head + QStringLiteral(": ") + j.what;
    // An older journal: the files it writes, by name.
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
    constexpr int listed = 4;
    if (named.size() <= 1)
        return head + QStringLiteral(" sobre el archivo %1").arg(named.value(0));
    if (named.size() <= listed)
        return head + QStringLiteral(" sobre los archivos %1 y %2")
                          .arg(named.mid(0, named.size() - 1).join(QStringLiteral(", ")), named.last());
    return head + QStringLiteral(" sobre los archivos %1 y %2 archivos más")
                      .arg(named.mid(0, listed).join(QStringLiteral(", ")))
                      .arg(named.size() - listed);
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
    const QString p = journalPath(dataDir);
    if (QFileInfo::exists(p)) {
        if (!QFile::remove(p))
            throw Failure(QStringLiteral("No se pudo borrar el diario de operaciones %1.").arg(p));
        syncFolders({p});
    }
    // The posting's marks go after it: only a mark file holding its own id.
    if (!j.mark.isEmpty()) {
        QSet<QString> folders;
        for (const QString& file : journalFiles(j))
            folders.insert(QFileInfo(file).absolutePath());
        for (const QString& folder : folders)
            dropMark(folder, j.mark);
    }
}

void finishSteps(const Journal& j, const std::function<void(const QString&)>& instant, bool madeSynced)
{
    const auto tell = [&instant](const QString& at) {
        if (instant)
            instant(at);
    };
    // Every step is looked at before any is taken: one that cannot be
    // finished leaves the others for the same later start.
    for (const ArchiveStep& s : j.archives)
        refuseArchive(s);
    // Every copy on the disk under its name, each folder synced once for
    // all of them, before any source goes.
    QStringList named;
    for (const ArchiveStep& s : j.archives) {
        if (QFileInfo::exists(s.source)) {
            if (!files::taken(s.target))
                copyNamed(s.source, s.target);
            else if (!(madeSynced && s.made) && !files::sync(s.target))
                throw Failure(QStringLiteral("No se pudo guardar en el disco el archivo %1 (%2); no se borró %3.")
                                  .arg(s.target, files::systemWords(errno), s.source));
            named << s.target;
        }
        tell(QStringLiteral("archive:after"));
    }
    syncFolders(named);
    QStringList gone;
    for (const ArchiveStep& s : j.archives) {
        if (QFileInfo::exists(s.source)) {
            files::remove(s.source);
            gone << s.source;
        }
        tell(QStringLiteral("archive:removed"));
    }
    for (const QString& r : j.removes) {
        if (QFileInfo::exists(r)) {
            files::remove(r);
            gone << r;
        }
        tell(QStringLiteral("remove:done"));
    }
    // What went is gone on the disk before the journal goes.
    syncFolders(gone);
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
    // What is put back or removed is on the disk before the journal goes.
    QStringList changed;
    for (const auto& b : j.backups)
        if (written(b.first, b.second, j.posted.value(b.first))) {
            putBack(b.second, b.first);
            changed << b.first;
        }
    for (const QString& c : j.created) {
        if (files::taken(c))
            changed << c;
        removeWithSidecars(c);
    }
    for (const ArchiveStep& s : j.archives) {
        // Only the archive the posting made, the copy of its file: another
        // file under its name is not the posting's.
        if (s.made && QFileInfo::exists(s.source) && isCopyOf(s.target, s.source)) {
            removeWithSidecars(s.target);
            changed << s.target;
        }
        files::dropParts(s.target);  // a copy a kill cut short
    }
    syncFolders(changed);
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
    return interrupted(fromJson(doc.object(), journal));
}

}  // namespace posting

// The posting journal and the start's recovery: what a posting notes before
// each file step, and how a posting that a kill cut short is finished or
// undone.
#include "posting.h"
#include "posting_steps.h"

#include "fileops.h"
#include "paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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
    return j;
}

// The journal's text, read only from a plain file of the data folder that
// this program wrote: a link in its place (to another farm's journal, say)
// is not followed, and a FIFO or a device is refused, never waited on.
// Nothing when there is no journal.
std::optional<QByteArray> readJournal(const QString& dataDir)
{
    return files::readPlain(journalPath(dataDir), QStringLiteral("diario de operaciones"));
}

// A journal that names a file outside this data folder is another
// folder's (copied here with its folder, or linked in by hand): its posting
// is not this farm's to finish or undo. A file the journal names through
// the data folder, or that really lies in it or in a folder of it kept
// elsewhere behind a link, is this farm's, whatever link the folder is
// reached through now or was then (paths::within).
void refuseForeign(const QString& dataDir, const Journal& j, const QStringList& named)
{
    QStringList all = named;
    if (!j.markerFile.isEmpty())
        all << j.markerFile;
    for (const auto& b : j.backups)
        all << b.second;
    for (const QString& file : all)
        if (!paths::within(dataDir, file))
            throw Failure(QStringLiteral("El diario de operaciones %1 nombra el archivo %2, que no es de esta carpeta "
                                         "de datos: es el diario de otros datos, copiado o enlazado aquí, y no se "
                                         "sigue.")
                              .arg(journalPath(dataDir), file));
}

// Finishes or undoes the posting the journal describes. Each file the
// journal names is brought back to its last committed state first.
QString recoverJournal(const QString& dataDir)
{
    files::dropParts(journalPath(dataDir));  // a journal's writing a kill cut short
    const std::optional<QByteArray> bytes = readJournal(dataDir);
    if (!bytes)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    if (!doc.isObject()) {
        // A journal cut short while it was written: its posting had not begun.
        dropJournal(dataDir);
        return {};
    }
    const Journal j = fromJson(doc.object(), journalPath(dataDir));
    QStringList named = j.created + j.removes;
    for (const ArchiveStep& s : j.archives)
        named << s.source << s.target;
    for (const auto& b : j.backups)
        named << b.first;
    refuseForeign(dataDir, j, named);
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

// A multi-file commit's own journal ("-mj", six hex digits, "9", two hex
// digits after the main file's name) names the rollback journals of its
// files, each ended by a NUL. While one of them is there it decides whether
// that journal is rolled back, so it is kept; once none is, it goes.
void dropSuperJournals(const QString& dataDir, QStringList& failures)
{
    static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    QDirIterator it(dataDir, {QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (!superJournal.match(p).hasMatch())
            continue;
        std::optional<QByteArray> text;
        try {
            text = files::readPlain(p);
        } catch (const Failure& f) {
            failures << f.text();
            continue;
        }
        bool named = false;
        for (const QByteArray& child : text.value_or(QByteArray()).split('\0'))
            if (!child.isEmpty() && QFileInfo::exists(QFile::decodeName(child)))
                named = true;
        if (named)
            failures << QStringLiteral("No se pudo terminar la operación del archivo %1.").arg(p);
        else if (!QFile::remove(p))
            failures << QStringLiteral("No se pudo borrar el archivo %1.").arg(p);
    }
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
    // A plain file of its own, a link in its place replaced, never followed.
    try {
        files::replaceWhole(journalPath(dataDir), QJsonDocument(toJson(j)).toJson());
    } catch (const Failure& f) {
        throw Failure(QStringLiteral("No se pudo escribir el diario de operaciones %1 (%2)")
                          .arg(journalPath(dataDir), f.text()));
    }
}

void dropJournal(const QString& dataDir)
{
    const QString p = journalPath(dataDir);
    if (QFileInfo::exists(p) && !QFile::remove(p))
        throw Failure(QStringLiteral("No se pudo borrar el diario de operaciones %1.").arg(p));
}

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

void undoSteps(const Journal& j)
{
    // Every file is looked at before any copy goes back: either all of them
    // go back or none.
    for (const auto& b : j.backups) {
        refuseChanged(b.first, b.second, j.posted.value(b.first), j.left.value(b.first), j.path);
        refuseFolderAway(b.first, b.second);
    }
    for (const auto& b : j.backups)
        if (!QFileInfo::exists(b.first) || written(b.first, b.second, j.posted.value(b.first)))
            putBack(b.second, b.first);
    for (const QString& c : j.created)
        removeWithSidecars(c);
    for (const ArchiveStep& s : j.archives) {
        if (s.made)
            removeWithSidecars(s.target);
        else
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
        recoverJournal(dataDir);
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
    dropSuperJournals(dataDir, failures);
    if (!failures.isEmpty())
        throw Failure(failures.join(u'\n'));
    return done;
}

}  // namespace posting

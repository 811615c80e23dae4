/*
 * Turns paths as tables or callers spell them into paths the system can open, and tells how one
 * path lies to another. Text passes through normalize(), then resolve() walks it name by name,
 * asking detail::caseVariant() for a name not there as given. absolute() builds on resolve(),
 * real() on absolute(), and within() compares paths in both of those forms. Nothing here creates
 * or changes a file, so an answer holds only as long as the folders stay as they were when asked.
 */
#include "paths.h"
#include "foldernames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace paths {

QString root()
{
    const QString env = qEnvironmentVariable("TIRSAL_ROOT");
    // A variable set to nothing counts as not set. Its value is neither resolved nor made
    // absolute, so a relative one depends on the working folder.
    if (!env.isEmpty())
        return normalize(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Ovindo_Tirsal20");
}

QString settingsFile()
{
    return join(root(), QStringLiteral("Data/configuracion.mdb"));
}

QString defaultDataDirectory()
{
    return join(root(), QStringLiteral("Data")) + u'/';
}

QString normalize(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString join(const QString& folder, const QString& name)
{
    QString a = normalize(folder);
    QString b = normalize(name);
    if (a.isEmpty())
        return b;
    while (a.endsWith(u'/') && a.size() > 1)
        a.chop(1);
    // A name starting with "/" still lands inside the folder: "a/" and "/b" give "a/b".
    while (b.startsWith(u'/'))
        b.remove(0, 1);
    if (b.isEmpty())
        return a + u'/';
    return a + u'/' + b;
}

namespace {
// Whether anything has the name, a link (even one to nothing) included.
bool present(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
}  // namespace

QString resolve(const QString& path)
{
    const QString p = normalize(path);
    if (p.isEmpty() || present(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    // Mostly only the last name is not there as given: its folder is taken
    // as it is, and only that name looked for.
    QString cur = absolute ? QStringLiteral("/") : QString();
    qsizetype first = 0;
    // For "/d/Lotes/12.mdb" with "/d/Lotes" there, the walk starts at index 2 and looks only for
    // "12.mdb".
    if (parts.size() > 1) {
        const QString folder = cur + parts.mid(0, parts.size() - 1).join(u'/');
        if (present(folder)) {
            cur = folder;
            first = parts.size() - 1;
        }
    }
    // Turns false at the first name with no match; the names after it are added as given, since
    // nothing can be looked up below a folder that is not there.
    bool found = true;
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        QString chosen = part;
        if (found && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString exact = cur.isEmpty() ? part : join(cur, part);
            if (!present(exact)) {
                const std::optional<QString> variant = detail::caseVariant(cur, part);
                found = variant.has_value();
                if (found)
                    chosen = *variant;
            }
        }
        cur = cur.isEmpty() ? chosen : (cur.endsWith(u'/') ? cur + chosen : cur + u'/' + chosen);
    }
    // The split dropped the closing "/", so it is put back.
    if (trailing && !cur.endsWith(u'/'))
        cur += u'/';
    return cur;
}

QString absolute(const QString& path)
{
    // Not QFileInfo's absolute path, which takes ".." out by name: after
    // a link, ".." is the folder the link leads to, not the one it is in.
    QString p = resolve(normalize(path));
    if (!p.startsWith(u'/'))
        p = QDir::currentPath() + u'/' + p;
    QStringList kept;
    for (const QString& part : p.split(u'/', Qt::SkipEmptyParts))
        if (part != QLatin1String("."))
            kept << part;
    return u'/' + kept.join(u'/');
}

QString real(const QString& path)
{
    QString existing = absolute(path);
    QStringList rest;
    // Each turn moves the last name to `rest` until what remains exists. With "/a/link" leading to
    // "/b", "/a/link/new/x.mdb" sheds "x.mdb" and "new", and gives "/b/new/x.mdb".
    for (;;) {
        const QString canon = QFileInfo(existing).canonicalFilePath();
        if (!canon.isEmpty() || existing.size() <= 1) {
            // What does not exist holds no link: its ".." is taken by name.
            return QDir::cleanPath((canon.isEmpty() ? QStringLiteral("/") : canon) + u'/' + rest.join(u'/'));
        }
        const qsizetype cut = existing.lastIndexOf(u'/');
        rest.prepend(existing.mid(cut + 1));
        existing = cut > 0 ? existing.left(cut) : QStringLiteral("/");
    }
}

namespace {
// The rest of a path below a folder, both in one form; nothing when it
// does not lie below it.
std::optional<QString> below(const QString& folder, const QString& path)
{
    if (path == folder)
        return QString();
    // The closing "/" keeps "/d/Lotes2" from passing as below "/d/Lotes".
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    if (!path.startsWith(base))
        return std::nullopt;
    return path.mid(base.size());
}
}  // namespace

std::optional<QString> within(const QString& folder, const QString& path)
{
    const QString dir = absolute(folder);
    // A ".." on the way down could climb out of the folder, so such a path is left to the
    // comparison of real places.
    if (const std::optional<QString> rest = below(dir, absolute(path));
        rest && !rest->split(u'/').contains(QStringLiteral("..")))
        return rest;
    const QString place = real(path);
    if (const std::optional<QString> rest = below(real(dir), place))
        return rest;
    // Only links directly in the folder are tried, and the answer is named through the link: with
    // "/d/lotes" leading to "/m/l", "/m/l/12.mdb" is "lotes/12.mdb" in "/d".
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (!e.isSymLink())
            continue;
        if (const std::optional<QString> rest = below(real(e.filePath()), place))
            return rest->isEmpty() ? e.fileName() : e.fileName() + u'/' + *rest;
    }
    return std::nullopt;
}

std::optional<MissingFolder> missingFolder(const QString& file)
{
    const QStringList parts = absolute(file).split(u'/', Qt::SkipEmptyParts);
    QString folder;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += u'/' + parts[i];
        const QFileInfo f(folder);
        if (f.isDir())
            continue;
        // A link to something that is there but is no folder leaves `leadsTo` empty.
        return MissingFolder{folder, f.isSymLink() && !f.exists() ? f.symLinkTarget() : QString()};
    }
    return std::nullopt;
}

bool isSafeName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // "\" is refused as well because normalize() would make a separator of it.
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c == u':')
            return false;
    }
    return true;
}

QString fitName(const QString& stem, const QString& suffix)
{
    // Counted in bytes, not characters: ".pdf" leaves 251, which holds 125 "ñ" of two bytes each.
    const qsizetype room = kMostNameBytes - suffix.toUtf8().size();
    QString cut;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < stem.size();) {
        // A character whole: both halves of a surrogate pair together.
        const qsizetype n = stem.at(i).isHighSurrogate() && i + 1 < stem.size() ? 2 : 1;
        const qsizetype size = stem.mid(i, n).toUtf8().size();
        if (bytes + size > room)
            break;
        cut += stem.mid(i, n);
        bytes += size;
        i += n;
    }
    // Done after the cut, which may itself leave a blank or dot at the end. A stem of nothing else
    // leaves the suffix alone.
    while (!cut.isEmpty() && (cut.back() == u' ' || cut.back() == u'.'))
        cut.chop(1);
    return cut + suffix;
}

}  // namespace paths

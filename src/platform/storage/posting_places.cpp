// Where a posting's files lie: the names a journal may give (the data
// folder's own files, the files of its own folders, the copies), and what
// tells a folder from another under the same name (a second disk mounted
// late, another one, or an empty mount point in its place).
#include "posting.h"
#include "posting_steps.h"

#include "fileops.h"
#include "paths.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <sys/stat.h>
#include <sys/statfs.h>

namespace posting {
namespace detail {
namespace {

QStringList& dataFolders()
{
    static QStringList f;
    return f;
}

// The rest of a path below a folder, both absolute and without "." parts;
// nothing when it does not go down from it, or goes back up on the way.
std::optional<QString> belowByName(const QString& folder, const QString& path)
{
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    if (!path.startsWith(base))
        return std::nullopt;
    const QString rest = path.mid(base.size());
    if (rest.split(u'/').contains(QStringLiteral("..")))
        return std::nullopt;
    return rest;
}

// The folder of the data folder `dir` a name of the layout is in, as the
// data folder names it ("Lotes" for "lotes"), or nothing when it is none of
// them. A name in another letter case is that folder only when it finds it
// on the disk (or neither is there): a folder of its own beside it, in
// another case ("lotes" beside "Lotes"), is not the farm's.
std::optional<QString> layoutFolder(const QString& dir, const QString& name)
{
    for (const QString& f : layoutFolders()) {
        if (name == f)
            return f;
        if (name.compare(f, Qt::CaseInsensitive) != 0)
            continue;
        const QString given = paths::resolve(paths::join(dir, name));
        const QString own = paths::resolve(paths::join(dir, f));
        if (given == own || (!files::taken(given) && !files::taken(own)))
            return f;
    }
    return std::nullopt;
}

// A name within the data folder `dir` that is of its layout: a file of the
// folder itself, or a file of one of its own folders. Anything deeper, or in
// any other folder (a link to another farm's folder put among the lots), is
// not.
std::optional<QString> ofLayout(const QString& dir, const QString& rest)
{
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() == 1 && paths::isSafeName(parts[0]))
        return parts[0];
    if (parts.size() == 2 && paths::isSafeName(parts[1]))
        if (const std::optional<QString> folder = layoutFolder(dir, parts[0]))
            return *folder + u'/' + parts[1];
    return std::nullopt;
}

}  // namespace

const QString kFolderMark = QStringLiteral(".asiento-marca");

void setFolders(const QStringList& folders) { dataFolders() = folders; }

std::optional<Place> placeOf(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    Place p;
    p.device = quint64(st.st_dev);
    p.inode = quint64(st.st_ino);
    // The file system's own id: a disk's survives its device number changing
    // from one boot to the next (a USB disk found in another order).
    struct statfs fs {};
    if (::statfs(name.constData(), &fs) == 0) {
        quint64 id = 0;
        static_assert(sizeof(fs.f_fsid) == 2 * sizeof(quint32));
        quint32 halves[2];
        std::memcpy(halves, &fs.f_fsid, sizeof halves);
        id = (quint64(halves[0]) << 32) | halves[1];
        p.system = id;
    }
    return p;
}

QString markIn(const QString& folder)
{
    try {
        // A mark is a line of its own; anything longer is not one.
        QFile f;
        if (files::openPlain(f, paths::join(folder, kFolderMark)) && f.size() <= 64)
            return QString::fromLatin1(f.readAll()).trimmed();
    } catch (const Failure&) {
        // What is no plain file is no mark.
    }
    return {};
}

void dropMark(const QString& folder, const QString& mark)
{
    // A mark's writing cut short is no mark, whichever posting's it was.
    files::dropParts(paths::join(folder, kFolderMark));
    const QString now = markIn(folder);
    if (now.isEmpty() || (!mark.isEmpty() && now != mark))
        return;
    const QString file = paths::join(folder, kFolderMark);
    if (!QFile::remove(file))
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1.").arg(file));
}

bool samePlace(const Place& noted, const Place& now)
{
    if (!noted.mark.isEmpty() && noted.mark == now.mark)
        return true;
    if (noted.inode != now.inode)
        return false;
    return noted.device == now.device || (noted.system != 0 && noted.system == now.system);
}

std::optional<QString> layoutName(const QString& dataDir, const QString& path, const QString& notedDir,
                                  const std::optional<Place>& notedPlace)
{
    const QString dir = paths::absolute(dataDir);
    const QString named = paths::absolute(path);
    // By name: through the data folder as named now, or as named when the
    // journal was written (another mount, another link to the same folder).
    if (const std::optional<QString> rest = belowByName(dir, named))
        return ofLayout(dir, *rest);
    if (!notedDir.isEmpty() && notedPlace)
        if (const std::optional<Place> now = placeOf(dir); now && samePlace(*notedPlace, *now))
            if (const std::optional<QString> rest = belowByName(paths::absolute(notedDir), named))
                return ofLayout(dir, *rest);
    // By place: a file that really lies in the data folder or in one of its
    // folders kept elsewhere (as older journals name them).
    const QString place = paths::real(path);
    const QString folder = place.left(place.lastIndexOf(u'/'));
    const QString name = place.mid(place.lastIndexOf(u'/') + 1);
    if (!paths::isSafeName(name))
        return std::nullopt;
    if (folder == paths::real(dir))
        return name;
    for (const QString& f : layoutFolders()) {
        const QString own = paths::resolve(paths::join(dir, f));
        if (folder == paths::real(own))
            return f + u'/' + name;
        // A folder kept behind a link whose disk is away: where the link
        // leads, as it reads.
        const QFileInfo link(own);
        if (link.isSymLink() && folder == paths::real(link.symLinkTarget()))
            return f + u'/' + name;
    }
    return std::nullopt;
}

QStringList layoutFolders() { return QStringList(dataFolders()) << QStringLiteral("asiento-copias"); }

QString folderOf(const QString& name)
{
    const qsizetype cut = name.lastIndexOf(u'/');
    return cut < 0 ? QString() : name.left(cut);
}

}  // namespace detail

void setDataFolders(const QStringList& folders) { detail::setFolders(folders); }

}  // namespace posting

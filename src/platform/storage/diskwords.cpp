// The faults of the disk told in the farmer's words, and the folders named
// as the data folder names them.
#include "diskwords.h"

#include "paths.h"
#include "posting_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace files {
namespace {

// A path as shown: as the program names it, no "/" at its end.
QString shownPath(const QString& path)
{
    QString p = paths::absolute(path);
    // The size test keeps the root "/" whole. linkAway() and folderNamed() cut at the last "/", so
    // a slash left at the end would give them an empty name.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// What a link reads, made whole against the folder it lies in.
QString linkTarget(const QString& link)
{
    const QString target = QFileInfo(link).symLinkTarget();
    // The plain QFile reading is the second try when the first gives nothing. A path that is no
    // link gives empty text.
    return target.isEmpty() ? QFile::symLinkTarget(link) : QDir::cleanPath(target);
}

bool isLinkAt(const QString& path)
{
    // lstat() looks at the link itself, so a link whose disk is away still counts as one.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isFolderAt(const QString& path)
{
    // stat() follows links: a link to a folder counts as a folder, and one that leads nowhere
    // fails here. linkAway() rests on this difference from isLinkAt().
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The link nearest to the folder on its way (the folder itself, or one it
// lies in: the data folder kept on a disk) that leads to no folder; empty
// when there is none.
QString linkAway(const QString& path)
{
    // Goes up one level at a time: /a/b/c, then /a/b, /a, and the empty text that ends the loop.
    // The path must be absolute: without a "/" left, left(-1) gives the whole text back and the
    // loop would not end.
    for (QString at = path; at.size() > 1; at = at.left(at.lastIndexOf(u'/')))
        if (isLinkAt(at) && !isFolderAt(at))
            return at;
    return {};
}

QString openAgain(Again again)
{
    return again == Again::Program ? QStringLiteral("el programa") : QStringLiteral("la ventana");
}

QString whatToDo(Again again)
{
    return QStringLiteral("Conecte el disco que guarda esa carpeta, o vuelva a ponerla en su lugar, y abra %1 de nuevo.")
        .arg(openAgain(again));
}

}  // namespace

// The phrases start in lower case and carry no full stop, because callers set them after a colon
// inside a longer sentence.
QString systemWords(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("el disco está lleno");
    case EDQUOT:
        return QStringLiteral("se acabó el espacio que el disco le permite a este usuario");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EISDIR:
        return QStringLiteral("hay una carpeta con ese nombre");
    case ENOTDIR:
        return QStringLiteral("en el camino hay un archivo donde debería haber una carpeta");
    case EACCES:
    case EPERM:
        return QStringLiteral("el sistema no da permiso para hacerlo");
    case ENOENT:
        return QStringLiteral("no se encuentra el archivo o su carpeta");
    case EEXIST:
        return QStringLiteral("ya hay algo con ese nombre");
    case EIO:
        return QStringLiteral("falló la lectura o la escritura del disco (¿se desconectó, o está dañado?)");
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
        return QStringLiteral("el disco ya no está (¿se desconectó?)");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("está en uso");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no está vacía");
    case EXDEV:
        return QStringLiteral("está en otro disco");
    default:
        // The number stays beside the system's text, which follows the locale. EINVAL on Linux
        // gives "error del sistema 22 (...)".
        return QStringLiteral("error del sistema %1 (%2)").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
    }
}

QString sqliteWords(int code)
{
    // Extended result codes keep the primary one in their low byte: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return systemWords(ENOSPC);
    case SQLITE_READONLY:
        return QStringLiteral("el archivo, o su carpeta, es de solo lectura");
    case SQLITE_IOERR:
        return systemWords(EIO);
    case SQLITE_CANTOPEN:
        return QStringLiteral("no se pudo abrir el archivo (¿no está su carpeta, o no se puede escribir en ella?)");
    case SQLITE_PERM:
        return systemWords(EACCES);
    default:
        return {};
    }
}

QString folderNamed(const QString& folder)
{
    const QString path = shownPath(folder);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    // A folder kept elsewhere behind a link: where the link leads, too.
    const QString place = isLinkAt(path) ? QStringLiteral("%1, un enlace a %2").arg(path, linkTarget(path)) : path;
    // Only the last name of the path is compared, without regard to case, and the layout's own
    // spelling is shown: a path ending in /lotes is told as "Lotes" while the path in brackets
    // keeps its letters.
    for (const QString& own : posting::detail::layoutFolders())
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return QStringLiteral("la carpeta %1 de los datos (%2)").arg(own, place);
    return isLinkAt(path) ? QStringLiteral("la carpeta %1 (un enlace a %2)").arg(path, linkTarget(path))
                          : QStringLiteral("la carpeta %1").arg(path);
}

QString folderAway(const QString& folder, Again again)
{
    const QString path = shownPath(folder);
    // A link that leads to a folder passes here too, so everything below deals with a folder that
    // cannot be reached.
    if (isFolderAt(path))
        return {};
    if (const QString at = linkAway(path); !at.isEmpty()) {
        const QString target = linkTarget(at);
        // When the folder itself is the link, folderNamed() already tells its target. When the
        // link lies higher, it is named here: for /d/Data/Lotes with /d/Data linked to
        // /media/usb/Data, the text says it is in /d/Data, a link to /media/usb/Data.
        const QString where = at == path ? QStringLiteral("la carpeta a la que lleva el enlace")
                                         : QStringLiteral("está en %1, un enlace a %2, que").arg(at, target);
        // linkAway() found no folder behind the link, so a target that exists is something else,
        // and advice to connect a disk would mislead.
        if (QFileInfo::exists(target))
            return QStringLiteral("No está %1: %2 no es una carpeta. Vuelva a poner la carpeta en su lugar y abra %3 "
                                  "de nuevo.")
                .arg(folderNamed(path), where, openAgain(again));
        // The arguments go in with one arg() call, which fills every place in a single pass: a
        // "%2" inside a path is not taken for a place.
        return QStringLiteral("No está %1: %2 no se encuentra (¿no está conectado el disco que la guarda?). %3")
            .arg(folderNamed(path), where, whatToDo(again));
    }
    // The path is no folder and no broken link lies on its way, so what exists here is in the
    // folder's place.
    if (QFileInfo::exists(path))
        return QStringLiteral("No está %1: hay un archivo con su nombre. Vuelva a poner la carpeta en su lugar y abra "
                              "%2 de nuevo.")
            .arg(folderNamed(path), openAgain(again));
    return QStringLiteral("No está %1. %2").arg(folderNamed(path), whatToDo(again));
}

QString makeFolder(const QString& folder)
{
    const QString path = paths::resolve(folder);
    // mkpath() also succeeds when the folder is already there, so calling this again does no harm.
    if (QDir().mkpath(path))
        return {};
    // A link on its way that leads nowhere (its disk away), or a file in
    // its place: no folder is made there.
    if (!linkAway(shownPath(path)).isEmpty() || (QFileInfo::exists(path) && !QFileInfo(path).isDir()))
        return folderAway(path);
    // The folder's own error, asked again of the system.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return {};
    return QStringLiteral("No se pudo crear %1: %2.").arg(folderNamed(path), systemWords(errno));
}

QString writeFailure(const QString& path, int code)
{
    const QFileInfo info(shownPath(path));
    // For a name with a dot the message names the folder instead: /d/Data/Lotes/.marca is told as
    // a failure to write in the folder Lotes.
    if (info.fileName().startsWith(u'.')) {
        // The one case where the hidden name is shown, since the user has to find that folder and
        // rename it.
        if (code == EISDIR)
            return QStringLiteral("No se pudo escribir en %1: hay en ella una carpeta llamada %2, un nombre que el "
                                  "programa usa para un archivo suyo. Cámbiele el nombre a esa carpeta.")
                .arg(folderNamed(info.path()), info.fileName());
        return QStringLiteral("No se pudo escribir en %1: %2.").arg(folderNamed(info.path()), systemWords(code));
    }
    return QStringLiteral("No se pudo escribir el archivo %1: %2.").arg(info.filePath(), systemWords(code));
}

}  // namespace files

#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {

QString root()
{
    const QString env = qEnvironmentVariable("TIRSAL_ROOT");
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
    while (b.startsWith(u'/'))
        b.remove(0, 1);
    if (b.isEmpty())
        return a + u'/';
    return a + u'/' + b;
}

QString resolve(const QString& path)
{
    const QString p = normalize(path);
    if (p.isEmpty())
        return p;
    if (QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QString();
    bool found = true;
    for (const QString& part : parts) {
        const QString dirPath = cur.isEmpty() ? QStringLiteral(".") : cur;
        QString chosen = part;
        if (found && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString exact = cur.isEmpty() ? part : join(cur, part);
            if (!QFileInfo::exists(exact)) {
                found = false;
                const QStringList entries = QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        chosen = e;
                        found = true;
                        break;
                    }
                }
            }
        }
        cur = cur.isEmpty() ? chosen : (cur.endsWith(u'/') ? cur + chosen : cur + u'/' + chosen);
    }
    if (trailing && !cur.endsWith(u'/'))
        cur += u'/';
    return cur;
}

bool isSafeName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c == u':')
            return false;
    }
    return true;
}

QString fitName(const QString& stem, const QString& suffix)
{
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
    while (!cut.isEmpty() && (cut.back() == u' ' || cut.back() == u'.'))
        cut.chop(1);
    return cut + suffix;
}

}  // namespace paths

#include "foldernames.h"

#include <QFile>
#include <QHash>

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>

namespace paths::detail {
namespace {

// What tells a folder from what it was: the folder itself (device and
// inode) and the times and counts an added, removed or renamed entry
// changes.
struct FolderStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    off_t size = 0;
    nlink_t links = 0;

    explicit FolderStamp(const struct stat& st)
        : dev(st.st_dev), ino(st.st_ino), mtime(st.st_mtim), ctime(st.st_ctim), size(st.st_size), links(st.st_nlink)
    {
    }
    bool operator==(const FolderStamp& o) const
    {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec && size == o.size &&
               links == o.links;
    }
};

// A name as letter case leaves it: each character folded as QString's
// comparison without case folds it.
QString folded(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

// Of two names that differ only in case, the one kept: the first in code
// order, whatever order the folder lists them in.
void keepFirst(std::optional<QString>& kept, QString candidate)
{
    if (!kept || candidate < *kept)
        kept = std::move(candidate);
}

bool isAscii(const char* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

bool sameAsciiIgnoringCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::atomic<int> g_reads{0};

// Calls `each(name, length)` for every entry of the folder but "." and "..";
// false when the folder cannot be read.
template <class Each>
bool eachEntry(const QByteArray& folder, Each&& each)
{
    DIR* d = ::opendir(folder.constData());
    if (!d)
        return false;
    ++g_reads;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        each(n, std::strlen(n));
    }
    ::closedir(d);
    return true;
}

// The names of a folder by their folded form, as they were when `stamp`
// was taken.
struct Listing {
    FolderStamp stamp;
    QHash<QString, QString> byFolded;
};

std::optional<Listing> readListing(const QByteArray& folder, const FolderStamp& stamp)
{
    Listing l{stamp, {}};
    const bool read = eachEntry(folder, [&l](const char* n, size_t len) {
        const QString name = QFile::decodeName(QByteArray::fromRawData(n, qsizetype(len)));
        std::optional<QString> kept;
        QString& slot = l.byFolded[folded(name)];
        if (!slot.isEmpty())
            kept = slot;
        keepFirst(kept, name);
        slot = *kept;
    });
    if (!read)
        return std::nullopt;
    return l;
}

// The entry matching `name`, the folder read through without keeping it:
// each entry's bytes compared as they are, only a name outside ASCII read
// as text.
std::optional<QString> scan(const QByteArray& folder, const QString& name)
{
    const QByteArray wanted = QFile::encodeName(name);
    const bool wantedAscii = isAscii(wanted.constData(), size_t(wanted.size()));
    std::optional<QString> found;
    eachEntry(folder, [&](const char* n, size_t len) {
        if (wantedAscii && isAscii(n, len)) {
            if (len == size_t(wanted.size()) && sameAsciiIgnoringCase(n, wanted.constData(), len))
                keepFirst(found, QString::fromLatin1(n, qsizetype(len)));
            return;
        }
        // A character outside ASCII may fold to one inside it (the Kelvin
        // sign to "k"), so such a name is compared as text.
        const QString entry = QFile::decodeName(QByteArray::fromRawData(n, qsizetype(len)));
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            keepFirst(found, entry);
    });
    return found;
}

// The folders whose names are kept, by the path they were asked by.
constexpr qsizetype kMostFolders = 64;
std::mutex g_mutex;
QHash<QString, Listing>& kept()
{
    static QHash<QString, Listing> k;
    return k;
}

}  // namespace

bool settled(const timespec& changed, const timespec& now)
{
    // Linux stamps a change with its coarse clock, a tick (1 to 10 ms) behind
    // the time; some file systems keep only tens of milliseconds.
    const qint64 wait = changed.tv_nsec == 0 ? 2'000'000'000 : 50'000'000;
    const qint64 age = qint64(now.tv_sec - changed.tv_sec) * 1'000'000'000 + (now.tv_nsec - changed.tv_nsec);
    return age > wait;
}

std::optional<QString> caseVariant(const QString& folder, const QString& name)
{
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The time is taken before the folder's stamp: a change after it bears a
    // later time than a settled stamp.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    const bool isFolder = ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);

    const std::lock_guard<std::mutex> lock(g_mutex);
    auto& folders = kept();
    if (!isFolder) {
        folders.remove(folder);
        return std::nullopt;
    }
    const FolderStamp stamp(st);
    if (const auto it = folders.constFind(folder); it != folders.constEnd() && it->stamp == stamp) {
        const auto found = it->byFolded.constFind(folded(name));
        if (found == it->byFolded.constEnd())
            return std::nullopt;
        return *found;
    }
    folders.remove(folder);
    if (!settled(st.st_mtim, now) || !settled(st.st_ctim, now))
        return scan(path, name);
    std::optional<Listing> l = readListing(path, stamp);
    if (!l)
        return std::nullopt;
    std::optional<QString> found;
    if (const auto f = l->byFolded.constFind(folded(name)); f != l->byFolded.constEnd())
        found = *f;
    if (folders.size() >= kMostFolders)
        folders.clear();
    folders.insert(folder, std::move(*l));
    return found;
}

int folderReads() { return g_reads.load(); }

}  // namespace paths::detail

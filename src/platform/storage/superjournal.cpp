// The names SQLite's commit over several files writes: the rollback
// journals its super-journal lists, and the super-journal each journal's
// tail names.
#include "superjournal.h"

#include "failure.h"
#include "fileops.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace superjournal {
namespace {

// What ends a journal's tail (SQLite's journal magic).
constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// SQLite reads no name of this length or longer (its longest path, and one).
constexpr quint32 kLongest = 512;

// The tail, read from the end: the magic, a checksum of the name, the
// name's length, the name, and before it the number of the page the tail
// stands for (4 bytes each, big-endian).
struct Tail {
    qsizetype at = 0;  // where it begins
    QByteArray page;
    QByteArray name;
};

// The checksum SQLite writes: the name's bytes added up as `char`s are on
// this system (as the SQLite built for it adds them).
quint32 checksum(const QByteArray& name)
{
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(int(c));
    return sum;
}

std::optional<Tail> tailOf(const QByteArray& j)
{
    const qsizetype size = j.size();
    if (size < 16 || std::memcmp(j.constData() + size - 8, kMagic, 8) != 0)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(j.constData() + size - 16);
    const quint32 sum = qFromBigEndian<quint32>(j.constData() + size - 12);
    if (length == 0 || length >= kLongest || qsizetype(length) + 20 > size)
        return std::nullopt;
    Tail t;
    t.at = size - 20 - length;
    t.page = j.mid(t.at, 4);
    t.name = j.mid(size - 16 - length, length);
    if (t.name.contains('\0') || checksum(t.name) != sum)
        return std::nullopt;
    return t;
}

QByteArray read(const QString& path)
{
    const std::optional<QByteArray> bytes = files::readPlain(path);
    if (!bytes)
        throw Failure(QStringLiteral("No se encuentra el archivo %1.").arg(path));
    return *bytes;
}

}  // namespace

bool isSuperJournal(const QString& path)
{
    static const QRegularExpression name(QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    return name.match(path).hasMatch();
}

std::optional<QString> namedIn(const QString& journal)
{
    const std::optional<Tail> t = tailOf(read(journal));
    if (!t)
        return std::nullopt;
    return QFile::decodeName(t->name);
}

std::optional<QStringList> listIn(const QString& superJournal)
{
    const std::optional<QByteArray> text = files::readPlain(superJournal);
    if (!text)
        return std::nullopt;
    QStringList out;
    for (const QByteArray& child : text->split('\0'))
        if (!child.isEmpty())
            out << QFile::decodeName(child);
    return out;
}

void nameIn(const QString& journal, const QString& superJournal)
{
    QByteArray j = read(journal);
    const std::optional<Tail> t = tailOf(j);
    const QByteArray name = QFile::encodeName(superJournal);
    if (!t || name.isEmpty() || quint32(name.size()) >= kLongest || name.contains('\0'))
        throw Failure(QStringLiteral("No se pudo escribir en el archivo %1 dónde está ahora el archivo %2.")
                          .arg(journal, superJournal));
    j.truncate(t->at);
    j += t->page;
    j += name;
    char word[4];
    qToBigEndian<quint32>(quint32(name.size()), word);
    j.append(word, 4);
    qToBigEndian<quint32>(checksum(name), word);
    j.append(word, 4);
    j.append(reinterpret_cast<const char*>(kMagic), 8);
    files::replaceWhole(journal, j);
}

void listIn(const QString& superJournal, const QStringList& journals)
{
    QByteArray text;
    for (const QString& j : journals)
        text += QFile::encodeName(j) + '\0';
    files::replaceWhole(superJournal, text);
}

}  // namespace superjournal

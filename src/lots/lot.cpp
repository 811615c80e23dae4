/*
 * Finds lots in the index "actual.mdb" and checks that their own files are present before a caller
 * reads them. Single lookups go through firstWithCode, on the Lotesb table or the Activo view,
 * while activeLots reads the whole view; both turn rows into Lot values with lotOf. The readable
 * functions test files with present and, on a miss, throw a Failure worded by unreadText.
 * chosenLot and handOver work apart from the database, passing one lot through the shared
 * Variables() slots.
 */
#include "lot.h"

#include "database.h"
#include "fileops.h"
#include "datadir.h"
#include "dates.h"
#include "handover.h"
#include "numbers.h"
#include "diskwords.h"
#include "paths.h"

#include <algorithm>

namespace lots {

QString indexFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("actual.mdb")); }

std::optional<Lot> findLot(const QString& dataDir, const QString& code)
{
    db::Connection c(indexFile(dataDir));
    return findLot(c, code);
}

namespace {

// An index row read as Codigo, archivo, FechaInicia, NumeroCerdos, Activo.
Lot lotOf(const QSqlRecord& r)
{
    return Lot{r.value(0).toString().trimmed(), paths::normalize(r.value(1).toString()),
               dates::storeText(r.value(2).toString()), num::of(r.value(3)), num::of(r.value(4)) != 0};
}

// lotOf reads these columns by position, so their order and its indexes 0 to 4 must change
// together. The text stops after FROM for callers to append the table or view.
const QString kLotFields = QStringLiteral("SELECT Codigo, archivo, FechaInicia, NumeroCerdos, Activo FROM ");

// The first row of the index table or view (ordered by `order`) whose code
// matches, blanks aside.
std::optional<Lot> firstWithCode(db::Connection& c, const QString& source, const QString& order, const QString& code)
{
    // source and order are spliced into the SQL, so they must be fixed names from the code; the
    // lot code is bound as a parameter. Both sides are trimmed, so " 12" finds "12", and LIMIT 1
    // settles duplicates by the given order.
    const auto r = c.firstRow(kLotFields + source + QStringLiteral(" WHERE trim(Codigo) = trim(?) ORDER BY ") + order +
                                  QStringLiteral(" LIMIT 1"),
                              {code.trimmed()});
    if (!r)
        return std::nullopt;
    return lotOf(*r);
}

}  // namespace

std::optional<Lot> findLot(db::Connection& c, const QString& code)
{
    // The main prefix keeps the lookup in the connection's first file even when others are
    // attached.
    return firstWithCode(c, QStringLiteral("main.Lotesb"), QStringLiteral("rowid"), code);
}

Lot chosenLot()
{
    const HandOver& v = Variables();
    // The slots carry no active state, so it is set to true here.
    return Lot{v.Text3.trimmed(), paths::normalize(v.Text1), dates::storeText(v.Text5), num::leading(v.Text4), true};
}

void handOver(const Lot& lot)
{
    HandOver& v = Variables();
    v.Text1 = lot.file;
    // The code goes through a number and gains a sign position: "12" is handed over as " 12",
    // which chosenLot trims back to "12".
    v.Text3 = num::withSign(num::leading(lot.code));
    v.Text4 = num::text(lot.head);
    v.Text5 = dates::showText(lot.start);
}

QList<Lot> activeLots(const QString& dataDir)
{
    db::Connection c(indexFile(dataDir));
    return activeLots(c);
}

QList<Lot> activeLots(db::Connection& index)
{
    QList<Lot> out;
    for (const QSqlRecord& r : index.rows(kLotFields + QStringLiteral("Activo ORDER BY rid")))
        out << lotOf(r);
    return out;
}

std::optional<Lot> findActiveLot(const QString& dataDir, const QString& code)
{
    db::Connection c(indexFile(dataDir));
    // Searching the view means an inactive lot gives nothing here, although findLot returns it.
    return firstWithCode(c, QStringLiteral("Activo"), QStringLiteral("rid"), code);
}

namespace {

// "a", "a y b", "a, b y c".
QString andList(const QStringList& items)
{
    if (items.size() == 1)
        return items.first();
    // Needs at least one item. For a, b and c, the first two are joined as "a, b" and c follows
    // the "y".
    return QStringLiteral("%1 y %2").arg(items.first(items.size() - 1).join(QStringLiteral(", ")), items.last());
}

// "No se puede leer el lote 3", "No se pueden leer los lotes 1 y 2".
QString cannotRead(const QStringList& codes)
{
    return codes.size() == 1 ? QStringLiteral("No se puede leer el lote %1").arg(codes.first())
                             : QStringLiteral("No se pueden leer los lotes %1").arg(andList(codes));
}

// Something has the file's name: what it is, the connection judges.
bool present(const QString& file) { return !file.trimmed().isEmpty() && files::taken(paths::resolve(file)); }

// Why the lots' files cannot be read, by cause: each folder that is away
// once, with the lots it holds; then the lots whose own file alone is
// missing; then those the index names no file for.
QString unreadText(const QList<Lot>& unread)
{
    QList<std::pair<paths::MissingFolder, QStringList>> away;
    QStringList missing, missingFiles, unnamed;
    for (const Lot& l : unread) {
        // The tests run from the widest cause to the narrowest, no name, no folder, no file, so
        // each lot lands in exactly one group.
        if (l.file.trimmed().isEmpty()) {
            unnamed << l.code;
        } else if (const auto m = paths::missingFolder(l.file)) {
            // The linear search keeps folders in the order they are first met. With lots 1 and 2
            // in one absent folder and lot 3 lacking just its file, away gets one entry with codes
            // 1 and 2, missing gets 3, and the text has two paragraphs.
            auto it =
                std::find_if(away.begin(), away.end(), [&](const auto& a) { return a.first.folder == m->folder; });
            if (it == away.end())
                away.append({*m, {l.code}});
            else
                it->second << l.code;
        } else {
            missing << l.code;
            missingFiles << paths::resolve(l.file);
        }
    }
    QStringList out;
    for (const auto& [m, codes] : away)
        out << cannotRead(codes) + QStringLiteral(". ") + files::folderAway(m.folder, files::Again::Window);
    if (missing.size() == 1)
        out << cannotRead(missing) + QStringLiteral(": no se encuentra su archivo %1. Vuelva a poner el archivo en "
                                                    "su lugar (de una copia, si la tiene) y abra la ventana de nuevo.")
                                         .arg(missingFiles.first());
    else if (!missing.isEmpty())
        out << cannotRead(missing) + QStringLiteral(": no se encuentran sus archivos %1. Vuelva a poner los archivos "
                                                    "en su lugar (de una copia, si la tiene) y abra la ventana de "
                                                    "nuevo.")
                                         .arg(andList(missingFiles));
    if (!unnamed.isEmpty())
        out << cannotRead(unnamed) + QStringLiteral(": el índice de lotes no dice dónde está su archivo.");
    return out.join(QStringLiteral("\n\n"));
}

}  // namespace

QString readableFile(const Lot& lot)
{
    if (!present(lot.file))
        throw Failure(unreadText({lot}));
    return paths::resolve(lot.file);
}

QString readableFile(const QString& code, const QString& file)
{
    Lot lot;
    lot.code = code.trimmed();
    lot.file = paths::normalize(file);
    return readableFile(lot);
}

QList<Lot> readableActiveLots(const QString& dataDir)
{
    db::Connection c(indexFile(dataDir));
    return readableActiveLots(c);
}

QList<Lot> readableActiveLots(db::Connection& index)
{
    // All lots are checked before anything is thrown, so one message covers every unreadable one.
    // An index without active lots gives an empty list, not a Failure.
    const QList<Lot> lots = activeLots(index);
    QList<Lot> unread;
    for (const Lot& l : lots)
        if (!present(l.file))
            unread << l;
    if (unread.size() == 1)
        throw Failure(unreadText(unread) + QStringLiteral("\n\nNinguna cifra se muestra sin él."));
    if (!unread.isEmpty())
        throw Failure(unreadText(unread) + QStringLiteral("\n\nNinguna cifra se muestra sin ellos."));
    return lots;
}

}  // namespace lots

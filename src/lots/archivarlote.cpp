/*
 * Retires a lot: its index row can go, its code is entered in `deleted`, and its file is handed to
 * a posting with a target path in "borrados". The two ArchivarLote overloads that take a posting
 * share archiveRows and leave the commit to their caller; the third opens a posting and commits it
 * itself. eliminaLote puts the breeding stock check in front and also handles a lot whose file is
 * gone. Refusals travel as Failure, thrown before the commit, with MissingLotFile as the
 * exception.
 */
#include "archivarlote.h"

#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "diskwords.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"
#include "posting.h"
#include "lot.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>

namespace lots {
namespace {

// Accepts whole numbers above zero: "12" passes, while "0" and "1.5" do not.
bool isLotCode(const QString& code)
{
    if (!num::isNumber(code))
        return false;
    const double v = num::leading(code);
    return v > 0 && v == std::trunc(v);
}

// Both sides are canonical paths, so links and ".." are resolved before the comparison. The file
// must lie directly in the folder; one in a subfolder is refused. A missing "Lotes" folder has an
// empty canonical path, which refuses every file.
bool inLotsFolder(const QString& dataDir, const QString& file)
{
    const QString lots = QFileInfo(datadir::folder(dataDir, QStringLiteral("Lotes"))).canonicalFilePath();
    const QFileInfo fi(file);
    return !lots.isEmpty() && fi.isFile() && fi.canonicalPath() == lots;
}

// Numeric codes are rewritten through num::text, so a code stored as a number or as text comes out
// in one spelling. Anything else is just trimmed.
QString codeText(const QVariant& stored)
{
    const QString t = stored.toString().trimmed();
    return num::isNumber(t) ? num::text(num::leading(t)) : t;
}

}  // namespace

// The address of this object matters: the ArchivarLote that opens its own posting compares it to
// word the description. A copy with equal fields would be described as a move to borrados instead.
const ArchiveVariant& deletionArchive()
{
    static const ArchiveVariant v{QStringLiteral("Lote"), true, true};
    return v;
}

const ArchiveVariant& saleArchive()
{
    static const ArchiveVariant v{QStringLiteral("LoteVend"), true, false};
    return v;
}

const ArchiveVariant& transferArchive()
{
    static const ArchiveVariant v{QStringLiteral("LoteElimin"), false, false};
    return v;
}

// For code 12 on 5 March 2024, the deletion variant gives "Lote12 05.03.24.mdb" and the transfer
// variant, without the blank, "LoteElimin1205.03.24.mdb".
QString archiveName(const QString& folder, const ArchiveVariant& variant, const QString& code, const QDate& day)
{
    const QString stem = variant.prefix + code.trimmed() + (variant.blankAfterCode ? QStringLiteral(" ") : QString())
                         + dates::archiveDay(day);
    QString name = paths::join(folder, stem + QStringLiteral(".mdb"));
    // Counting starts at 2 because the plain name stands for the first archive; the loop ends at
    // the first free name.
    for (int n = 2; files::taken(name); ++n)
        name = paths::join(folder, stem + QStringLiteral(" (%1).mdb").arg(n));
    return name;
}

namespace {

// The rows of an archiving on `farm` (whose main file is "actual.mdb"); the
// file step is handed to `archive` for the posting to take around its commit.
QString archiveRows(db::Connection& farm, const QString& dataDir, const QString& code, const QString& lotFile,
                    const ArchiveVariant& variant, const std::function<void(const QString&, const QString&)>& archive)
{
    const QString c = code.trimmed();
    // Builds the Failure without throwing it. Its opening words are also what the self-committing
    // ArchivarLote looks for, so the two texts must change together.
    const auto refuse = [&c](const QString& reason) {
        return Failure(QStringLiteral("No se pudo archivar el lote %1: %2").arg(c, reason));
    };
    if (!isLotCode(c))
        throw refuse(QStringLiteral("el código no es un número de lote."));
    const qlonglong number = num::whole(c);

    const QString source = paths::resolve(paths::normalize(lotFile.trimmed()));
    if (lotFile.trimmed().isEmpty() || !QFileInfo(source).isFile())
        throw refuse(QStringLiteral("no se encuentra su archivo %1. No se cambió nada.").arg(source));
    // Only a lot's own file is ever archived and deleted: the index row may
    // name any path.
    if (!inLotsFolder(dataDir, source))
        throw refuse(QStringLiteral("el archivo %1 no está en la carpeta de lotes %2. No se cambió nada.")
                         .arg(source, datadir::folder(dataDir, QStringLiteral("Lotes"))));

    // The folder is made before any row is touched, so a failure here can still say that nothing
    // was changed.
    const QString folder = datadir::folder(dataDir, QStringLiteral("borrados"));
    if (QString why = files::makeFolder(folder); !why.isEmpty()) {
        why[0] = why[0].toLower();  // it follows the refusal's colon
        throw refuse(why + QStringLiteral(" No se cambió nada."));
    }

    if (variant.dropIndexRow)
        farm.write(QStringLiteral("DELETE FROM main.Lotesb WHERE trim(Codigo) = trim(?)"), {c});
    // The count keeps a code already listed in `deleted` from being entered a second time.
    if (farm.value(QStringLiteral("SELECT count(*) FROM main.deleted WHERE trim(codigo) = trim(?)"), {c}).toInt() == 0)
        farm.write(QStringLiteral("INSERT INTO main.deleted (codigo) VALUES (?)"), {number});

    // The copy is kept and the lot's file removed only once the rows are
    // committed.
    const QString target = archiveName(folder, variant, c, Clock::today());
    archive(source, target);
    return target;
}

}  // namespace

QString ArchivarLote(posting::Posting& p, const QString& code, const QString& lotFile,
                     const ArchiveVariant& variant)
{
    return archiveRows(p.db(), p.dataDir(), code, lotFile, variant,
                       [&p](const QString& source, const QString& target) { p.archive(source, target); });
}

QString ArchivarLote(posting::GroupedPosting& g, db::Connection& farm, const QString& dataDir, const QString& code,
                     const QString& lotFile, const ArchiveVariant& variant)
{
    return archiveRows(farm, dataDir, code, lotFile, variant,
                       [&g](const QString& source, const QString& target) { g.archive(source, target); });
}

Archived ArchivarLote(const QString& dataDir, const QString& code, const QString& lotFile,
                      const ArchiveVariant& variant)
{
    // The posting is opened outside the try, so a Failure from opening it reaches the caller
    // without the "No se pudo archivar" wording.
    posting::Posting p(dataDir, indexFile(dataDir),
                       (&variant == &deletionArchive() ? QStringLiteral("la eliminación del lote %1")
                                                       : QStringLiteral("el paso del lote %1 a borrados"))
                           .arg(code.trimmed()));
    try {
        Archived out;
        out.path = ArchivarLote(p, code, lotFile, variant);
        out.booked = p.commit();
        return out;
    } catch (const Failure& f) {
        // Refusals from archiveRows already name the lot and are passed on as they are; other
        // failures, such as one from the commit, get the prefix here. Without this test a refusal
        // would carry it twice.
        if (f.text().startsWith(QStringLiteral("No se pudo archivar")))
            throw;
        throw Failure(QStringLiteral("No se pudo archivar el lote %1: %2\nNo se cambió nada.").arg(code.trimmed(), f.text()));
    }
}

// Sows are looked up before boars, so a lot with both gets the sow message.
QString breedingStockMessage(const QString& dataDir, const QString& code)
{
    db::Connection farm(indexFile(dataDir));
    const QString c = code.trimmed();
    if (db::firstTrimmedMatch(farm, QStringLiteral("Cerdas"), QStringLiteral("Lote"), c))
        return QStringLiteral("Lo siento, en este lote a animales registrados como cerdas de cría");
    if (db::firstTrimmedMatch(farm, QStringLiteral("Verracos"), QStringLiteral("Lote"), c))
        return QStringLiteral("Lo siento, en este lote a animales registrados como reproductores");
    return {};
}

Archived eliminaLote(const QString& dataDir, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        throw Failure(QStringLiteral("Escoja primero el lote"));
    const QString refusal = breedingStockMessage(dataDir, c);
    if (!refusal.isEmpty())
        throw Failure(refusal);
    // A code that is no lot number never reaches findLot; it gets the same answer as a lot that is
    // not found.
    const auto lot = isLotCode(c) ? findLot(dataDir, c) : std::nullopt;
    if (!lot)
        throw Failure(QStringLiteral("lote no encontrado"));
    if (!lot->file.trimmed().isEmpty() && files::exists(lot->file))
        return ArchivarLote(dataDir, c, lot->file, deletionArchive());

    // A lot whose file is gone can only leave the index: its row goes and its
    // code is freed, as any deletion does.
    posting::Posting p(dataDir, indexFile(dataDir), QStringLiteral("la eliminación del lote %1").arg(c));
    p.db().write(QStringLiteral("DELETE FROM main.Lotesb WHERE trim(Codigo) = trim(?)"), {c});
    if (p.db().value(QStringLiteral("SELECT count(*) FROM main.deleted WHERE trim(codigo) = trim(?)"), {c}).toInt() == 0)
        p.db().write(QStringLiteral("INSERT INTO main.deleted (codigo) VALUES (?)"), {num::whole(c)});
    // The commit must come before the throw: this exception reports a deletion that has been done.
    // MissingLotFile derives from Failure, so a caller that tells them apart has to catch it
    // first.
    p.commit();
    throw MissingLotFile(QStringLiteral("No se encuentra el archivo %1 del lote %2; el lote se quitó del índice y su "
                                        "código quedó libre.")
                             .arg(lot->file, c));
}

QStringList lotCodes(const QString& dataDir)
{
    db::Connection farm(indexFile(dataDir));
    QStringList out;
    // Rows are not filtered or merged, so a repeated code appears as often as the index holds it.
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT Codigo FROM Lotesb ORDER BY rowid")))
        out << codeText(r.value(0));
    return out;
}

void resetLotRegistry(const QString& dataDir)
{
    try {
        posting::Posting p(dataDir, indexFile(dataDir), QStringLiteral("el borrado del registro de lotes"));
        p.db().write(QStringLiteral("DELETE FROM main.Lotesb"));
        // Just the first row of Ultimo is reset. With an empty table min(rowid) is null, so the
        // update matches nothing and raises no error.
        p.db().write(QStringLiteral(
            "UPDATE main.Ultimo SET ultimocodigo = 0 WHERE rowid = (SELECT min(rowid) FROM main.Ultimo)"));
        p.db().write(QStringLiteral("DELETE FROM main.deleted"));
        p.commit();
    } catch (const Failure& f) {
        // Here the posting is opened inside the try, so a failure to open it is wrapped too.
        throw Failure(QStringLiteral("No se borraron los lotes: %1\nNo se cambió nada.").arg(f.text()));
    }
}

}  // namespace lots

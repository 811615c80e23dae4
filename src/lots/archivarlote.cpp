#include "archivarlote.h"

#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace lots {
namespace {

QString farmFile(const QString& dataDir)
{
    return paths::join(dataDir, QStringLiteral("actual.mdb"));
}

bool isLotCode(const QString& code)
{
    if (!num::isNumber(code))
        return false;
    const double v = num::leading(code);
    return v > 0 && v == std::trunc(v);
}

QString codeText(const QVariant& stored)
{
    const QString t = stored.toString().trimmed();
    return num::isNumber(t) ? num::text(num::leading(t)) : t;
}

}  // namespace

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

QString archiveName(const QString& folder, const ArchiveVariant& variant, const QString& code, const QDate& day)
{
    const QString stem = variant.prefix + code.trimmed() + (variant.blankAfterCode ? QStringLiteral(" ") : QString())
                         + dates::archiveDay(day);
    QString name = paths::join(folder, stem + QStringLiteral(".mdb"));
    for (int n = 2; files::exists(name); ++n)
        name = paths::join(folder, stem + QStringLiteral(" (%1).mdb").arg(n));
    return name;
}

QString ArchivarLote(const QString& dataDir, const QString& code, const QString& lotFile,
                     const ArchiveVariant& variant)
{
    const QString c = code.trimmed();
    const auto refuse = [&c](const QString& reason) {
        return Failure(QStringLiteral("No se pudo archivar el lote %1: %2").arg(c, reason));
    };
    if (!isLotCode(c))
        throw refuse(QStringLiteral("el código no es un número de lote."));
    const qlonglong number = num::whole(c);

    const QString source = paths::resolve(paths::normalize(lotFile.trimmed()));
    if (lotFile.trimmed().isEmpty() || !QFileInfo(source).isFile())
        throw refuse(QStringLiteral("no se encuentra su archivo %1. No se cambió nada.").arg(source));

    const QString folder = datadir::folder(dataDir, QStringLiteral("borrados"));
    if (!QDir().mkpath(folder))
        throw refuse(QStringLiteral("no se pudo crear la carpeta %1. No se cambió nada.").arg(folder));

    const QString target = archiveName(folder, variant, c, Clock::today());
    try {
        files::copy(source, target);
    } catch (const Failure& f) {
        throw refuse(f.text() + QStringLiteral("\nNo se cambió nada."));
    }

    // The lot's file is deleted while the index changes are still open, so
    // that a file that cannot be deleted leaves the index and the freed codes
    // as they were.
    bool sourceRemoved = false;
    try {
        db::Connection farm(farmFile(dataDir));
        db::Transaction tx(farm);
        if (variant.dropIndexRow)
            farm.exec(QStringLiteral("DELETE FROM Lotesb WHERE num(Codigo) = ?"), {number});
        if (farm.value(QStringLiteral("SELECT count(*) FROM deleted WHERE num(codigo) = ?"), {number}).toInt() == 0)
            farm.exec(QStringLiteral("INSERT INTO deleted (codigo) VALUES (?)"), {number});
        files::remove(source);
        sourceRemoved = true;
        tx.commit();
    } catch (const Failure& f) {
        QString text = f.text();
        bool keepCopy = false;
        if (sourceRemoved) {
            try {
                files::copy(target, source);
            } catch (const Failure& g) {
                keepCopy = true;
                text += u'\n' + g.text() + QStringLiteral("\nEl archivo del lote quedó en %1").arg(target);
            }
        }
        if (!keepCopy) {
            try {
                files::remove(target);
            } catch (const Failure& g) {
                text += u'\n' + g.text();
            }
        }
        throw refuse(text + QStringLiteral("\nNo se cambió nada."));
    }
    return target;
}

QString breedingStockMessage(const QString& dataDir, const QString& code)
{
    db::Connection farm(farmFile(dataDir));
    const QString c = code.trimmed();
    if (db::firstTrimmedMatch(farm, QStringLiteral("Cerdas"), QStringLiteral("Lote"), c))
        return QStringLiteral("Lo siento, en este lote a animales registrados como cerdas de cría");
    if (db::firstTrimmedMatch(farm, QStringLiteral("Verracos"), QStringLiteral("Lote"), c))
        return QStringLiteral("Lo siento, en este lote a animales registrados como reproductores");
    return {};
}

QString eliminaLote(const QString& dataDir, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        throw Failure(QStringLiteral("Escoja primero el lote"));
    const QString refusal = breedingStockMessage(dataDir, c);
    if (!refusal.isEmpty())
        throw Failure(refusal);
    QString archivo;
    {
        db::Connection farm(farmFile(dataDir));
        const auto row = isLotCode(c) ? farm.firstRow(QStringLiteral("SELECT archivo FROM Lotesb WHERE num(Codigo) = ? "
                                                                      "ORDER BY rowid LIMIT 1"),
                                                       {num::whole(c)})
                                      : std::nullopt;
        if (!row)
            throw Failure(QStringLiteral("lote no encontrado"));
        archivo = row->value(QStringLiteral("archivo")).toString();
    }
    return ArchivarLote(dataDir, c, archivo, deletionArchive());
}

QStringList lotCodes(const QString& dataDir)
{
    db::Connection farm(farmFile(dataDir));
    QStringList out;
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT Codigo FROM Lotesb ORDER BY rowid")))
        out << codeText(r.value(0));
    return out;
}

}  // namespace lots

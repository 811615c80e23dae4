#include "crearlote.h"

#include "database.h"
#include "datadir.h"
#include "feedslots.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"
#include "posting.h"
#include "lot.h"

#include <QDir>
#include <limits>
#include <optional>

namespace lots {
namespace {

// A lot made from arriving animals (a weaned litter or a purchase): its card
// carries the head count, the cost per head, the total weight and where the
// animals come from.
NewLot arrivalLot(const QString& date, int head, double cost, double weight, const QString& source, int seedDays)
{
    NewLot lot;
    lot.start = date;
    lot.head = head;
    lot.card = {
        {QStringLiteral("Nocerdos"), head},
        {QStringLiteral("costoxcerdo"), head > 0 ? cost / head : 0.0},
        {QStringLiteral("pesolote"), weight},
        {QStringLiteral("fuente"), source},
        {QStringLiteral("flete"), 0},
        {QStringLiteral("chups"), 0},
    };
    lot.seedDays = seedDays;
    lot.seedFirstFeed = QStringLiteral("");
    return lot;
}

// The rows of a table in table order, each as one list of texts.
QStringList tableRows(db::Connection& c, const QString& table)
{
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quote(table)))) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells.join(QChar(0x1f));
    }
    return out;
}

// A lot file left by a creation that died before its commit: nothing was
// written to it after the template was copied (no animal, weighing, feeding
// day, drug or expense, the card as the template holds it) and no index row
// names it. Such a file can be replaced without losing anything.
bool untouchedCopy(db::Connection& farm, const QString& file, const QString& templateFile)
{
    const QString wanted = paths::normalize(file).toLower();
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT archivo FROM main.Lotesb")))
        if (paths::normalize(r.value(0).toString()).toLower() == wanted)
            return false;
    try {
        db::Connection left(file);
        for (const char* table : {"Animales", "Pesos", "Alimxdia1", "Drogas", "OtrosGastos"})
            if (left.value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong() != 0)
                return false;
        db::Connection tpl(templateFile);
        return tableRows(left, QStringLiteral("Configuracion")) == tableRows(tpl, QStringLiteral("Configuracion"));
    } catch (const Failure&) {
        return false;  // not a lot file we can read: left alone
    }
}

struct IssuedCode {
    int code = 0;
    std::optional<qlonglong> freedRow;  // rowid in `deleted` when the code is a freed one
};

// The code the next lot gets: the first freed code, else the last code plus
// one, passing over a code whose name in "Lotes" anything already has (a
// lot's file left with no index row, as an older copy of the lots' folder
// leaves one, say): that file is kept as it is, and the clerk goes on under
// the next code. A freed code passed over stays freed. A copy of the
// template a creation left untouched does not take its code.
IssuedCode issueCode(db::Connection& farm, const QString& dataDir)
{
    const QString folder = datadir::folder(dataDir, QStringLiteral("Lotes"));
    const QString templateFile = datadir::file(dataDir, QStringLiteral("Lote.mdb"));
    const auto free = [&](int code) {
        const QString file = paths::join(folder, QString::number(code) + QStringLiteral(".mdb"));
        return !files::taken(file) || untouchedCopy(farm, file, templateFile);
    };
    IssuedCode out;
    for (const QSqlRecord& freed : farm.rows(QStringLiteral("SELECT rowid, codigo FROM deleted ORDER BY rowid"))) {
        out.code = static_cast<int>(num::whole(freed.value(1)));
        out.freedRow = freed.value(0).toLongLong();
        if (out.code <= 0 || free(out.code))
            return out;  // a code that serves no lot is refused as it comes
    }
    out.freedRow.reset();
    const QVariant last = farm.value(QStringLiteral("SELECT ultimocodigo FROM Ultimo ORDER BY rowid LIMIT 1"));
    out.code = static_cast<int>(num::whole(last)) + 1;
    while (out.code > 0 && out.code < std::numeric_limits<int>::max() && !free(out.code))
        ++out.code;
    return out;
}

}  // namespace

int nextLotCode(const QString& dataDir)
{
    db::Connection farm(indexFile(dataDir));
    return issueCode(farm, dataDir).code;
}

CreatedLot CrearLote(posting::Posting& p, const NewLot& lot)
{
    const QDate start = dates::parse(lot.start);
    if (!start.isValid())
        throw Failure(QStringLiteral("Fecha Invalida"));

    db::Connection& farm = p.db();
    CreatedLot created;
    const IssuedCode issued = issueCode(farm, p.dataDir());
    created.code = issued.code;
    if (created.code <= 0)
        throw Failure(QStringLiteral("El código %1 no sirve para un lote; revise la tabla de códigos liberados.")
                          .arg(created.code));
    if (findLot(farm, QString::number(created.code)))
        throw Failure(QStringLiteral("El lote %1 ya existe en el índice de lotes. No se creó el lote.")
                          .arg(created.code));

    const QString folder = datadir::folder(p.dataDir(), QStringLiteral("Lotes"));
    created.path = paths::join(folder, QString::number(created.code) + QStringLiteral(".mdb"));
    const QString templateFile = datadir::file(p.dataDir(), QStringLiteral("Lote.mdb"));
    if (files::exists(created.path) && untouchedCopy(farm, created.path, templateFile))
        files::remove(created.path);
    if (files::exists(created.path))
        throw Failure(QStringLiteral("Ya existe el archivo %1 del lote %2. No se creó el lote.")
                          .arg(paths::resolve(created.path))
                          .arg(created.code));
    if (!QDir(folder).exists())
        throw Failure(QStringLiteral("No existe la carpeta de lotes %1. No se creó el lote.").arg(folder));

    const QString file = p.create(templateFile, created.path);

    if (issued.freedRow)
        farm.write(QStringLiteral("DELETE FROM main.deleted WHERE rowid = ?"), {*issued.freedRow});
    else
        farm.write(QStringLiteral("UPDATE main.Ultimo SET ultimocodigo = ?"), {created.code});
    farm.write(QStringLiteral("INSERT INTO main.Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                              "VALUES (?, ?, ?, ?, 1)"),
               {created.code, created.path, lot.head, dates::iso(start)});

    CardValues card{{QStringLiteral("Lote"), created.code}, {QStringLiteral("fechainicio"), dates::iso(start)}};
    card += lot.card;
    writeCard(farm, file, card);

    // The seed days name a feed in every slot: the first as asked, the others "Ninguno".
    QStringList seedFields{QStringLiteral("Fecha"), QStringLiteral("lote")};
    QVariantList seedNames;
    for (const feedslots::Slot& s : feedslots::kLot) {
        seedFields << db::quote(s.feedField());
        seedNames << (seedNames.isEmpty() ? lot.seedFirstFeed : QStringLiteral("Ninguno"));
    }
    const QString seed = QStringLiteral("INSERT INTO %1.Alimxdia1 (%2) VALUES (?%3)")
                             .arg(file, seedFields.join(QStringLiteral(", ")),
                                  QStringLiteral(", ?").repeated(seedFields.size() - 1));
    for (int i = 0; i < lot.seedDays; ++i)
        farm.write(seed, QVariantList{dates::iso(start.addDays(i)), created.code} + seedNames);
    return created;
}

CreatedLot CrearLote(const QString& dataDir, const NewLot& lot)
{
    try {
        posting::Posting p(dataDir, indexFile(dataDir), QStringLiteral("la creación de un lote"));
        CreatedLot created = CrearLote(p, lot);
        p.describe(QStringLiteral("la creación del lote %1").arg(created.code));
        created.booked = p.commit();
        return created;
    } catch (const Failure& f) {
        if (f.text().endsWith(QStringLiteral("No se creó el lote.")) || f.text() == QLatin1String("Fecha Invalida"))
            throw;
        throw Failure(f.text() + QStringLiteral("\nNo se creó el lote."));
    }
}

NewLot weaningLot(const QString& date, int head, double litterCost, double weight, const QString& sowCode)
{
    return arrivalLot(date, head, litterCost, weight, QStringLiteral("Cerda No. ") + sowCode, 160);
}

NewLot purchaseLot(const QString& date, int head, double total, double weight, const QString& purchaseNumber)
{
    return arrivalLot(date, head, total, weight, QStringLiteral("Compra No. ") + purchaseNumber, 3);
}

}  // namespace lots

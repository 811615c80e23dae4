#include "housing.h"

#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "posting.h"
#include "registers.h"

#include <QFileInfo>

namespace herd::housing {
namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QStringList column(const QString& dataDir, const QString& sql)
{
    db::Connection farm(farmFile(dataDir));
    QStringList out;
    for (const QSqlRecord& r : farm.rows(sql))
        out << text(r.value(0));
    return out;
}

// Her own file from her register row; a name that is no plain file, or a
// file that is not there, stops the move.
QString ownFile(const QString& dataDir, const QSqlRecord& sow)
{
    const QString archivo = text(sow.value(QStringLiteral("Archivo")));
    const QString file = registers::storedSowFile(dataDir, archivo.trimmed());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo \"%1\" de la cerda %2.")
                          .arg(archivo, text(sow.value(QStringLiteral("Numero")))));
    return file;
}

// Her card's one row in the attached file.
QSqlRecord card(db::Connection& c, const QString& alias, const QString& file)
{
    const auto r = c.firstRow(QStringLiteral("SELECT * FROM %1.configuracion ORDER BY rowid LIMIT 1").arg(alias));
    if (!r)
        throw Failure(QStringLiteral("El archivo %1 no tiene la ficha de la cerda; no se hizo la transferencia.").arg(file));
    return *r;
}

// Writes text fields of her card; a missing value is written as an empty text.
void writeCard(db::Connection& c, const QString& alias, const QStringList& fields, const QVariantList& values)
{
    QStringList sets;
    for (const QString& f : fields)
        sets << db::quote(f) + QStringLiteral(" = coalesce(?, '')");
    c.write(QStringLiteral("UPDATE %1.configuracion SET %2 WHERE rowid = (SELECT min(rowid) FROM %1.configuracion)")
                .arg(alias, sets.join(QStringLiteral(", "))),
            values);
}

// The row of a cage or pen by number, only while it names the sow: a place
// that has since been given to another sow is hers no more.
std::optional<QSqlRecord> placeOf(db::Connection& c, const QString& table, const QString& number, const QString& sow)
{
    if (number.trimmed().isEmpty())
        return std::nullopt;
    const auto row = db::firstTrimmedMatch(c, table, QStringLiteral("Numero"), number.trimmed());
    if (!row || text(row->value(QStringLiteral("Cerda"))).trimmed() != sow)
        return std::nullopt;
    return row;
}

void freeCage(db::Connection& c, const QVariant& rid)
{
    c.write(QStringLiteral("UPDATE main.JaulasLac SET Ocupado = 0, Cerda = '', Lote = '', Animal = '', "
                           "Fechaocupacion = '' WHERE rowid = ?"),
            {rid});
}

// A move under way: her register row, the place she goes to, her code, and
// her card in her own file, attached to the posting.
struct Move {
    QSqlRecord sow, place, card;
    QString code, alias;
    std::optional<Refusal> refusal;
};

// Finds the sow and the place she goes to inside the posting; when either is
// gone the move is refused with its message.
Move startMove(posting::Posting& p, const QString& sow, const QString& table, const QString& place,
               const Refusal& noSow, const Refusal& noPlace)
{
    Move m;
    db::Connection& c = p.db();
    const auto her = db::firstTrimmedMatch(c, QStringLiteral("Cerdas"), QStringLiteral("Numero"), sow.trimmed());
    const auto there = db::firstTrimmedMatch(c, table, QStringLiteral("Numero"), place.trimmed());
    if (!her || !there) {
        m.refusal = her ? noPlace : noSow;
        return m;
    }
    m.sow = *her;
    m.place = *there;
    m.code = text(her->value(QStringLiteral("Numero"))).trimmed();
    const QString file = ownFile(p.dataDir(), *her);
    m.alias = p.attach(file);
    m.card = card(c, m.alias, file);
    return m;
}

}  // namespace

QStringList gestatingSows(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Cerdas WHERE Estado = 'Gestacion' ORDER BY rowid"));
}

QStringList restingOrGestatingSows(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Cerdas WHERE Estado IN ('Gestacion', 'Descanso') "
                                          "ORDER BY rowid"));
}

QStringList freePens(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Jaulas WHERE Ocupado = 0 ORDER BY rowid"));
}

QStringList freeCages(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM JaulasLac WHERE Ocupado = 0 ORDER BY rowid"));
}

std::optional<QString> cageOnCard(const QString& dataDir, const QString& sow)
{
    if (sow.trimmed().isEmpty())
        return std::nullopt;
    db::Connection farm(farmFile(dataDir));
    const auto row = db::firstTrimmedMatch(farm, QStringLiteral("Cerdas"), QStringLiteral("Numero"), sow.trimmed());
    if (!row)
        return std::nullopt;
    const QString file = ownFile(dataDir, *row);
    db::Connection own(file);
    const auto c = own.firstRow(QStringLiteral("SELECT JaulaGest FROM configuracion ORDER BY rowid LIMIT 1"));
    return c ? text(c->value(0)) : QString();
}

std::optional<Refusal> moveToPen(const QString& dataDir, const QString& sow, const QString& date, const QString& pen)
{
    const Refusal noSow = refusal(QStringLiteral("Por favor entre la cerda que va a transferir"), QStringLiteral("Combo1"));
    const Refusal noPen =
        refusal(QStringLiteral("Escoja la paridera a donde va a transferir a la cerda"), QStringLiteral("Combo2"));
    if (!dates::isDate(date.trimmed()))
        return refusal(QStringLiteral("La fecha es invalida"), QStringLiteral("Text1"));
    if (sow.trimmed().isEmpty())
        return noSow;
    if (pen.trimmed().isEmpty())
        return noPen;

    posting::Posting p(dataDir, farmFile(dataDir),
                       QStringLiteral("el paso de la cerda %1 a la paridera %2").arg(sow.trimmed(), pen.trimmed()));
    db::Connection& c = p.db();
    const Move m = startMove(p, sow, QStringLiteral("Jaulas"), pen, noSow, noPen);
    if (m.refusal)
        return m.refusal;
    const QVariant penRid = m.place.value(QStringLiteral("rid"));

    // A pen her card names from an earlier move, and still hers, is freed.
    const auto earlier = placeOf(c, QStringLiteral("Jaulas"), text(m.card.value(QStringLiteral("Jaula"))), m.code);
    if (earlier && earlier->value(QStringLiteral("rid")) != penRid)
        c.write(QStringLiteral("UPDATE main.Jaulas SET Ocupado = 0, Cerda = '', FechaOcupacion = '' WHERE rowid = ?"),
                {earlier->value(QStringLiteral("rid"))});

    writeCard(c, m.alias, {QStringLiteral("JaulaGest"), QStringLiteral("Modulo"), QStringLiteral("Jaula")},
              {QString(), text(m.place.value(QStringLiteral("Modulo"))), pen.trimmed()});
    c.write(QStringLiteral("UPDATE main.Jaulas SET Ocupado = 1, FechaOcupacion = ?, Cerda = ? WHERE rowid = ?"),
            {dates::iso(dates::parse(date.trimmed())), m.code, penRid});
    if (const auto cage = placeOf(c, QStringLiteral("JaulasLac"), text(m.card.value(QStringLiteral("JaulaGest"))), m.code))
        freeCage(c, cage->value(QStringLiteral("rid")));
    p.commit();
    return std::nullopt;
}

std::optional<Refusal> moveToCage(const QString& dataDir, const QString& sow, const QString& cage)
{
    const Refusal noSow = refusal(QStringLiteral("Por favor escoja la cerda a transferir"), QStringLiteral("Combo1"));
    const Refusal noCage =
        refusal(QStringLiteral("Escoja la jaula a donde va a transferir la cerda"), QStringLiteral("Combo2"));
    if (sow.trimmed().isEmpty())
        return noSow;
    if (cage.trimmed().isEmpty())
        return noCage;

    posting::Posting p(dataDir, farmFile(dataDir),
                       QStringLiteral("el paso de la cerda %1 a la jaula %2").arg(sow.trimmed(), cage.trimmed()));
    db::Connection& c = p.db();
    const Move m = startMove(p, sow, QStringLiteral("JaulasLac"), cage, noSow, noCage);
    if (m.refusal)
        return m.refusal;

    // Her occupation moves with her: from the cage she is in, or, with no
    // cage of hers, from her register row as of today.
    QVariantList held;
    if (const auto old = placeOf(c, QStringLiteral("JaulasLac"), text(m.card.value(QStringLiteral("JaulaGest"))), m.code)) {
        for (const char* f : {"Cerda", "Lote", "Animal", "Fechaocupacion"})
            held << text(old->value(QString::fromLatin1(f)));
        freeCage(c, old->value(QStringLiteral("rid")));
    } else {
        held << m.code << text(m.sow.value(QStringLiteral("Lote"))).trimmed()
             << text(m.sow.value(QStringLiteral("Animal"))).trimmed() << dates::iso(Clock::today());
    }
    c.write(QStringLiteral("UPDATE main.JaulasLac SET Cerda = ?, Lote = ?, Animal = ?, Fechaocupacion = ?, "
                           "Ocupado = 1 WHERE rowid = ?"),
            held << m.place.value(QStringLiteral("rid")));
    writeCard(c, m.alias, {QStringLiteral("JaulaGest"), QStringLiteral("Modulo")},
              {cage.trimmed(), text(m.place.value(QStringLiteral("Modulo")))});
    p.commit();
    return std::nullopt;
}

}  // namespace herd::housing

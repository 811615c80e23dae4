#include "animales.h"

#include "database.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"
#include "posting.h"
#include "lot.h"
#include "numeroanimal.h"
#include "valuekey.h"
#include "writerefusal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace animales {
namespace {

const QString kIndex = QStringLiteral("ix");

// The lot's index row (rowid) on a connection with the index attached as "ix".
std::optional<qint64> indexRow(db::Connection& c, const QString& lotCode)
{
    const QVariant id = c.value(QStringLiteral("SELECT rowid FROM ix.Lotesb WHERE trim(Codigo) = trim(?) "
                                               "ORDER BY rowid LIMIT 1"),
                                {lotCode});
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

}  // namespace

bool lotListed(const QString& dataDir, const QString& lotCode)
{
    return !lotCode.trimmed().isEmpty() && lots::findLot(dataDir, lotCode).has_value();
}

namespace {

Totales sums(db::Connection& c)
{
    Totales t;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT PesoInicial, PrecioAnimal FROM main.Animales"))) {
        ++t.count;
        t.weight += num::of(r.value(0));
        t.cost += num::of(r.value(1));
    }
    return t;
}

// Whether the card and the index already hold what follows from the sums.
bool inLine(db::Connection& c, const QString& lotCode, const Totales& t)
{
    const auto same = [](const QVariant& stored, double value) {
        return !stored.isNull() && num::of(stored) == value;
    };
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT Nocerdos, pesolote, costoxcerdo FROM main.Configuracion"))) {
        if (!same(r.value(0), t.count) || !same(r.value(1), t.count > 0 ? t.weight : 0))
            return false;
        if (t.count > 0 && !same(r.value(2), t.cost / t.count))
            return false;
    }
    if (const auto row = indexRow(c, lotCode))
        return same(c.value(QStringLiteral("SELECT NumeroCerdos FROM ix.Lotesb WHERE rowid = ?"), {*row}), t.count);
    return true;
}

}  // namespace

Totales recalcula(const QString& dataDir, const QString& lotFile, const QString& lotCode)
{
    const QString index = lots::indexFile(dataDir);
    db::Connection c(lotFile);
    c.attach(index, kIndex);
    // Figures already in line are not written again. On a farm open for
    // reading only they are shown, not stored: they follow from the animals,
    // and the next count on a farm that can be written stores them.
    if (!db::writeRefusal(lotFile).isEmpty() || !db::writeRefusal(index).isEmpty())
        return sums(c);
    if (const Totales t = sums(c); inLine(c, lotCode, t))
        return t;
    db::Transaction tx(c);
    const Totales t = sums(c);
    if (t.count > 0)
        c.write(QStringLiteral("UPDATE main.Configuracion SET Nocerdos = ?, pesolote = ?, costoxcerdo = ?"),
                {t.count, t.weight, t.cost / t.count});
    else
        c.write(QStringLiteral("UPDATE main.Configuracion SET Nocerdos = 0, pesolote = 0"));
    if (const auto row = indexRow(c, lotCode))
        c.write(QStringLiteral("UPDATE ix.Lotesb SET NumeroCerdos = ? WHERE rowid = ?"), {t.count, *row});
    tx.commit();
    return t;
}

Breeding BreedingRegister::of(const QString& lotCode, const QString& numero) const
{
    const QString code = lotCode.trimmed() + u'.' + numeroanimal::clave(numero);
    if (sows.contains(code))
        return Breeding::Sow;
    if (boars.contains(code))
        return Breeding::Boar;
    return Breeding::None;
}

BreedingRegister breedingRegister(const QString& dataDir)
{
    db::Connection c(lots::indexFile(dataDir));
    BreedingRegister r;
    for (const QSqlRecord& row : c.rows(QStringLiteral("SELECT trim(Numero) FROM Cerdas WHERE Numero IS NOT NULL")))
        r.sows.insert(row.value(0).toString());
    for (const QSqlRecord& row : c.rows(QStringLiteral("SELECT trim(Numero) FROM Verracos WHERE Numero IS NOT NULL")))
        r.boars.insert(row.value(0).toString());
    return r;
}

Breeding breedingOf(const QString& dataDir, const QString& lotCode, const QString& numero)
{
    return breedingRegister(dataDir).of(lotCode, numero);
}

QString breedingRefusal(const QString& dataDir, const QString& lotCode, const QString& numero)
{
    switch (breedingOf(dataDir, lotCode, numero)) {
    case Breeding::Sow:
        return QStringLiteral("Lo siento, este animal está registrado como cerda de cría");
    case Breeding::Boar:
        return QStringLiteral("Lo siento, este animal está registrado como reproductor");
    case Breeding::None:
        break;
    }
    return {};
}

namespace {

// A cell read as a number: stored numbers as they are, texts when the whole
// text is a number; nothing for an empty cell or a text that is no number.
std::optional<double> cellNumber(const QVariant& cell)
{
    if (!cell.isValid() || cell.isNull())
        return std::nullopt;
    if (cell.typeId() != QMetaType::QString) {
        bool ok = false;
        const double v = cell.toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    const QString t = cell.toString();
    if (!num::isNumber(t))
        return std::nullopt;
    return num::leading(t);
}

}  // namespace

QString numeroProblem(const QVariant& cell)
{
    const auto v = cellNumber(cell);
    return v && *v >= 0 && *v <= 100000000 ? QString() : kNumeroEquivocado;
}

QString pesoProblem(const QVariant& cell)
{
    const auto v = cellNumber(cell);
    return v && *v > 0 && *v < 1000
               ? QString()
               : QStringLiteral("Peso Inicial equivocado: entre un peso mayor que 0 y menor de 1000.");
}

QString costoProblem(const QVariant& cell)
{
    const auto v = cellNumber(cell);
    return v && *v >= 0 && *v <= 100000000
               ? QString()
               : QStringLiteral("Costo Animal equivocado: entre un costo entre 0 y 100000000.");
}

QString fechaProblem(const QVariant& cell, const QDate& lotStart)
{
    const QDate d = dates::of(cell);
    if (!d.isValid())
        return QStringLiteral("Fecha de Llegada equivocada: entre una fecha válida (día/mes/año).");
    if (lotStart.isValid() && d < lotStart)
        return QStringLiteral("Fecha de Llegada equivocada: no puede ser anterior a la de iniciación del lote (%1).")
            .arg(dates::show(lotStart));
    return {};
}

QString renumberRefusal(const QString& dataDir, const QString& lotCode, const QString& stored, const QString& typed)
{
    if (numeroanimal::mismo(stored, typed))
        return {};
    return breedingRefusal(dataDir, lotCode, stored);
}

namespace {

// An animal of a lot, met by its number's value.
struct Numbered {
    qint64 rowid = 0;
    QVariant numero;
    bool activo = false;
};

// Whether the animals of the lot attached as `schema` can be looked up by
// value through the lot's unique index on the trimmed number: the index is
// there, and the number is kept as a text (a column of another type may
// keep a real, whose trim() keeps fifteen of its digits).
bool walkable(db::Connection& c, const QString& schema)
{
    QString type;
    QString indexes;
    c.each(QStringLiteral("SELECT (SELECT upper(type) FROM pragma_table_info('Animales', ?) "
                          "WHERE lower(name) = 'numero'), "
                          "(SELECT group_concat(replace(lower(sql), ' ', ''), ';') FROM %1.sqlite_master "
                          "WHERE type = 'index' AND lower(tbl_name) = 'animales')")
               .arg(c.schema(schema)),
           {schema}, [&](const db::Row& r) {
               type = QString::fromUtf8(r.text(0));
               indexes = QString::fromUtf8(r.text(1));
           });
    const bool text = !type.contains(QLatin1String("INT")) &&
                      (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
                       type.contains(QLatin1String("TEXT")));
    if (!text)
        return false;
    for (const QString& index : indexes.split(u';'))
        if (index.startsWith(QLatin1String("createuniqueindex")) &&
            (index.endsWith(QLatin1String("(trim(numero))")) || index.endsWith(QLatin1String("(trim(\"numero\"))"))))
            return true;
    return false;
}

// The animals of the lot whose number has the value key of `numero`
// (numeroanimal::claveValor), in rowid order. Through the index, only the
// few numbers that a number of that value can begin with are read
// (num::ValueForms), and each is keyed as the lot holds it: the look-up
// costs what one animal costs, whatever the size of the lot.
QList<Numbered> porValor(db::Connection& c, const QString& schema, const QString& numero, bool walk)
{
    QList<Numbered> out;
    const QString columns =
        QStringLiteral("SELECT rowid, Numero, Activo <> 0, " NUMEROANIMAL_SQL("Numero") " FROM %1.Animales WHERE ")
            .arg(c.schema(schema));
    auto take = [&](const QString& where, const QVariantList& values) {
        for (const QSqlRecord& r : c.rows(columns + where, values))
            out << Numbered{r.value(0).toLongLong(), r.value(1), r.value(2).toBool()};
    };
    if (!walk) {
        take(QStringLiteral(NUMEROANIMAL_VALOR_IGUAL("Numero") " ORDER BY rowid"), {numero});
        return out;
    }
    const num::ValueForms forms(numero);
    const QString seek =
        columns + QStringLiteral(NUMEROANIMAL_SQL("Numero") " %1 ? ORDER BY " NUMEROANIMAL_SQL("Numero") " LIMIT 1");
    const QString seekFrom = seek.arg(QStringLiteral(">="));
    const QString seekAfter = seek.arg(QStringLiteral(">"));
    QString from = forms.start();
    bool after = false;
    for (bool going = true; going;) {
        going = false;
        c.each(after ? seekAfter : seekFrom, {from}, [&](const db::Row& met) {
            const num::ValueForms::Step step = forms.next(QString::fromUtf8(met.text(3)));
            // Kept when its number, as the lot holds it, has the key.
            const QVariant stored = met.value(1);
            if (step.candidate && numeroanimal::claveValor(stored) == forms.key())
                out << Numbered{met.integer(0), stored, met.integer(2) != 0};
            going = !step.done;
            from = step.from;
            after = step.after;
        });
    }
    // No number keys as an empty text.
    if (forms.key() == numeroanimal::claveValor(QVariant()))
        take(QStringLiteral(NUMEROANIMAL_SQL("Numero") " IS NULL"), {});
    std::sort(out.begin(), out.end(), [](const Numbered& a, const Numbered& b) { return a.rowid < b.rowid; });
    return out;
}

// Up to this many numbers are looked up one by one through the index; more
// are checked in one pass over the lot.
constexpr qsizetype kLookedUp = 16;

}  // namespace

QStringList numerosOcupados(db::Connection& c, const QString& schema, const QStringList& numeros, qint64 rowid)
{
    // By value, not only blanks aside: a drug row coded "07" names one
    // animal, never both 7 and 07. Numbers the same blanks aside have one
    // key, so the key alone decides. A few numbers are each looked up
    // through the lot's index; many take one pass over the lot, its keys
    // gathered once.
    QStringList out;
    if (numeros.size() <= kLookedUp && walkable(c, schema)) {
        for (const QString& n : numeros) {
            const QList<Numbered> found = porValor(c, schema, n, true);
            if (std::any_of(found.cbegin(), found.cend(), [rowid](const Numbered& a) { return a.rowid != rowid; }))
                out << n;
        }
        return out;
    }
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT j.value FROM json_each(?) j WHERE " NUMEROANIMAL_VALOR_SQL("j.value") " IN "
                               "(SELECT " NUMEROANIMAL_VALOR_SQL("Numero") " FROM %1.Animales "
                               "WHERE ? = 0 OR rowid <> ?) ORDER BY j.key")
                    .arg(schema),
                {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numeros)).toJson(QJsonDocument::Compact)),
                 rowid, rowid}))
        out << r.value(0).toString();
    return out;
}

bool numeroOcupado(db::Connection& c, const QString& schema, const QString& numero, qint64 rowid)
{
    return !numerosOcupados(c, schema, {numero}, rowid).isEmpty();
}

QString numeroRefusal(db::Connection& lot, const QString& dataDir, const QString& lotCode, const QVariant& numero,
                      qint64 rowid)
{
    const QString typed = numeroanimal::clave(numero);
    if (typed.isEmpty())
        return kNumeroEquivocado;
    if (numeroOcupado(lot, QStringLiteral("main"), typed, rowid))
        return kNumeroEquivocado;
    if (rowid == 0)
        return {};
    const QString stored = lot.value(QStringLiteral("SELECT Numero FROM Animales WHERE rowid = ?"), {rowid}).toString();
    return renumberRefusal(dataDir, lotCode, stored, typed);
}

std::optional<QVariant> numeroEnLote(db::Connection& c, const QString& schema, const QString& codigo,
                                     bool activeOnly)
{
    // Of the animals the code names by value, the one whose number is the
    // very same text first, then the first by rowid.
    const QString typed = numeroanimal::clave(codigo);
    std::optional<QVariant> first;
    for (const Numbered& a : porValor(c, schema, codigo, walkable(c, schema))) {
        if (activeOnly && !a.activo)
            continue;
        if (numeroanimal::clave(a.numero) == typed)
            return a.numero;
        if (!first)
            first = a.numero;
    }
    return first;
}

QString drugAnimalRefusal(db::Connection& c, const QString& schema, const QString& lotCode,
                          const QVariant& codigo, QVariant* numero)
{
    const QString typed = numeroanimal::clave(codigo);
    if (typed.isEmpty())
        return QStringLiteral("Por favor introduzca el Número de Animal");
    const auto n = numeroEnLote(c, schema, typed);
    if (!n)
        return QStringLiteral("El animal %1 no está en el lote %2.").arg(typed, lotCode.trimmed());
    if (numero)
        *numero = *n;
    return {};
}

std::optional<BatchProblem> checkBatch(const BatchInput& in, const QString& lotStart, Batch* batch)
{
    auto problem = [](const char* box, const QString& message, bool reset = false) {
        return std::optional<BatchProblem>(BatchProblem{message, QString::fromLatin1(box), reset});
    };
    if (!num::isNumber(in.count))
        return problem("Text1", QStringLiteral("Por favor entre un número de animales a agregar."));
    const double count = num::leading(in.count);
    // A count is whole: a fraction would write fewer animals than the weight counts.
    if (count < 1 || count > 10000 || count != std::floor(count))
        return problem("Text1", QStringLiteral("Por favor entre un número de animales ente 1 y 10000."));
    if (!num::isNumber(in.weight))
        return problem("Text2", QStringLiteral("Por favor entre un peso promedio."));
    const double weight = num::leading(in.weight);
    if (weight <= 0 || weight >= 1000)
        return problem("Text2", QStringLiteral("Por favor entre un peso de animal mayor que 0 y menor de 1000."));
    if (!num::isNumber(in.cost))
        return problem("Text3", QStringLiteral("Por favor entre un costo promedio."));
    const double cost = num::leading(in.cost);
    if (cost < 0 || cost > 100000000)
        return problem("Text3", QStringLiteral("Por favor entre un costo por animal entre 0 y 100000000."));
    if (in.arrival.trimmed().isEmpty())
        return problem("Text4", QStringLiteral("Por favor entre la fecha de iniciación"));
    const QDate arrival = dates::parse(in.arrival.trimmed());
    if (!arrival.isValid())
        return problem("Text4", QStringLiteral("La fecha no es válida"));
    const QDate start = dates::parse(lotStart.trimmed());
    if (start.isValid() && arrival < start)
        return problem("Text4", QStringLiteral("La fecha no puede ser anterior a la de iniciación del lote"), true);
    if (!num::isNumber(in.start))
        return problem("Text5", QStringLiteral("Entre un número de animal inicial"));
    if (!num::isNumber(in.step))
        return problem("Text6", QStringLiteral("Entre un incremento para el número de los animales"));
    const double first = num::leading(in.start);
    const double step = num::leading(in.step);
    if (first < 0 || first > 100000000)
        return problem("Text5", QStringLiteral("Entre un número de animal correcto"));
    if (step < 1 || step > 30000)
        return problem("Text6", QStringLiteral("Entre un incremento entre 1 y 30000"));
    if (batch)
        *batch = Batch{int(count), weight, cost, arrival, first, step};
    return std::nullopt;
}

QStringList batchNumbers(const Batch& batch)
{
    QStringList out;
    out.reserve(batch.count);
    for (int k = 0; k < batch.count; ++k)
        out << num::text(batch.start + k * batch.step);
    return out;
}

BatchOutcome addBatch(posting::Posting& p, const QString& lotFile, const QString& lotCode, const Batch& batch)
{
    db::Connection& c = p.db();
    if (!files::exists(lotFile))
        return BatchOutcome::LotMissing;
    const auto lotRow = c.value(QStringLiteral("SELECT rowid FROM main.Lotesb WHERE trim(Codigo) = trim(?) "
                                               "ORDER BY rowid LIMIT 1"),
                                {lotCode});
    if (!lotRow.isValid())
        return BatchOutcome::LotMissing;
    const QString lot = p.attach(lotFile);

    QSet<QString> taken;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT " NUMEROANIMAL_VALOR_SQL("Numero") " FROM %1.Animales").arg(c.schema(lot))))
        taken.insert(r.value(0).toString());
    const QStringList numbers = batchNumbers(batch);
    for (const QString& n : numbers)
        if (taken.contains(numeroanimal::claveValor(n)))
            return BatchOutcome::Clash;

    const QString arrival = dates::iso(batch.arrival);
    for (const QString& n : numbers) {
        c.write(QStringLiteral("INSERT INTO %1.Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                               "VALUES (?, 1, ?, ?, ?)")
                    .arg(lot),
                {n, batch.weight, batch.cost, arrival});
        c.write(QStringLiteral("INSERT INTO %1.Pesos (Peso, Fecha, Numero) VALUES (?, ?, ?)").arg(lot),
                {batch.weight, arrival, n});
    }
    const int head = c.value(QStringLiteral("SELECT count(*) FROM %1.Animales").arg(lot)).toInt();
    c.write(QStringLiteral("UPDATE main.Lotesb SET FechaInicia = ?, NumeroCerdos = ? WHERE rowid = ?"),
            {arrival, head, lotRow});
    c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = ?, pesolote = num(pesolote) + ?, "
                           "costoxcerdo = (SELECT avg(num(PrecioAnimal)) FROM %1.Animales)")
                .arg(lot),
            {head, batch.count * batch.weight});
    return BatchOutcome::Added;
}

BatchOutcome addBatch(const QString& dataDir, const QString& lotFile, const QString& lotCode, const Batch& batch)
{
    if (!files::exists(lotFile))
        return BatchOutcome::LotMissing;
    posting::Posting p(dataDir, lots::indexFile(dataDir),
                       QStringLiteral("la entrada de %1 animales al lote %2").arg(batch.count).arg(lotCode.trimmed()));
    const BatchOutcome outcome = addBatch(p, lotFile, lotCode, batch);
    if (outcome == BatchOutcome::Added)
        p.commit();
    return outcome;
}

}  // namespace animales

/*
 * Reads and writes the card in a lot's own file, the Configuracion table, and holds the number
 * rules for its fields. Field names are matched against the lot template by cardField before they
 * enter any SQL. saveEditedCard ties the pieces together: it checks the date and the index row,
 * attaches the lot's file to the index connection, and runs writeCard and the start date update in
 * one transaction. acceptsNumber applies a rule to typed text, and animalLines lists the lot's
 * animals separately.
 */
#include "lotcard.h"

#include "database.h"
#include "failure.h"
#include "dates.h"
#include "lot.h"
#include "numbers.h"
#include "paths.h"
#include "schema.h"

#include <cmath>

namespace lots {
namespace {

// The card field of the template with this name (any letter case), or empty.
QString cardField(const QString& name)
{
    const schema::Table* t = schema::lotTemplate().table(QStringLiteral("Configuracion"));
    if (t) {
        // Returns the template's own spelling, so the quoted column name never comes from the
        // caller's text.
        for (const schema::Field& f : t->fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f.name;
    }
    return {};
}

}  // namespace

void writeCard(db::Connection& c, const QString& schemaName, const CardValues& values)
{
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    // Every name and value is checked in this loop before the single UPDATE runs, so a refusal at
    // the third field leaves the first two unwritten as well.
    for (const auto& [name, value] : values) {
        const QString field = cardField(name);
        if (field.isEmpty())
            throw Failure(QStringLiteral("El campo %1 no pertenece a la ficha del lote.").arg(name));
        // Checks the kind of figure alone; the rule's bound and whole flag are applied by
        // acceptsNumber.
        if (const NumberRule* rule = editorNumberRule(field))
            num::require(num::of(value), rule->kind, rule->message);
        // sets and params grow in step, one placeholder for each value, and must stay in the same
        // order.
        sets << db::quote(field) + QStringLiteral(" = ?");
        // An empty box is stored as empty text, not as no value.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            params << QVariant(QStringLiteral(""));
        else
            params << value;
    }
    const int changed = c.write(QStringLiteral("UPDATE %1.\"Configuracion\" SET %2")
                                    .arg(db::quote(schemaName), sets.join(QStringLiteral(", "))),
                                params);
    // The UPDATE has no WHERE because the card is the table's one row; zero changed rows therefore
    // means there is no card.
    if (changed == 0)
        throw Failure(QStringLiteral("El archivo del lote no tiene su ficha (tabla Configuracion vacía)."));
}

// fields must name at least one field, as they form the whole column list. Results keep the
// caller's spelling and order, so entry i belongs to fields[i].
CardValues readCard(const QString& lotFile, const QStringList& fields)
{
    QStringList cols;
    for (const QString& name : fields) {
        const QString field = cardField(name);
        if (field.isEmpty())
            throw Failure(QStringLiteral("El campo %1 no pertenece a la ficha del lote.").arg(name));
        cols << db::quote(field);
    }
    db::Connection c(lotFile);
    const auto row = c.firstRow(
        QStringLiteral("SELECT %1 FROM \"Configuracion\" ORDER BY rowid LIMIT 1").arg(cols.join(QStringLiteral(", "))));
    if (!row)
        throw Failure(QStringLiteral("El archivo del lote no tiene su ficha (tabla Configuracion vacía)."));
    CardValues out;
    for (int i = 0; i < fields.size(); ++i)
        out.append({fields[i], row->value(i)});
    return out;
}

QVariant numberValue(const QString& text)
{
    const double v = num::leading(text);
    // The limit keeps the cast well within qlonglong and in the range where a double holds whole
    // numbers exactly. 12 is stored as an integer, 12.5 as a real.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return QVariant(static_cast<qlonglong>(v));
    return QVariant(v);
}

const QList<NumberRule>& editorNumberRules()
{
    // The list is static, so the pointers editorNumberRule returns into it stay valid until the
    // program ends.
    static const QList<NumberRule> rules{
        {QStringLiteral("Text3"), QStringLiteral("costoxcerdo"), -1, QStringLiteral("Costo de animal incorrecto"),
         false, num::Kind::Money},
        {QStringLiteral("Text4"), QStringLiteral("pesolote"), -1, QStringLiteral("Peso de animal incorrecto"), false,
         num::Kind::Kilos},
        {QStringLiteral("Text6"), QStringLiteral("flete"), -1, QStringLiteral("Flete incorrecto"), false,
         num::Kind::Money},
        {QStringLiteral("Text7"), QStringLiteral("ManoO"), -1, QStringLiteral("Mano de obra incorrecta"), false,
         num::Kind::Money},
        // The lot's space, its pen's temperature and its drinkers: sizes no
        // larger than the largest quantity.
        {QStringLiteral("Text9"), QStringLiteral("Espacio"), -1, QStringLiteral("Espacio del lote incorrecto"), false,
         num::Kind::Kilos},
        {QStringLiteral("Text10"), QStringLiteral("Temp"), -100, QStringLiteral("Temperatura cochiquera incorrecta"),
         false, num::Kind::Kilos},
        {QStringLiteral("Text11"), QStringLiteral("chups"), -100, QStringLiteral("Chupos en cochiquera incorrecto"),
         true, num::Kind::Kilos},
    };
    return rules;
}

const NumberRule* editorNumberRule(const QString& field)
{
    for (const NumberRule& r : editorNumberRules())
        if (r.field.compare(field, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

bool acceptsNumber(const QString& text, double bound, bool whole, num::Kind kind)
{
    // The bound itself is refused: with -1, a 0 passes and -1 does not. The format is tested
    // first, so num::leading is not left to judge a text with trailing characters.
    return (whole ? num::isWhole(text) : num::isNumber(text)) && num::leading(text) > bound &&
           num::fits(num::leading(text), kind);
}

bool acceptsNumber(const QString& text, const NumberRule& rule)
{
    return acceptsNumber(text, rule.bound, rule.whole, rule.kind);
}

bool saveEditedCard(const QString& dataDir, const QString& lotFile, const QString& code, const QString& start,
                    const CardValues& card)
{
    const QDate startDate = dates::parse(start);
    if (!startDate.isValid())
        throw Failure(QStringLiteral("La fecha de iniciación del lote (%1) no es una fecha; no se guardó nada.")
                          .arg(start));
    // The lot's index row is looked up before anything is written: a lot
    // missing from the index gets nothing, its card included.
    if (!findLot(dataDir, code))
        return false;
    db::Connection farm(indexFile(dataDir));
    farm.attach(lotFile, QStringLiteral("lote"));
    {
        // Card and index row lie in two files, and the transaction on the shared connection covers
        // both writes.
        db::Transaction tx(farm);
        // The same row again, inside the transaction; gone meanwhile, nothing is stored.
        const auto row = farm.firstRow(
            QStringLiteral("SELECT rowid FROM Lotesb WHERE trim(Codigo) = trim(?) ORDER BY rowid LIMIT 1"),
            {code.trimmed()});
        if (!row)
            return false;
        writeCard(farm, QStringLiteral("lote"), card);
        // Uses the rowid just read, so with duplicate codes only the first row gets the new date,
        // the same one findLot returns.
        farm.write(QStringLiteral("UPDATE Lotesb SET FechaInicia = ? WHERE rowid = ?"),
                   {dates::iso(startDate), row->value(0)});
        tx.commit();
    }
    // Stands after the inner block because SQLite refuses to detach a file while a transaction is
    // open on it.
    farm.detach(QStringLiteral("lote"));
    return true;
}

QStringList animalLines(const QString& lotFile)
{
    db::Connection c(lotFile);
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid"))) {
        const QString numero = r.value(0).toString();
        out << (num::isNumber(numero) ? num::withSign(num::leading(numero)) : QStringLiteral(" ") + numero.trimmed());
    }
    return out;
}

}  // namespace lots

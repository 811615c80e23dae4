/*
 * Reads, checks, writes and deletes partner rows, with the table, the columns and the messages
 * taken from the Book passed in. Editor texts travel as box name to text: checkBox() and
 * checkRow() judge them, storedValue() turns them into column values, and shownText() turns column
 * values back into text. write() and add() run the checks again before they open the file, so a
 * caller that skipped them gets a Failure. remove() works through a posting, because it must look
 * at the documents in a second file before it deletes.
 */
#include "partners.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "numbers.h"
#include "money.h"
#include "posting.h"

#include <cmath>

namespace partners {
namespace {

using K = Kind;

const QString kActual = QStringLiteral("actual.mdb");
const QString kContab = QStringLiteral("contab.mdb");

db::Connection openActual(const QString& dataDir) { return db::Connection(datadir::file(dataDir, kActual)); }

// Answers null for a box the book does not bind, which checkBox() takes as nothing to check. The
// pointer goes into the book's own list and lasts as long as the book.
const FieldBox* boxOf(const Book& b, const QString& box)
{
    for (const FieldBox& f : b.fields)
        if (f.box == box)
            return &f;
    return nullptr;
}

// The boxes of texts that the book binds, in the book's order.
QList<const FieldBox*> boundBoxes(const Book& b, const Texts& texts)
{
    // Texts is a hash without an order of its own, so the walk follows the book's fields: that
    // fixes the column order and which refusal comes first. Names in texts that the book does not
    // bind are passed over silently.
    QList<const FieldBox*> out;
    for (const FieldBox& f : b.fields)
        if (texts.contains(f.box))
            out << &f;
    return out;
}

// Both books share this layout and differ in the field behind Text9. The order counts twice:
// checkRow() reports the first failure in it, and read() pairs columns with boxes by position.
QList<FieldBox> fieldsWith(const QString& accumField, const QString& accumFigure)
{
    return {
        {"Nombre", "Text3"},
        {"Cédula", "Text4"},
        {"Direccion", "Text5"},
        {"fax", "Text6"},
        {"Telefono", "Text7"},
        {"Ultimaventa", "Text8", K::Date},
        {"saldo", "Text1", K::Amount, QStringLiteral("El saldo")},
        {accumField, "Text9", K::Amount, accumFigure},
        {"Comentarios", "Text2"},
    };
}

}  // namespace

const Book& clients()
{
    // A function static, built on the first call and kept to the end, so references and FieldBox
    // pointers into it stay valid.
    static const Book b{QStringLiteral("clientes"),
                        QStringLiteral("ctasxcobrar"),
                        QStringLiteral("cliente"),
                        false,
                        QStringLiteral("Entre el nombre del cliente"),
                        QStringLiteral("Lo siento, este cliente tiene cuentas pendientes por pagar"),
                        QStringLiteral("LISTA DE CLIENTES"),
                        QStringLiteral("No hay clientes registrados"),
                        fieldsWith(QStringLiteral("Acumventas"), QStringLiteral("El acumulado de ventas"))};
    return b;
}

const Book& suppliers()
{
    static const Book b{QStringLiteral("proveedores"),
                        QStringLiteral("ctasxpagar"),
                        QStringLiteral("proveedor"),
                        true,
                        QStringLiteral("Entre el nombre del proveedor"),
                        QStringLiteral("Lo siento, este proveedor tiene cuentas pendientes por pagar"),
                        QStringLiteral("LISTA DE PROVEEDORES"),
                        QStringLiteral("No hay proveedores registrados"),
                        fieldsWith(QStringLiteral("Acumcompras"), QStringLiteral("El acumulado de compras"))};
    return b;
}

// The field name must match exactly, case included. A field the book does not bind gives the
// trimmed partner name alone.
QString figureOf(const Book& b, const QString& field, const QString& partner)
{
    for (const FieldBox& f : b.fields)
        if (f.field == field)
            return f.figure + QStringLiteral(" de ") + partner.trimmed();
    return partner.trimmed();
}

QStringList names(const QString& dataDir, const Book& b)
{
    db::Connection c = openActual(dataDir);
    QStringList out;
    // A row without a name still adds an empty entry, so the list keeps one entry per row.
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Nombre FROM %1 ORDER BY rowid").arg(db::quote(b.table))))
        out << shownText(K::Text, r.value(0));
    return out;
}

std::optional<qint64> find(const QString& dataDir, const Book& b, const QString& name)
{
    db::Connection c = openActual(dataDir);
    const auto row = db::firstTrimmedMatch(c, b.table, QStringLiteral("Nombre"), name);
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("rid")).toLongLong();
}

Texts read(const QString& dataDir, const Book& b, qint64 rowid)
{
    // The columns are selected in the order of b.fields, so column i of the row belongs to
    // b.fields[i] below. Changing one loop without the other would put values in the wrong boxes.
    QStringList fields;
    for (const FieldBox& f : b.fields)
        fields << db::quote(f.field);
    db::Connection c = openActual(dataDir);
    const auto row = c.firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                    .arg(fields.join(QStringLiteral(", ")), db::quote(b.table)),
                                {rowid});
    Texts t;
    // A missing row gives an empty hash, while a row of empty fields gives every box with an empty
    // text; callers can tell the two apart.
    if (!row)
        return t;
    for (int i = 0; i < b.fields.size(); ++i)
        t.insert(b.fields[i].box, shownText(b.fields[i].kind, row->value(i)));
    return t;
}

std::optional<Refusal> checkBox(const Book& b, const QString& box, const QString& text,
                                const std::optional<QString>& stored)
{
    const FieldBox* f = boxOf(b, box);
    if (!f)
        return std::nullopt;
    switch (f->kind) {
    case K::Text:
        return std::nullopt;
    case K::Date:
        if (text.isEmpty() || dates::isDate(text))
            return std::nullopt;
        return Refusal{QStringLiteral("Fecha Invalida"), box, std::nullopt};
    case K::Amount:
        // An empty amount passes only where the book allows it, and storedValue() then keeps it as
        // null rather than as 0.
        if (num::parsedFigure(text, num::Kind::Money) || (text.isEmpty() && b.emptyAmountPasses))
            return std::nullopt;
        // The client's boxes of a stored row show the stored amount back. On
        // a new row an empty box starts from 0, as an empty amount reads 0;
        // a typed text stays, as in the supplier's boxes, so that the row is
        // refused again rather than stored with a figure nobody typed.
        if (b.emptyAmountPasses)
            return Refusal{QStringLiteral("Valor Invalido"), box, std::nullopt};
        if (!stored && text.isEmpty())
            return Refusal{QStringLiteral("Valor Invalido"), box, QStringLiteral("0")};
        // On a new row stored is empty here, so there is no replacement and the typed text stays.
        // On a stored row showing 150, a typed "abc" gives way to "150".
        return Refusal{QStringLiteral("Valor Invalido"), box, stored};
    }
    return std::nullopt;
}

std::optional<Refusal> checkRow(const Book& b, const Texts& texts, const std::optional<Texts>& stored)
{
    // Only the boxes present in texts are judged: an edit that leaves the name box out is not
    // refused for a missing name.
    for (const FieldBox* f : boundBoxes(b, texts)) {
        const QString text = texts.value(f->box);
        if (f->field == QLatin1String("Nombre")) {
            if (text.trimmed().isEmpty())
                return Refusal{b.nameMissing, f->box, std::nullopt};
            continue;
        }
        // Once stored is given, a box missing from it counts as an empty stored text, not as a new
        // row.
        if (auto r = checkBox(b, f->box, text,
                              stored ? std::optional<QString>(stored->value(f->box)) : std::nullopt))
            return r;
    }
    return std::nullopt;
}

Texts takeBack(const Book& b, const Texts& typed, const Texts& stored)
{
    Texts out = typed;
    // Each box is checked as a row of its own, so one refusal does not hide the next. With a blank
    // name and a bad date typed, both go back to their stored texts and the other boxes keep what
    // was typed.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        if (checkRow(b, {{it.key(), it.value()}}))
            out[it.key()] = stored.value(it.key());
    return out;
}

// Text that does not read as its kind is kept as it stands instead of being dropped; write() and
// add() call requireRow() first, which stops such text before it gets here. An empty date or
// amount becomes an invalid QVariant, which stands for null.
QVariant storedValue(Kind kind, const QString& text)
{
    switch (kind) {
    case K::Text:
        return text;
    case K::Date: {
        const QDate d = dates::parse(text);
        if (d.isValid())
            return dates::iso(d);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case K::Amount:
        if (const auto v = num::parsedFigure(text, num::Kind::Money))
            return num::money(*v);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return text;
}

QString shownText(Kind kind, const QVariant& v)
{
    // Tested before the kind, so that a null reads as an empty box and not as a converted 0 or
    // date.
    if (!v.isValid() || v.isNull())
        return {};
    if (kind == K::Date)
        return dates::showText(v);
    return num::shown(v);
}

namespace {

// What the boxes' checks refuse is never written, whatever brought it here.
void requireRow(const Book& b, const Texts& texts)
{
    // Called without stored texts, since only the message is used here and not the replacement.
    if (const auto r = checkRow(b, texts))
        throw Failure(r->message);
}

}  // namespace

void write(const QString& dataDir, const Book& b, qint64 rowid, const Texts& texts)
{
    requireRow(b, texts);
    const auto boxes = boundBoxes(b, texts);
    // Without this an UPDATE with an empty SET list would reach the database, which is not valid
    // SQL.
    if (boxes.isEmpty())
        return;
    QStringList sets;
    QVariantList values;
    for (const FieldBox* f : boxes) {
        sets << db::quote(f->field) + QStringLiteral(" = ?");
        values << storedValue(f->kind, texts.value(f->box));
    }
    // The rowid goes last because its mark follows those of the SET list: with a name and a
    // balance given, the values are name, balance, rowid.
    values << rowid;
    db::Connection c = openActual(dataDir);
    c.write(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db::quote(b.table), sets.join(QStringLiteral(", "))),
            values);
}

qint64 add(const QString& dataDir, const Book& b, const Texts& texts)
{
    requireRow(b, texts);
    QStringList fields;
    QStringList marks;
    QVariantList values;
    for (const FieldBox* f : boundBoxes(b, texts)) {
        fields << db::quote(f->field);
        marks << QStringLiteral("?");
        values << storedValue(f->kind, texts.value(f->box));
    }
    db::Connection c = openActual(dataDir);
    db::Transaction tx(c);
    // SQLite takes no empty column list, so a row without any bound box needs the DEFAULT VALUES
    // form.
    if (fields.isEmpty())
        c.write(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quote(b.table)));
    else
        c.write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::quote(b.table), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
    // last_insert_rowid() belongs to the connection, so it must be asked on c, before anything
    // else is inserted through it.
    const qint64 rid = c.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    tx.commit();
    return rid;
}

namespace {

// schema is "main" when the documents' file is opened by itself, and the attached name when
// remove() reaches it from the partners' file. The test is for a balance other than 0, so a
// negative one blocks as well: -5 counts as pending, 0 does not.
QString pendingQuery(const Book& b, const QString& schema)
{
    return QStringLiteral("SELECT 1 FROM %1.%2 WHERE trim(%3) = trim(?) AND num(saldo) <> 0 LIMIT 1")
        .arg(schema, db::quote(b.documents), db::quote(b.documentName));
}

}  // namespace

bool hasPending(const QString& dataDir, const Book& b, const QString& name)
{
    db::Connection c(datadir::file(dataDir, kContab));
    // The query selects a plain 1, so a valid value means that a document matched, whatever its
    // balance.
    return c.value(pendingQuery(b, QStringLiteral("main")), {name}).isValid();
}

bool remove(const QString& dataDir, const Book& b, qint64 rowid)
{
    posting::Posting p(dataDir, datadir::file(dataDir, kActual));
    const QVariant name =
        p.db().value(QStringLiteral("SELECT Nombre FROM %1 WHERE rowid = ?").arg(db::quote(b.table)), {rowid});
    // No row has this rowid any more. Nothing has been written, so the posting is left without a
    // commit.
    if (!name.isValid())
        return true;
    p.describe(QStringLiteral("la eliminación de %1 de la lista de %2").arg(name.toString().trimmed(), b.table));
    const QString contab = p.attach(datadir::file(dataDir, kContab));
    // Asked through the posting's own connection, so that the answer and the DELETE below belong
    // to the same transaction. A pending balance leaves before any write.
    if (p.db().value(pendingQuery(b, contab), {name}).isValid())
        return false;
    p.db().write(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::quote(b.table)), {rowid});
    p.commit();
    return true;
}

}  // namespace partners

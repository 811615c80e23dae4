/*
 * Reads and writes the sale prices as box texts and lays them out as a printable list. Position
 * ties everything together: entry i of the bands, of the labels and of the texts passed in or out
 * stands for the same weight band. Reading and storing both work on the row with the lowest rowid
 * and create it when the table is empty.
 */
#include "prices.h"

#include "calc.h"
#include "catalog.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"

namespace supplies {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPriceFormat = QStringLiteral("$#,##.00;$#,##:##");

QString rule() { return QString(53, u'_'); }

}  // namespace

// The order must match priceLabels(): index 0 is "1a5" here and "1 - 5" there. A band added to one
// list needs its label at the same place in the other.
const QStringList& priceBands()
{
    static const QStringList bands{"1a5",   "6a10",  "10a12", "12a14", "14a16", "16a18", "18a20",
                                   "20a22", "22a24", "24a26", "26a28", "28a30", "30a32", "32a34",
                                   "34a36", "36a38", "38a40", "40a45", "45a50", "50a"};
    return bands;
}

const QStringList& priceLabels()
{
    static const QStringList labels{"1 - 5",   "6 -10",   "10 -12",  "12 - 14",  "14 - 16",  "16 -18",   "18 - 20",
                                    "20 - 22", "22 - 24", "24 - 26 ", "26 - 28", "28 - 30",  "30 - 32",  "32 - 34",
                                    "34 - 36", "36 - 38", "38 - 40 ", "40 - 45", "45 - 50 ", "Mas de 50"};
    return labels;
}

QStringList readPrices(const QString& dataDir)
{
    db::Connection c(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    QStringList quoted;
    // The names are quoted because they begin with a digit and would not parse as bare SQL column
    // names.
    for (const QString& b : priceBands())
        quoted << db::quote(b);
    const QString select = QStringLiteral("SELECT %1 FROM precios ORDER BY rowid LIMIT 1").arg(quoted.join(u','));
    auto row = c.firstRow(select);
    if (!row) {
        c.write(QStringLiteral("INSERT INTO precios DEFAULT VALUES"));
        row = c.firstRow(select);
    }
    QStringList texts;
    for (int i = 0; i < priceBands().size(); ++i)
        texts << (row ? shownText(Kind::Number, row->value(i)) : QString());
    return texts;
}

void storePrices(const QString& dataDir, const QStringList& texts)
{
    db::Connection c(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    // The insert of a missing row and the update share one transaction, and the commit comes last,
    // after both have gone through.
    db::Transaction tx(c);
    QVariant rid = c.value(QStringLiteral("SELECT rowid FROM precios ORDER BY rowid LIMIT 1"));
    if (!rid.isValid() || rid.isNull()) {
        c.write(QStringLiteral("INSERT INTO precios DEFAULT VALUES"));
        // SQLite keeps this value for each connection, so it must be asked of the one that did the
        // insert.
        rid = c.value(QStringLiteral("SELECT last_insert_rowid()"));
    }
    QStringList sets;
    QVariantList values;
    // Each band adds one placeholder and one value in step. The rowid goes in after the twenty
    // prices and so fills the last placeholder, the one in the WHERE clause. A list of texts that
    // is too short counts as empty texts for the rest.
    for (int i = 0; i < priceBands().size(); ++i) {
        sets << db::quote(priceBands()[i]) + QStringLiteral(" = ?");
        values << storedValue(Kind::Number, texts.value(i));
    }
    values << rid;
    c.write(QStringLiteral("UPDATE precios SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), values);
    tx.commit();
}

QString priceListText(const QString& header, const QDate& today, const QStringList& texts)
{
    // No line end is added after the header, so it has to bring its own for the rule to start on a
    // new line.
    QString t = header;
    t += rule() + kCrLf;
    t += kCrLf;
    t += QString(20, u' ') + QStringLiteral("LISTA DE PRECIOS") + kCrLf;
    t += QString(25, u' ') + dates::show(today) + kCrLf;
    t += rule() + kCrLf;
    t += kCrLf;
    t += QStringLiteral("             KILOS             PRECIO POR") + kCrLf;
    t += QStringLiteral("                                   KILO") + kCrLf;
    t += rule() + kCrLf;
    for (int i = 0; i < priceBands().size(); ++i) {
        // The parts are 13 blanks, 12 for the label and 16 for the price, 41 together; changing
        // one means moving the heading lines above as well.
        t += Calc::Linea()
                 .literal(QString(13, u' '))
                 .texto(priceLabels()[i], 12)
                 .cifra(fmt::formatText(texts.value(i), kPriceFormat), 16)
                 .text()
             + kCrLf;
    }
    t += rule() + kCrLf;
    return t;
}

}  // namespace supplies

#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The client and supplier files of "actual.mdb": one row a partner, known by
// its name alone. The functions take the data directory and open the files
// for the call; every failure throws Failure.
namespace partners {

// How a box's text is kept in its field.
enum class Kind {
    Text,    // as typed
    Date,    // ISO; an empty box stores nothing
    Amount,  // the number the box reads as, to four decimals; empty stores nothing
};

struct FieldBox {
    QString field;
    QString box;  // the control's name in the editor
    Kind kind = Kind::Text;
    QString figure = {};  // an amount as messages name it: "El saldo"
};

// One partner file and the documents that keep a partner from being deleted.
struct Book {
    QString table;          // "clientes"
    QString documents;      // "ctasxcobrar" of "contab.mdb"
    QString documentName;   // the documents' field naming the partner
    bool emptyAmountPasses; // an empty amount box is accepted (and stores nothing)
    QString nameMissing;    // the message for a row without a name
    QString pending;        // the message for a partner with an open balance
    QString listTitle;      // the title of the printed list
    QString listEmpty;      // the message for a list of no row
    QList<FieldBox> fields; // in the editor's tab order, the name first
};

const Book& clients();    // clientes, blocked by ctasxcobrar
const Book& suppliers();  // proveedores, blocked by ctasxpagar

// Box texts of one row, by box name.
using Texts = QHash<QString, QString>;

// A partner's amount as messages name it, the partner's name trimmed:
// "El saldo de Ana", "El acumulado de ventas de Ana" (field "Acumventas").
QString figureOf(const Book& b, const QString& field, const QString& partner);

// Every row's Nombre as text (empty for none), in table order.
QStringList names(const QString& dataDir, const Book& b);

// The rowid of the first row whose trimmed Nombre is the trimmed name.
std::optional<qint64> find(const QString& dataDir, const Book& b, const QString& name);

// A row as the boxes show it: a date dd/MM/yyyy, a number as its text;
// a stored value that is neither is shown as it stands. Empty for no row.
Texts read(const QString& dataDir, const Book& b, qint64 rowid);

// A box that refuses its text: the message, and what the box is set to
// (nothing when it keeps the text as typed).
struct Refusal {
    QString message;
    QString box;
    std::optional<QString> replacement;
    bool operator==(const Refusal&) const = default;
};

// The check of one box as it loses the focus. The name box is not checked
// here. A client's amount box that refuses its text shows the stored text
// back (stored, for a stored row); on a row not stored yet, and in a
// supplier's, it keeps the text, so that what it holds is never a figure
// the user did not type.
std::optional<Refusal> checkBox(const Book& b, const QString& box, const QString& text,
                                const std::optional<QString>& stored = std::nullopt);

// The checks before a row is written, on the boxes given (those that
// changed), in tab order; the first that fails answers. A row is refused
// without a name (blanks alone are none). stored: the stored row's texts, as
// checkBox() takes them.
std::optional<Refusal> checkRow(const Book& b, const Texts& texts, const std::optional<Texts>& stored = std::nullopt);

// The typed texts with every box that checkRow would refuse set back to
// the stored text: what is written when the row cannot be refused any more.
Texts takeBack(const Book& b, const Texts& typed, const Texts& stored);

// A box's text as its field keeps it, and a stored value as the box shows it.
QVariant storedValue(Kind kind, const QString& text);
QString shownText(Kind kind, const QVariant& stored);

// Writes the boxes given (no others) to a row, as their fields keep them.
// Boxes that checkRow refuses (no stored row to show back) are refused by a
// Failure with its message, nothing written; so in add.
void write(const QString& dataDir, const Book& b, qint64 rowid, const Texts& texts);
// Adds a row with the boxes given; answers its rowid.
qint64 add(const QString& dataDir, const Book& b, const Texts& texts);

// True when a document of the partner's trimmed name shows a balance other
// than 0 (an empty balance reads 0).
bool hasPending(const QString& dataDir, const Book& b, const QString& name);

// Deletes a row unless its partner has a pending balance, in one transaction
// over both files. Answers whether the row was deleted (a row already gone
// counts as deleted).
bool remove(const QString& dataDir, const Book& b, qint64 rowid);

}  // namespace partners

#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "numbers.h"

// The catalogues of feeds, drugs and procedures, tools and employees: one
// table each, edited one row at a time through boxes that show a field each.
// The functions take the data directory and open the file for the call.
namespace supplies {

// How a box's text is kept in its field.
enum class Kind {
    Text,    // as typed
    Number,  // a number as a number, an empty box as empty, other text as typed
    Date,    // a date stored ISO, shown dd/MM/yyyy; other text as typed
    Check,   // a check box: "1" or "0"
};

struct FieldBox {
    QString field;
    QString box;  // the control's name in its window
    Kind kind = Kind::Text;
    // A field that holds a figure: its kind, and the message that refuses a
    // text that is no such figure. Such a field is empty (or blank) or a figure.
    std::optional<num::Kind> figure = std::nullopt;
    QString refusal = {};
};

struct Catalogue {
    QString file;
    QString table;
    QString counter;          // the field of Ultimo that gives new codes
    QList<FieldBox> fields;   // the code first
    QString nameField = QStringLiteral("Nombre");  // what the list shows and finds rows by
    // The message that refuses a row without a name (an empty name field);
    // empty for a catalogue whose rows may have none.
    QString nameRefusal = {};
};

const Catalogue& feeds();      // Alimentos of "alimentos.mdb"
const Catalogue& drugs();      // Drogas of "droga.mdb"
const Catalogue& tools();      // Herramientas of "Inventario.mdb"
const Catalogue& employees();  // Empleados of "actual.mdb"

// Box texts of one row, by field name.
using Texts = QHash<QString, QString>;

// The next code of a catalogue: the counter field of the one Ultimo row read
// as a number (empty reads 0) plus one, written back at once, before the new
// row exists. Codes are never searched in the catalogue: the counter alone
// keeps them apart, and a code once given is never given again.
long long nextCode(const QString& dataDir, const QString& counter);

// Every row's name field as stored (empty for none), in table order.
QStringList names(const QString& dataDir, const Catalogue& c);

// The rowid of the first row whose name field equals name: exactly, or with
// blanks around both removed.
enum class Match { Exact, Trimmed };
std::optional<qint64> findByName(const QString& dataDir, const Catalogue& c, const QString& name, Match match);

// A row's fields as the boxes show them.
Texts readRow(const QString& dataDir, const Catalogue& c, qint64 rowid);
// Writes the given fields of a row (those in texts, no others). A figure
// field's text that is neither empty nor a figure its kind can have is
// refused with its message (a Failure), and nothing is written; so is an
// empty name in a catalogue whose rows must have one (its nameRefusal).
void updateRow(const QString& dataDir, const Catalogue& c, qint64 rowid, const Texts& texts);
// Adds a row with the given fields; answers its rowid. Figures and the name
// as updateRow(); a row that must have a name and is given none is refused.
qint64 insertRow(const QString& dataDir, const Catalogue& c, const Texts& texts);
void deleteRow(const QString& dataDir, const Catalogue& c, qint64 rowid);

// A box's text as its field keeps it, and back.
QVariant storedValue(Kind kind, const QString& text);
QString shownText(Kind kind, const QVariant& stored);

// A check of a row that refused it: the message and the box to correct.
struct Refusal {
    QString message;
    QString box;
    bool operator==(const Refusal&) const = default;
};

// The check of a row's figure fields, in field order: the first whose text
// is neither empty (or blank) nor a figure of its kind. Only the fields in t are
// checked.
std::optional<Refusal> checkFigures(const Catalogue& c, const Texts& t);

// The checks of an entry, in order; the first that fails answers. Empty
// means no characters at all: a text of blanks passes. Only the fields in t
// are checked, so that the edits of a stored row can be checked alone.
std::optional<Refusal> checkDrug(const Texts& t);
std::optional<Refusal> checkTool(const Texts& t);
std::optional<Refusal> checkEmployee(const Texts& t);

}  // namespace supplies

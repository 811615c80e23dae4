#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "numbers.h"

namespace db {
class Connection;
}

// The card of a lot (the one row of Configuracion in the lot's own file) and
// the editor's rules for its number fields.
namespace lots {

// Card fields and the values to store, in the order they are written.
using CardValues = QList<QPair<QString, QVariant>>;

// Writes the fields into the card of the file reached as `schemaName` on the
// connection ("main" or an attached alias). Field names must be card fields of
// the lot template; anything else is refused. A value of a field with an
// editor's rule that is no figure of the rule's kind is refused with the
// rule's message, and nothing is written. Throws Failure.
void writeCard(db::Connection& c, const QString& schemaName, const CardValues& values);

// The named card fields of a lot's file, as stored (invalid for a null).
CardValues readCard(const QString& lotFile, const QStringList& fields);

// The number a number box holds, as the database should keep it: whole
// numbers as integers, others as reals.
QVariant numberValue(const QString& text);

// A number field of the lot editor: its box, its card field, the bound its
// value must exceed, the message when it does not, whether the field holds a
// whole number (then of at most nine digits), and the kind of figure it is,
// whose largest it must not pass.
struct NumberRule {
    QString box;
    QString field;
    double bound;
    QString message;
    bool whole = false;
    num::Kind kind = num::Kind::Plain;
};
// The seven rules, in the order the editor checks them.
const QList<NumberRule>& editorNumberRules();
// The rule for a card field (any letter case); nullptr when it has none.
const NumberRule* editorNumberRule(const QString& field);
// The whole text is a number strictly greater than the bound (and whole when
// asked) that a figure of the kind can be.
bool acceptsNumber(const QString& text, double bound, bool whole = false, num::Kind kind = num::Kind::Plain);
bool acceptsNumber(const QString& text, const NumberRule& rule);

// The lot editor's save: stores the card and sets the start date of the
// lot's index row (found by its code, blanks aside) to `start`, in one
// transaction. Returns false, having written nothing, when the index has no
// row with that code. A start that is not a date is refused before anything
// is written. Throws Failure.
bool saveEditedCard(const QString& dataDir, const QString& lotFile, const QString& code, const QString& start,
                    const CardValues& card);

// One line per animal of the lot, in table order: the number with a sign
// position (" 12"); a number that does not read as one is shown as stored.
QStringList animalLines(const QString& lotFile);

}  // namespace lots

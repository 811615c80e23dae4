#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// Codes (an animal's number, a drug row's code) compared by their value:
// the key of a code, and the walk that finds the texts of one key in an
// index.
namespace num {

// A code as compared by its value. When the whole code, the blanks around
// it aside (spaces, tabs, line ends), is a number written as the C reader
// takes it (a sign, digits with one ".", an exponent "e5" of at most nine
// digits), its key is that number's exact figure, of as many digits as it
// has: "07", " 7", "7.0", "7.00" and "0.7e1" give "7", "3.5" gives "3.5",
// and "1234567890123456" and "1234567890123457" are two figures. Else the
// key is the code without the spaces around it (as SQL's trim() leaves it),
// marked "T:" so that no text passes for a figure. SQL's valuekey(x) gives
// the same key.
QString valueKey(const QString& code);
// Plain digits, the spaces around them aside, as valueKey() keys them
// without reading a figure: the digits without their leading zeros (one "0"
// for zeros only), as the range [from, to) of the text; nothing for any
// other text, or for more than kPlainDigits digits. Nearly every animal is
// numbered so: SQL's valuekey() keys a stored text's bytes this way first.
inline constexpr qsizetype kPlainDigits = 33;
template <typename Char>
std::optional<std::pair<qsizetype, qsizetype>> plainDigitsKey(const Char* text, qsizetype size)
{
    qsizetype from = 0;
    qsizetype to = size;
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    if (from == to || to - from > kPlainDigits)
        return std::nullopt;
    for (qsizetype i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    while (from + 1 < to && text[from] == '0')
        ++from;
    return std::pair{from, to};
}
// A stored value's key: a text as above; a whole number by all its digits;
// a real by the shortest text that reads back as the same real ("0.1" for
// 0.1); no value (NULL) as an empty text. SQL's valuekey(x) keys a stored
// value so.
QString valueKey(const QVariant& value);

// The texts whose value key is the key of one code, met in a walk over texts
// in order (an index on a trimmed field, its texts compared by code point):
// the walk starts at start(), and for each text it meets asks next() where
// to go on, and whether that text may have the key (candidate, to be keyed
// and compared). It skips every run of texts that no text of the key can
// begin with, so it meets few texts besides those of the key: those that a
// form of the figure begins with ("7", "70", "700" for 7, as in "70e-1").
class ValueForms {
public:
    explicit ValueForms(const QString& code);
    const QString& key() const { return key_; }
    // Where the walk starts: the least text that may have the key.
    QString start() const;
    struct Step {
        bool candidate = false;  // the text may have the key
        bool done = true;        // no text after it has the key
        QString from;            // else the walk goes on at the first text...
        bool after = false;      // ...after `from` (else at `from` or after it)
    };
    Step next(QStringView text) const;

private:
    // Where a form stands after some of its characters; nothing past its end.
    struct State {
        enum Phase : unsigned char { Lead, Sign, Mantissa, ExpMark, ExpSign, ExpDigits, Trail } phase = Lead;
        bool digits = false;  // the mantissa has a digit
        bool point = false;
        int matched = 0;      // significant digits of the figure met
    };
    std::optional<State> step(const State& s, QChar c) const;

    QString key_;
    bool figure_ = false;
    bool negative_ = false;
    QString digits_;  // the figure's significant digits; none for 0
    QString text_;    // a text key's text
};

}  // namespace num

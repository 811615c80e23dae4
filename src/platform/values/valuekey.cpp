#include "valuekey.h"

#include "numbers.h"

#include <QList>

#include <charconv>

namespace num {
namespace {

// The blanks the C reader passes over around a number.
bool isCBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isPlainDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An exponent longer than this, its leading zeros aside, makes no number.
constexpr int kMostExponentDigits = 9;
// A figure is written out in plain digits while it needs at most this many
// zeros between its digits and the point: so are plain digits (kPlainDigits).
constexpr qint64 kPlainZeros = kPlainDigits - 1;

// A number as its exact figure: 0.<digits> x 10^point, negative or not;
// digits has no zero first or last, and no digits at all for 0.
struct Figure {
    bool negative = false;
    QString digits;
    qint64 point = 0;
};

// The figure of a whole text (blanks around it already taken off) written
// as the C reader takes a number; nothing when it is no such number.
std::optional<Figure> figureOf(QStringView t)
{
    Figure f;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        f.negative = t[i++] == u'-';
    const qsizetype wholeFrom = i;
    while (i < n && isPlainDigit(t[i]))
        ++i;
    const qsizetype wholeTo = i;
    qsizetype fractionFrom = i;
    qsizetype fractionTo = i;
    if (i < n && t[i] == u'.') {
        fractionFrom = ++i;
        while (i < n && isPlainDigit(t[i]))
            ++i;
        fractionTo = i;
    }
    if (wholeTo == wholeFrom && fractionTo == fractionFrom)
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool down = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            down = t[i++] == u'-';
        const qsizetype from = i;
        while (i < n && t[i] == u'0')
            ++i;
        const qsizetype significant = i;
        for (; i < n && isPlainDigit(t[i]); ++i) {
            if (i - significant == kMostExponentDigits)
                return std::nullopt;
            exponent = exponent * 10 + (t[i].unicode() - '0');
        }
        if (i == from)
            return std::nullopt;
        if (down)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    // The significant digits run from the first digit that is not 0 to the
    // last, the point aside.
    const QStringView whole = t.sliced(wholeFrom, wholeTo - wholeFrom);
    const QStringView fraction = t.sliced(fractionFrom, fractionTo - fractionFrom);
    qsizetype first = 0;
    while (first < whole.size() && whole[first] == u'0')
        ++first;
    if (first < whole.size()) {
        f.point = whole.size() - first;
        f.digits = whole.sliced(first).toString() + fraction.toString();
    } else {
        qsizetype zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == u'0')
            ++zeros;
        f.point = -zeros;
        f.digits = fraction.sliced(zeros).toString();
    }
    qsizetype last = f.digits.size();
    while (last > 0 && f.digits.at(last - 1) == u'0')
        --last;
    f.digits.truncate(last);
    if (f.digits.isEmpty())
        return Figure{};  // 0, whatever its sign and exponent
    f.point += exponent;
    return f;
}

// A figure's key: plain digits, with a point where it has one ("70",
// "2.5", "0.007"), or past kPlainZeros zeros its digits and exponent
// ("1.5e40"); one text for each figure.
QString keyOf(const Figure& f)
{
    if (f.digits.isEmpty())
        return QStringLiteral("0");
    const QString sign = f.negative ? QStringLiteral("-") : QString();
    const qint64 n = f.digits.size();
    if (f.point >= n && f.point - n <= kPlainZeros)
        return sign + f.digits + QString(f.point - n, u'0');
    if (f.point > 0 && f.point < n)
        return sign + f.digits.left(f.point) + u'.' + f.digits.mid(f.point);
    if (f.point <= 0 && -f.point <= kPlainZeros)
        return sign + QStringLiteral("0.") + QString(-f.point, u'0') + f.digits;
    return sign + f.digits.left(1) + (n > 1 ? u'.' + f.digits.mid(1) : QString()) + u'e' +
           QString::number(f.point - 1);
}

// The text without the blanks around it.
QStringView withoutBlanks(QStringView t)
{
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && isCBlank(t[b]))
        ++b;
    while (e > b && isCBlank(t[e - 1]))
        --e;
    return t.sliced(b, e - b);
}

}  // namespace

QString valueKey(const QString& code)
{
    // Plain digits, as nearly every animal is numbered, are their own figure
    // once their leading zeros are off.
    if (const auto digits = plainDigitsKey(reinterpret_cast<const char16_t*>(code.utf16()), code.size()))
        return digits->first == 0 && digits->second == code.size()
                   ? code
                   : code.sliced(digits->first, digits->second - digits->first);
    const QString t = trimSpaces(code);
    if (const auto f = figureOf(withoutBlanks(t)))
        return keyOf(*f);
    return QStringLiteral("T:") + t;
}

QString valueKey(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return valueKey(QString());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text that reads back as the same real: "0.1", not the
        // digits of its binary value; every digit of a whole real.
        char buffer[64];
        const auto r = value.typeId() == QMetaType::Float
                           ? std::to_chars(buffer, buffer + sizeof buffer, value.toFloat())
                           : std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
        return valueKey(QString::fromLatin1(buffer, r.ptr - buffer));
    }
    default:
        return valueKey(value.toString());  // a whole number with every digit
    }
}

ValueForms::ValueForms(const QString& code) : key_(valueKey(code))
{
    const QString t = trimSpaces(code);
    if (const auto f = figureOf(withoutBlanks(t))) {
        figure_ = true;
        negative_ = f->negative;
        digits_ = f->digits;
    } else {
        text_ = t;
    }
}

QString ValueForms::start() const
{
    // An empty text, never a null one: SQL takes a null text for NULL.
    return figure_ || text_.isEmpty() ? QStringLiteral("") : text_;
}

// A form of a figure: blanks, a sign, the mantissa (zeros, the figure's
// significant digits in order, zeros; one point anywhere), an exponent,
// blanks. Where the point stands and what the exponent is are left to the
// key of the text met: a form may begin so, and that is all asked.
std::optional<ValueForms::State> ValueForms::step(const State& s, QChar c) const
{
    State out = s;
    const bool blank = isCBlank(c);
    const bool digit = isPlainDigit(c);
    const int n = int(digits_.size());
    auto mantissaDigit = [&]() -> std::optional<State> {
        out.phase = State::Mantissa;
        out.digits = true;
        if (s.matched < n && c == digits_.at(s.matched))
            ++out.matched;
        else if (c != u'0' || (s.matched > 0 && s.matched < n))
            return std::nullopt;
        return out;
    };
    switch (s.phase) {
    case State::Lead:
        if (blank)
            return out;
        if (c == u'+' || c == u'-') {
            // "-0" is 0, as "+0" is.
            if ((c == u'-') != negative_ && n > 0)
                return std::nullopt;
            out.phase = State::Sign;
            return out;
        }
        if (negative_ && n > 0)
            return std::nullopt;  // a figure below 0 has its sign
        [[fallthrough]];
    case State::Sign:
    case State::Mantissa:
        if (digit)
            return mantissaDigit();
        if (c == u'.' && !s.point) {
            out.phase = State::Mantissa;
            out.point = true;
            return out;
        }
        if (s.phase != State::Mantissa || !s.digits || s.matched < n)
            return std::nullopt;
        if (c == u'e' || c == u'E') {
            out.phase = State::ExpMark;
            return out;
        }
        if (blank) {
            out.phase = State::Trail;
            return out;
        }
        return std::nullopt;
    case State::ExpMark:
        if (c == u'+' || c == u'-') {
            out.phase = State::ExpSign;
            return out;
        }
        [[fallthrough]];
    case State::ExpSign:
    case State::ExpDigits:
        if (digit) {
            out.phase = State::ExpDigits;
            return out;
        }
        if (blank && s.phase == State::ExpDigits) {
            out.phase = State::Trail;
            return out;
        }
        return std::nullopt;
    case State::Trail:
        if (blank)
            return out;
        return std::nullopt;
    }
    return std::nullopt;
}

ValueForms::Step ValueForms::next(QStringView text) const
{
    Step out;
    if (!figure_) {
        // A text key's one text: the trimmed code itself.
        out.candidate = text == text_;
        return out;
    }
    // The characters a form is written with, in code point order.
    static constexpr char16_t kCharacters[] = u"\t\n\v\f\r +-.0123456789Ee";
    QList<State> states{State{}};  // states[i]: after the first i characters
    for (const QChar c : text) {
        const auto s = step(states.last(), c);
        if (!s)
            break;
        states << *s;
    }
    if (states.size() == text.size() + 1) {
        out.candidate = true;
        out.done = false;
        out.from = text.toString();
        out.after = true;
        return out;
    }
    // The first character no form can have there: the walk goes on at the
    // least character after it that one can, else after a character before.
    for (qsizetype at = states.size() - 1; at >= 0; --at) {
        for (const char16_t c : kCharacters) {
            if (c == 0 || QChar(c) <= text[at] || !step(states[at], QChar(c)))
                continue;
            out.done = false;
            out.from = text.first(at).toString() + QChar(c);
            return out;
        }
    }
    return out;
}

}  // namespace num

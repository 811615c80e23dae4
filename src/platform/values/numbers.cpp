#include "numbers.h"

#include "failure.h"

#include <charconv>
#include <limits>
#include <cmath>
#include <string>

namespace num {
namespace {

// Reads an ASCII number the way C does, but with "." as the decimal point
// whatever the locale; nothing when it is out of a double's range.
std::optional<double> toDouble(std::string s)
{
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    (void)end;
    return negative ? -v : v;
}

}  // namespace

namespace {

// The characters of a text's leading number, as the C reader takes them;
// empty when the text starts with no number.
std::string leadingText(const QString& text)
{
    // Gather the characters that make up the leading number, skipping blanks
    // (tabs and line feeds count as blanks too).
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        s.push_back(static_cast<char>(text[i].unicode()));
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            s.push_back(static_cast<char>(c.unicode()));
            digits = true;
        } else if (c == u'.' && !point) {
            s.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return {};
    // Optional exponent: only taken when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        int j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            e.push_back(static_cast<char>(text[j].unicode()));
            ++j;
        }
        bool expDigits = false;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            e.push_back(static_cast<char>(text[j].unicode()));
            expDigits = true;
            ++j;
        }
        if (expDigits)
            s += e;
    }
    return s;
}

}  // namespace

double leading(const QString& text)
{
    const std::string s = leadingText(text);
    return s.empty() ? 0.0 : toDouble(s).value_or(0.0);
}

double running(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return of(value);
    const QString t = value.toString().trimmed().toLower();
    const bool negative = t.startsWith(u'-');
    const QString unsignedText = negative || t.startsWith(u'+') ? t.mid(1).trimmed() : t;
    if (unsignedText.startsWith(QLatin1String("inf")))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (unsignedText.startsWith(QLatin1String("nan")))
        return std::numeric_limits<double>::quiet_NaN();
    const std::string s = leadingText(t);
    if (s.empty() || toDouble(s))
        return leading(t);
    // Out of a double's range: too large, unless its exponent makes it too small.
    const size_t e = s.find('e');
    if (e != std::string::npos && s.find('-', e) != std::string::npos)
        return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}


QString shown(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return text(value.toDouble());
    default:
        return value.toString();
    }
}

double of(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return leading(value.toString());
    }
}

bool isNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    bool digits = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        bool exp = false;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            ++i;
            exp = true;
        }
        if (!exp)
            return false;
    }
    if (i != n)
        return false;
    // A text too large for a number (1e309) is not one.
    return toDouble(t.toStdString()).has_value();
}

QString trimSpaces(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return b == 0 && e == text.size() ? text : text.mid(b, e - b);
}

bool isWhole(const QString& text)
{
    if (!isNumber(text))
        return false;
    const double v = leading(text);
    return v == std::trunc(v) && std::fabs(v) <= kMostWhole;
}

QString text(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");  // also turns -0 into 0
    // Fifteen significant digits, as a double is shown; no trailing zeros.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e')) {
        // Plain notation for ordinary magnitudes.
        if (std::fabs(value) >= 1e-5 && std::fabs(value) < 1e15)
            s = QString::number(value, 'f', 15 - static_cast<int>(std::floor(std::log10(std::fabs(value)))) - 1);
        if (s.contains(u'.') && !s.contains(u'e')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    return s;
}

QString withSign(double value)
{
    const QString t = text(value);
    return t.startsWith(u'-') ? t : QStringLiteral(" ") + t;
}

long long whole(const QVariant& value)
{
    return static_cast<long long>(std::trunc(of(value)));
}

}  // namespace num

namespace num {
namespace {

bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The digits of a number with its grouping commas, point and exponent, as
// the C reader takes them (commas dropped); nothing when it is not one.
std::optional<std::string> numberBody(const QString& body)
{
    const int n = static_cast<int>(body.size());
    int i = 0;
    std::string out;
    // Whole part: plain digits, or groups of three after a first group of one to three.
    int groupDigits = 0;
    bool grouped = false;
    int wholeDigits = 0;
    for (; i < n; ++i) {
        const QChar c = body[i];
        if (isAsciiDigit(c)) {
            out.push_back(static_cast<char>(c.unicode()));
            ++groupDigits;
            ++wholeDigits;
        } else if (c == u',') {
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;
    int fractionDigits = 0;
    if (i < n && body[i] == u'.') {
        out.push_back('.');
        for (++i; i < n && isAsciiDigit(body[i]); ++i) {
            out.push_back(static_cast<char>(body[i].unicode()));
            ++fractionDigits;
        }
    }
    if (wholeDigits + fractionDigits == 0)
        return std::nullopt;
    if (i < n && (body[i] == u'e' || body[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < n && (body[i] == u'+' || body[i] == u'-'))
            out.push_back(static_cast<char>(body[i++].unicode()));
        int expDigits = 0;
        for (; i < n && isAsciiDigit(body[i]); ++i, ++expDigits)
            out.push_back(static_cast<char>(body[i].unicode()));
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> parse(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    bool signSeen = false;
    if (t.startsWith(u'(') && t.endsWith(u')') && t.size() >= 2) {
        negative = true;
        signSeen = true;  // no sign inside parentheses
        t = t.mid(1, t.size() - 2).trimmed();
    }
    // One sign in all, before the digits or after them.
    auto takeSign = [&](QChar c) {
        if ((c != u'+' && c != u'-') || signSeen)
            return false;
        signSeen = true;
        negative = c == u'-';
        return true;
    };
    int i = 0;
    const int n = static_cast<int>(t.size());
    bool currency = false;
    // Before the digits: a sign and a "$", in either order, blanks between.
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isBlank(c) || takeSign(c))
            continue;
        if (c != u'$' || currency)
            break;
        currency = true;
    }
    // The number itself runs to the first blank or trailing sign.
    int end = i;
    auto afterExponentMark = [&](int at) { return at > i && (t[at - 1] == u'e' || t[at - 1] == u'E'); };
    while (end < n && !isBlank(t[end]) && !((t[end] == u'+' || t[end] == u'-') && !afterExponentMark(end)))
        ++end;
    const auto body = numberBody(t.mid(i, end - i));
    if (!body)
        return std::nullopt;
    // After it: blanks and, when none came before, a sign.
    for (i = end; i < n; ++i) {
        if (!isBlank(t[i]) && !takeSign(t[i]))
            return std::nullopt;
    }
    const auto v = toDouble(*body);
    if (!v)
        return std::nullopt;
    return negative ? -*v : *v;
}

}  // namespace num

namespace num {

double most(Kind kind)
{
    switch (kind) {
    case Kind::Money:
        return kMostMoney;
    case Kind::Kilos:
        return kMostKilos;
    case Kind::Days:
        return kMostDays;
    case Kind::Plain:
        break;
    }
    return std::numeric_limits<double>::max();
}

bool fits(double value, Kind kind)
{
    return std::isfinite(value) && std::fabs(value) <= most(kind);
}

std::optional<double> figure(const QString& text, Kind kind)
{
    if (!isNumber(text))
        return std::nullopt;
    const double v = leading(text);
    return fits(v, kind) ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> leadingFigure(const QString& text, Kind kind)
{
    const double v = leading(text);
    return fits(v, kind) ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> parsedFigure(const QString& text, Kind kind)
{
    const auto v = parse(text);
    return v && fits(*v, kind) ? v : std::nullopt;
}

double require(double value, Kind kind, const QString& message)
{
    if (!fits(value, kind))
        throw Failure(message);
    return value;
}

double requireSum(double stored, double change, Kind kind, const QString& message)
{
    const double result = stored + change;
    // A change towards 0 that stops at 0 or on the stored figure's side
    // never carries the figure further: it passes, however far past the
    // largest the figure already is and however little it moves it (1e308
    // less 2 is 1e308 again in a double).
    const bool towardsZero = change == 0 || (change < 0) != (stored < 0);
    const bool sameSide = result == 0 || (result < 0) == (stored < 0);
    if (std::isfinite(stored) && std::isfinite(change) && std::isfinite(result) && towardsZero && sameSide &&
        std::fabs(result) <= std::fabs(stored))
        return result;
    return require(result, kind, message);
}

double requireSum(const QVariant& stored, double change, Kind kind, const QString& message)
{
    return requireSum(running(stored), change, kind, message);
}

QString stockPastMost(const QString& item) { return pastMost(QStringLiteral("La existencia de ") + item.trimmed(), Kind::Kilos); }

QString balancePastMost(const QString& partner) { return pastMost(QStringLiteral("El saldo de ") + partner.trimmed(), Kind::Money); }

QString pastMost(const QString& figure, Kind kind)
{
    const QString bound = kind == Kind::Money ? QStringLiteral("más de lo que la moneda admite")
                                              : QStringLiteral("más de lo que una granja puede tener");
    return QStringLiteral("%1 pasaría de %2, %3; no se registró nada.").arg(figure, text(most(kind)), bound);
}

QString storedNotValid(const QString& figure, const QVariant& stored)
{
    return QStringLiteral("%1 guardado (%2) no es un valor válido; no se registró nada.")
        .arg(figure, shown(stored).trimmed());
}

double requireRunning(const QVariant& stored, double change, Kind kind, const QString& figure)
{
    const double read = running(stored);
    if (!std::isfinite(read))
        throw Failure(storedNotValid(figure, stored));
    return requireSum(read, change, kind, pastMost(figure, kind));
}

}  // namespace num

#include "numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace num {
namespace {

// Reads an ASCII number the way C does, but with "." as the decimal point
// whatever the locale; nothing when it is out of a double's range.
std::optional<double> toDouble(std::string s)
{
    bool negative = false;
    // from_chars takes no leading plus, so the sign is removed here and put back on the result.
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

double leading(const QString& text)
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
        // Blanks between digits are passed over, so "12 345.6 kg" gives 12345.6. A second point
        // ends the number: "1.2.3" gives 1.2.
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
    // A sign or a point without digits, such as "-" or ".", counts as 0.
    if (!digits)
        return 0.0;
    // Optional exponent: only taken when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        int j = i + 1;
        // The exponent is built apart and joined only once it has a digit. A "d" marker is
        // rewritten as "e", the one from_chars knows: "1.5D3" gives 1500, while "5 dias" stays 5.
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
    return toDouble(s).value_or(0.0);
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
    // Other types are read through their text, so a string holding no number gives 0.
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
    // Anything left over refuses the text, so "12 kg" and "1 000" fail here although leading reads
    // both.
    if (i != n)
        return false;
    // A text too large for a number (1e309) is not one.
    return toDouble(t.toStdString()).has_value();
}

bool isWhole(const QString& text)
{
    if (!isNumber(text))
        return false;
    const double v = leading(text);
    // The value decides, not the spelling: "12.0" and "1e3" are whole, "2.5" is not.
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
        // Text still in exponent form is left alone, since cutting its final zeros would change
        // the exponent: 1.5e+20 would become 1.5e+2.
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
    // The blank stands where a minus would, so 5 gives " 5" and -5 gives "-5".
    return t.startsWith(u'-') ? t : QStringLiteral(" ") + t;
}

long long whole(const QVariant& value)
{
    // Cuts toward zero without rounding: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long long>(std::trunc(of(value)));
}

}  // namespace num

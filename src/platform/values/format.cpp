#include "format.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fmt {
namespace {

struct Token {
    enum Kind { Literal, IntPlace, Point, DecPlace } kind;
    QString text;  // literal text, or "0"/"#" for a place
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    int intPlaces = 0;
    int minInt = 0;
    int decPlaces = 0;
    int minDec = 0;
};

QStringList splitSections(const QString& pattern)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parseSection(const QString& s)
{
    Section sec;
    bool seenPoint = false;
    int firstZero = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            int j = s.indexOf(u'"', i + 1);
            if (j < 0)
                j = static_cast<int>(s.size());
            sec.tokens.push_back({Token::Literal, s.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == u'\\' && i + 1 < s.size()) {
            sec.tokens.push_back({Token::Literal, QString(s[++i])});
        } else if (c == u'0' || c == u'#') {
            if (seenPoint) {
                sec.tokens.push_back({Token::DecPlace, QString(c)});
                if (c == u'0' && sec.minDec == sec.decPlaces)
                    ++sec.minDec;
                ++sec.decPlaces;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = sec.intPlaces;
                sec.tokens.push_back({Token::IntPlace, QString(c)});
                ++sec.intPlaces;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            sec.tokens.push_back({Token::Point, QStringLiteral(".")});
        } else if (c == u',') {
            if (!seenPoint && sec.intPlaces > 0)
                sec.grouping = true;
        } else {
            sec.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    sec.minInt = firstZero < 0 ? 0 : sec.intPlaces - firstZero;
    return sec;
}

// Rounds half away from zero to 'decimals' places; returns the digits of the
// integer part and of the fraction.
void roundedDigits(double v, int decimals, QString& intPart, QString& fracPart)
{
    const long double scale = std::pow(10.0L, decimals);
    long double scaled = static_cast<long double>(std::fabs(v)) * scale;
    // A small nudge so that 2.675 (stored as 2.67499999...) rounds as written;
    // capped, so that it never reaches the digits of a large amount.
    scaled = std::floor(scaled + 0.5L + std::min(scaled * 1e-12L, 1e-6L));
    QString digits = QString::number(static_cast<double>(scaled), 'f', 0);
    while (digits.size() <= decimals)
        digits.prepend(u'0');
    intPart = digits.left(digits.size() - decimals);
    fracPart = digits.right(decimals);
}

QString render(const Section& sec, double absValue)
{
    QString intPart, frac;
    roundedDigits(absValue, sec.decPlaces, intPart, frac);
    while (frac.size() > sec.minDec && frac.endsWith(u'0'))
        frac.chop(1);
    if (intPart == QLatin1String("0") && sec.minInt == 0)
        intPart.clear();
    while (intPart.size() < sec.minInt)
        intPart.prepend(u'0');
    if (sec.grouping) {
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    }
    // Spread the integer digits over the integer places, from the right; any
    // excess goes to the leftmost place.
    const int m = sec.intPlaces;
    const int len = static_cast<int>(intPart.size());
    std::vector<QString> place(static_cast<size_t>(m));
    if (m > 0) {
        if (len <= m) {
            for (int i = 0; i < len; ++i)
                place[static_cast<size_t>(m - len + i)] = intPart[i];
        } else {
            place[0] = intPart.left(len - m + 1);
            for (int i = 1; i < m; ++i)
                place[static_cast<size_t>(i)] = intPart[len - m + i];
        }
    }
    QString out;
    int ip = 0;
    int dp = 0;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::IntPlace:
            out += place[static_cast<size_t>(ip++)];
            break;
        case Token::Point:
            if (m == 0 && !intPart.isEmpty())
                out += intPart;  // a pattern with no integer places still shows the whole part
            out += u'.';
            break;
        case Token::DecPlace:
            if (dp < frac.size())
                out += frac[dp];
            ++dp;
            break;
        }
    }
    return out;
}

// True when a negative section is the positive one with ":" written where
// the decimal point stands ("$#,##.00;$#,##:##"): a slip for the decimal
// point, not a layout of its own. Digit places "0" and "#" count alike.
bool colonForPoint(const QString& positive, const QString& negative)
{
    if (!negative.contains(u':') || !positive.contains(u'.'))
        return false;
    QString p = positive;
    QString n = negative;
    p.replace(u'#', u'0');
    n.replace(u'#', u'0');
    n.replace(u':', u'.');
    return p == n;
}

}  // namespace

QString format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        value = 0.0;
    const QStringList sections = splitSections(pattern);
    const bool ownNegative = sections.size() >= 2 && !sections[1].isEmpty() && !colonForPoint(sections[0], sections[1]);
    if (value < 0 && ownNegative)
        return render(parseSection(sections[1]), -value);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return render(parseSection(sections[2]), 0.0);
    const Section sec = parseSection(sections[0]);
    QString out = render(sec, std::fabs(value));
    if (value < 0) {
        // No negative section of its own: a minus sign before the positive
        // text, unless the value rounds to zero.
        QString i, f;
        roundedDigits(value, sec.decPlaces, i, f);
        if (i.toLongLong() != 0 || f.toLongLong() != 0)
            out.prepend(u'-');
    }
    return out;
}

QString formatText(const QString& text, const QString& pattern)
{
    if (!num::isNumber(text))
        return text;
    return format(num::leading(text), pattern);
}

}  // namespace fmt

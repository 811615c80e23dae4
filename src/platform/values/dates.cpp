#include "dates.h"

#include "numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace dates {

namespace {

// The years a date of this program may fall in; anything else is a typing slip.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

QDate within(const QDate& d)
{
    return d.isValid() && d.year() >= kFirstYear && d.year() <= kLastYear ? d : QDate();
}

// A date in its stored form, exactly yyyy-MM-dd, read without the patterns:
// most dates read are stored ones, and walks over many rows read one a row.
std::optional<QDate> storedForm(const QString& t)
{
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    int value[3] = {0, 0, 0};
    for (int i = 0, part = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value[part] = value[part] * 10 + (c - u'0');
    }
    return within(QDate(value[0], value[1], value[2]));
}

}  // namespace

QDate parse(const QString& text)
{
    const QString t = text.trimmed();
    if (const std::optional<QDate> d = storedForm(t))
        return *d;
    // The whole text is the date: an ISO date may carry a time of day, nothing else.
    static const QRegularExpression isoRe(QStringLiteral(
        "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[T ][0-9]{1,2}:[0-9]{2}(?::[0-9]{2}(?:\\.[0-9]{1,6})?)?(?:Z|[+-][0-9]{2}:?[0-9]{2})?)?\\z"));
    static const QRegularExpression dmyRe(QStringLiteral("^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{2}|[0-9]{4})\\z"));
    if (auto m = isoRe.match(t); m.hasMatch())
        return within(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    if (auto m = dmyRe.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        return within(QDate(year, m.captured(2).toInt(), m.captured(1).toInt()));
    }
    return {};
}

QDate of(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return parse(value.toString());
}

bool isDate(const QString& text)
{
    return parse(text).isValid();
}

QString show(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString iso(const QDate& date)
{
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return date.toString(Qt::ISODate);
    // Written digit by digit: walks over many rows store or compare one a
    // row, and the general date formatting costs far more.
    QString t(10, u'-');
    QChar* c = t.data();
    const auto put = [&c](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            c[at + i] = QChar(u'0' + value % 10);
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    return t;
}

QString archiveDay(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yy"));
}

QString storeText(const QString& typed)
{
    const QDate d = parse(typed);
    return d.isValid() ? iso(d) : typed;
}

QString showText(const QVariant& stored)
{
    const QDate d = of(stored);
    return d.isValid() ? show(d) : stored.toString();
}

QDate plusDays(const QString& date, const QString& days)
{
    const auto n = num::leadingFigure(days, num::Kind::Days);
    if (!n)
        return {};
    return parse(show(parse(date).addDays(qint64(std::floor(*n)))));
}

}  // namespace dates

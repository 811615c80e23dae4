#include "date_calc.h"

#include "dates.h"
#include "numbers.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace datecalc {
namespace {

constexpr qint64 kDay = 86400;

// A date box's text: a date, optionally followed by a time of day.
std::optional<QDateTime> read(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype blank = t.indexOf(u' ');
    const QDate d = dates::parse(blank < 0 ? t : t.left(blank));
    if (!d.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (blank >= 0) {
        const QString rest = t.mid(blank + 1).trimmed();
        time = QTime::fromString(rest, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(rest, QStringLiteral("H:mm"));
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(d, time, Qt::UTC);
}

QString show(const QDateTime& dt)
{
    const QString day = dates::show(dt.date());
    return dt.time() == QTime(0, 0) ? day : day + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

// A number of days fit for steps 2 and 3.
std::optional<double> days(const QString& text)
{
    if (text.trimmed().isEmpty() || !num::isNumber(text))
        return std::nullopt;
    const double d = num::leading(text);
    if (!(d < 1000000.0) || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A date moved by a number of days; invalid when it goes past what a date can hold.
QDateTime moved(const QDateTime& dt, double days)
{
    const double secs = days * kDay;
    if (std::fabs(secs) > 4e11)  // more than ten thousand years
        return {};
    return dt.addSecs(std::llround(secs));
}

bool holdable(const QDateTime& dt) { return dt.isValid() && dt.date().year() >= 100 && dt.date().year() <= 9999; }

const QString kOutOfRange =
    QStringLiteral("La fecha calculada queda fuera de las fechas posibles (del 01/01/0100 al 31/12/9999).");

}  // namespace

QString calcular(Boxes& b)
{
    QString message;
    // 1. Days between the dates.
    if (const auto from = read(b.inicial), to = read(b.final); from && to)
        b.dias = num::text(double(from->secsTo(*to)) / kDay);
    // 2. The end date.
    if (const auto d = days(b.dias); d) {
        if (const auto from = read(b.inicial)) {
            const QDateTime to = moved(*from, *d);
            if (holdable(to))
                b.final = show(to);
            else
                message = kOutOfRange;
        }
    }
    // 3. The start date.
    if (const auto d = days(b.dias); d) {
        if (const auto to = read(b.final)) {
            const QDateTime from = moved(*to, -*d);
            if (holdable(from))
                b.inicial = show(from);
            else
                message = kOutOfRange;
        }
    }
    return message;
}

}  // namespace datecalc

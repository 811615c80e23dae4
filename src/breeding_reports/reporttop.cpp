/*
 * Builds the heading block shared by the breeding reports as one string, to which the callers
 * append their rows and totals.
 */
#include "reporttop.h"

#include "dates.h"
#include "formprint.h"

namespace breeding {

QString reportTop(int width, const QString& title, int dateIndent, const QDate& today, const QString& heading1,
                  const QString& heading2)
{
    QString t = EncabezadoReporte();
    // The rule ends its own line, so kCrLf adds a blank one; the last rule goes without.
    t += rule(width) + kCrLf;
    t += title + kCrLf;
    t += QString(dateIndent, u' ') + dates::show(today) + kCrLf;
    t += rule(width) + kCrLf;
    t += heading1 + kCrLf;
    t += heading2 + kCrLf;
    t += rule(width);
    return t;
}

}  // namespace breeding

/*
 * Builds the client or supplier list as one string, reading the book's table from "actual.mdb" and
 * setting out a heading and one ruled block for each partner.
 */
#include "partner_lists.h"

#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "formprint.h"
#include "partners.h"

namespace partners {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString line(const QString& text) { return text + kCrLf; }

// A NULL column reads as empty text, so its label is still printed, with nothing after it.
QString value(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(QString::fromUtf8(field));
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

QString listText(const QString& dataDir, const Book& b)
{
    db::Connection c(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    const QList<QSqlRecord> rows =
        c.rows(QStringLiteral("SELECT Nombre, \"Cédula\", Telefono, fax, Direccion FROM %1 ORDER BY rowid")
                   .arg(db::quote(b.table)));
    if (rows.isEmpty())
        return {};
    // The rule already ends its own line, so adding kCrLf to it below leaves a blank line under
    // the company block.
    const QString rule = line(QString(70, u'_'));
    QString t = EncabezadoReporte();
    t += rule + kCrLf;
    // The title starts after 26 blanks and is padded to 75 characters: one of 20 letters gets 29
    // blanks behind it.
    t += line(QString(26, u' ') + b.listTitle + QString(75 - 26 - b.listTitle.size(), u' '));
    t += line(QString(32, u' ') + dates::show(Clock::today()));
    t += rule;
    for (const QSqlRecord& r : rows) {
        t += line(value(r, "Nombre"));
        t += line(QStringLiteral("         Cédula /Nit  :") + value(r, "Cédula"));
        t += line(QStringLiteral("         Teléfono     :") + value(r, "Telefono"));
        t += line(QStringLiteral("         Fax          :") + value(r, "fax"));
        t += line(QStringLiteral("         Dirección    :") + value(r, "Direccion"));
        t += rule;
    }
    return t;
}

}  // namespace partners

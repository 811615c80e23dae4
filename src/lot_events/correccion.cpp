/*
 * Feeds the correction of weighings: the lots are cut down to code and file, and a typed cell is
 * checked by the kind its column name calls for.
 */
#include "correccion.h"

#include "lot.h"
#include "dates.h"
#include "numbers.h"

namespace pesos {

QList<ActiveLot> activeLots(const QString& dataDir)
{
    QList<ActiveLot> out;
    for (const lots::Lot& lot : lots::activeLots(dataDir))
        out.append({lot.code, lot.file});
    return out;
}

QString checkCelda(const QString& field, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    if (field.compare(QStringLiteral("Fecha"), Qt::CaseInsensitive) == 0)
        return dates::isDate(typed) ? QString() : QStringLiteral("Fecha Invalida");
    // A column other than Fecha and Peso, such as Numero, is checked as a plain number.
    const num::Kind kind =
        field.compare(QStringLiteral("Peso"), Qt::CaseInsensitive) == 0 ? num::Kind::Kilos : num::Kind::Plain;
    return num::figure(typed, kind) ? QString() : QStringLiteral("Valor invalido");
}

}  // namespace pesos

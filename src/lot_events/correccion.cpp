#include "correccion.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"

namespace pesos {

QList<ActiveLot> activeLots(const QString& dataDir)
{
    db::Connection c(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    QList<ActiveLot> out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Codigo, archivo FROM Activo"))) {
        const QString code = r.value(0).toString().trimmed();
        out.append({num::isNumber(code) ? num::text(num::leading(code)) : code,
                    paths::normalize(r.value(1).toString())});
    }
    return out;
}

QString checkCelda(const QString& field, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    if (field.compare(QStringLiteral("Fecha"), Qt::CaseInsensitive) == 0)
        return dates::isDate(typed) ? QString() : QStringLiteral("Fecha Invalida");
    return num::isNumber(typed) ? QString() : QStringLiteral("Valor invalido");
}

}  // namespace pesos

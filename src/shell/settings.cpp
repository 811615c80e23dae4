/*
 * Reads the settings row on first demand and keeps it in g_cached, so later calls to current() do
 * not open the file. save() writes the row and then drops the cached copy, and the next current()
 * reads back what was stored.
 */
#include "settings.h"

#include "database.h"
#include "paths.h"

#include <optional>

namespace settings {
namespace {
std::optional<SettingsRecord> g_cached;
}

QString file() { return paths::settingsFile(); }

// The reference points into g_cached and is no longer valid after invalidate() or save(); a caller
// that needs the values beyond that must copy the record.
const SettingsRecord& current()
{
    if (!g_cached) {
        db::Connection c(file());
        const auto r = c.firstRow(QStringLiteral("SELECT * FROM Configuracion ORDER BY rowid LIMIT 1"));
        if (!r)
            throw Failure(QStringLiteral("El archivo de configuración %1 no tiene datos.").arg(file()));
        SettingsRecord s;
        s.Camino = r->value(QStringLiteral("Camino para archivos")).toString();
        s.Compania = r->value(QStringLiteral("Compania")).toString();
        s.nit = r->value(QStringLiteral("nit")).toString();
        s.telefono = r->value(QStringLiteral("telefono")).toString();
        s.direccion = r->value(QStringLiteral("direccion")).toString();
        s.ciudad = r->value(QStringLiteral("ciudad")).toString();
        s.pais = r->value(QStringLiteral("pais")).toString();
        s.iva = r->value(QStringLiteral("iva")).toString();
        s.banco = r->value(QStringLiteral("banco")).toString();
        s.diascerdas = r->value(QStringLiteral("diascerdas")).toString();
        // Filled only once the fields are read, so a failure above leaves the cache empty and the
        // next call tries again.
        g_cached = s;
    }
    return *g_cached;
}

void invalidate() { g_cached.reset(); }

void save(const SettingsRecord& s)
{
    db::Connection c(file());
    // The lowest rowid is the same row that current() reads. The values are bound by position, so
    // their order must match the columns.
    c.write(QStringLiteral("UPDATE Configuracion SET \"Camino para archivos\" = ?, Compania = ?, nit = ?, "
                           "telefono = ?, direccion = ?, ciudad = ?, pais = ?, iva = ?, banco = ?, diascerdas = ? "
                           "WHERE rowid = (SELECT min(rowid) FROM Configuracion)"),
            {s.Camino, s.Compania, s.nit, s.telefono, s.direccion, s.ciudad, s.pais, s.iva, s.banco, s.diascerdas});
    invalidate();
}

}  // namespace settings

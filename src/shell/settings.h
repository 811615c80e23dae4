#pragma once
#include <QString>

// The settings record: the one row of Configuracion in the settings file.
struct SettingsRecord {
    QString Camino;      // "Camino para archivos", the data directory
    QString Compania;
    QString nit;
    QString telefono;
    QString direccion;
    QString ciudad;
    QString pais;
    QString iva;
    QString banco;
    QString diascerdas;
};

// Every window reads the settings through here. The row is read on first use
// and again after invalidate() (the settings window calls it once its edits
// are written back).
namespace settings {
QString file();                      // the settings file of the root folder
const SettingsRecord& current();     // throws Failure when the file or row is missing
void invalidate();
void save(const SettingsRecord& record);  // writes the row and invalidates
}  // namespace settings

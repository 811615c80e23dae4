/*
 * Fills a FixtureFarm with a small fixed herd by writing straight into its databases. A sow is a
 * row in actual.mdb plus, as a rule, her own file copied from the cerdas.mdb template, and her
 * piglets are rows in that file. She must therefore be added before her card is updated or piglets
 * are inserted.
 */
#pragma once
#include <QFile>
#include <QString>
#include <QVariant>

#include "fixture.h"

// Nursing sows for the lactation tests, today 15/03/2024:
//  12.105 "Lactancia", farrowed 05/03/2024, card NoLechones 3, piglets 1, 2, 3;
//  3.7 "lactancia" and 3.8 "Gestacion" (never offered);
//  20.2 "Lactancia" without her file.
// The catalogue: "Preiniciador" (stock 100, price 4) and "Cerdas" (stock 50).
namespace lactfarm {

inline QString sowPath(const FixtureFarm& farm, const QString& code) { return farm.path("cerdas/" + code + ".mdb"); }

inline void addSow(FixtureFarm& farm, const QString& code, const QString& estado, bool withFile = true)
{
    // The code splits at its first dot: "12.105" gives Lote "12" and Animal "105".
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?,?,?,?,1,?)",
              {code, code.section('.', 0, 0), code.section('.', 1), code + ".mdb", estado});
    if (withFile && !QFile::copy(farm.path("cerdas.mdb"), sowPath(farm, code)))
        qFatal("cannot copy the sow template");
}

inline void addPiglet(FixtureFarm& farm, const QString& sow, const QString& numero, const QVariant& castracion = {})
{
    farm.exec(sowPath(farm, sow),
              "INSERT INTO lechones (Numero, ciclo, Fechaparto, pesonacimiento, Pesoactual, CostoAcumulado, "
              "castrado, descolado, descolmillado, marcado, vermifugado, sexo, castracion) "
              "VALUES (?, '2', '2024-03-05', 1.5, 4.25, 10, 0, 0, 0, 0, 1, 'H', ?)",
              {numero, castracion});
}

inline void build(FixtureFarm& farm)
{
    addSow(farm, "12.105", "Lactancia");
    // No WHERE is needed, as the file belongs to this one sow.
    farm.exec(sowPath(farm, "12.105"),
              "UPDATE configuracion SET NoLechones = 3, FechaIniciaLactatancia = '2024-03-05'");
    for (const char* n : {"1", "2", "3"})
        addPiglet(farm, "12.105", n);
    addSow(farm, "3.7", "lactancia");
    addSow(farm, "3.8", "Gestacion");
    // Registered with "20.2.mdb" in Archivo, but no such file is copied, so opening her card has
    // to cope with its absence.
    addSow(farm, "20.2", "Lactancia", false);
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Preiniciador', '100', 4)");
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Cerdas', '50', NULL)");
}

}  // namespace lactfarm

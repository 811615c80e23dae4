#pragma once
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include "fixture.h"
#include "lotinputs.h"

// A farm with sows nursing litters, written straight into the files.
namespace nursery {

struct Piglet {
    QString numero;
    QString sexo;
    QVariant costo;
    double birthWeight = 1.5;
    double weight = 2.5;
};

// A sow registered in `Cerdas` with her own file made from the template: her
// card (state, cycle, nursing count, farrowing date, teats), the row of her
// current cycle with live and dead counters, the mating of that cycle and
// her piglets born in it on her farrowing day.
inline void addSow(const FixtureFarm& farm, const QString& code, const QString& estado, const QString& cycle,
                   const QVariant& nursing, const QVariant& farrowed, const QString& sire,
                   const QList<Piglet>& piglets)
{
    const QString file = farm.path("cerdas") + "/" + code + ".mdb";
    if (!QFile::copy(farm.path("cerdas.mdb"), file))
        qFatal("nursery farm: cannot copy the sow template");
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?, '', '', ?, 1, ?)",
              {code, code + ".mdb", estado});
    farm.exec(file,
              "UPDATE configuracion SET numero = ?, estado = ?, CicloNo = ?, NoLechones = ?, FechaIniciaLactatancia = ?, "
              "Notetas = 14",
              {code, estado, cycle, nursing, farrowed});
    farm.exec(file,
              "INSERT INTO Ciclos (Numero, Activo, vivosHembras, MuertosHembras, VivosMachos, MuertosMachos) "
              "VALUES (?, 1, 6, 0, 5, 1)",
              {cycle});
    farm.exec(file, "INSERT INTO Montas (Ciclo, Fecha, Verraco, semen, costo) VALUES (?, '2023-11-10', ?, 0, 0)",
              {cycle, sire});
    for (const Piglet& p : piglets)
        farm.exec(file,
                  "INSERT INTO lechones (Numero, ciclo, Fechaparto, pesonacimiento, Pesoactual, CostoAcumulado, castrado, "
                  "descolado, descolmillado, marcado, vermifugado, sexo, castracion) "
                  "VALUES (?, ?, ?, ?, ?, ?, 1, 0, 1, 0, 0, ?, 'no')",
                  {p.numero, cycle, farrowed, p.birthWeight, p.weight, p.costo, p.sexo});
}

// Sow 20.1 in lactation, cycle 3, farrowed 01/03/2024, sire 3.7 (an earlier
// cycle 2 by boar 3.5 before it), card count 4: piglets 1 (H, 100), 2 (H,
// 40), 3 (M, 60), 4 (M, empty cost). Sow 20.2 in lactation, cycle 1,
// farrowed 05/03/2024 by insemination "Pietrain", card count 2: piglets 7
// (M, 50) and 8 (H, 30). Sow 20.3 in gestation with no farrowing yet; sow
// 20.4 stored as "Lactancia " with one piglet 1 (card count 1, cost 12).
// The drug catalogue: "Hierro" (price 1.5, stock 10), "Vacuna" (no price,
// stock 1).
inline void nurseryFarm(const FixtureFarm& farm)
{
    addSow(farm, "20.1", "Lactancia", "3", 4, "2024-03-01", "3.7",
           {{"1", "H", 100}, {"2", "H", 40}, {"3", "M", 60}, {"4", "M", QVariant()}});
    farm.exec("cerdas/20.1.mdb",
              "INSERT INTO Ciclos (Numero, Activo, vivosHembras, MuertosHembras, VivosMachos, MuertosMachos) "
              "VALUES ('2', 1, 9, 9, 9, 9)");
    farm.exec("cerdas/20.1.mdb", "INSERT INTO Montas (Ciclo, Verraco) VALUES ('2', '3.5')");
    addSow(farm, "20.2", "Lactancia", "1", 2, "2024-03-05", "Pietrain", {{"7", "M", 50}, {"8", "H", 30}});
    addSow(farm, "20.3", "Gestacion", "2", 0, QVariant(), "3.7", {});
    addSow(farm, "20.4", "Lactancia ", "5", 1, "2024-02-20", "3.7", {{"1", "H", 12}});
    const char* drug = "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia, Unidad) VALUES (?, ?, ?, ?, 'ml')";
    farm.exec("droga.mdb", drug, {1, "Hierro", 1.5, 10});
    farm.exec("droga.mdb", drug, {2, "Vacuna", QVariant(), 1});
}

// Every file a lactation posting may write.
inline QString farmState(const FixtureFarm& farm)
{
    QString out;
    for (const char* f : {"actual.mdb", "Muertes.mdb", "droga.mdb", "cerdas/20.1.mdb", "cerdas/20.2.mdb",
                          "cerdas/20.3.mdb", "cerdas/20.4.mdb"})
        out += lotinputs::dump(farm.path(f));
    return out;
}

// One column of a table, every row in table order, as text.
inline QStringList column(const FixtureFarm& farm, const QString& file, const QString& table, const QString& field)
{
    QStringList out;
    auto c = farm.open(file);
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(field, table)))
        out << (r.isNull(0) ? QStringLiteral("<null>") : r.value(0).toString());
    return out;
}

}  // namespace nursery

/*
 * Builds the input rows of test lots by direct INSERTs and turns a farm's files into text that
 * tests can compare. The two feed-day functions translate their slots into parallel lists of field
 * names and values, which insertDay completes with date and head count and writes in one
 * statement. Drugs, expenses and employees each go in with a fixed INSERT. On the reading side,
 * snapshot walks the data directory and calls dump for each database file.
 */
#include "lotinputs.h"

#include <QDir>
#include <QDirIterator>

#include "database.h"
#include "feedslots.h"

namespace lotinputs {

namespace {

// A row of a lot's Alimxdia1: the day, its head count and the given fields.
void insertDay(const FixtureFarm& farm, int lot, const QDate& day, const QVariant& animales, QStringList names,
               QVariantList values)
{
    // Each prepend goes to the front, so the day's fields are added in reverse: Fecha ends first,
    // animales second, in names and values alike. The caller's two lists must be equally long,
    // since values bind to the marks by position.
    names.prepend(QStringLiteral("animales"));
    names.prepend(QStringLiteral("Fecha"));
    values.prepend(animales);
    values.prepend(day.toString(Qt::ISODate));
    QStringList marks;
    for (QString& name : names) {
        name = db::quote(name);  // field names of the lot's own table, quoted as identifiers
        marks << QStringLiteral("?");
    }
    // One feed slot gives four names and so "?,?,?,?"; only the names enter the SQL text, the
    // values are bound.
    farm.exec(farm.lotPath(lot),
              QStringLiteral("INSERT INTO Alimxdia1 (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
              values);
}

}  // namespace

void addFeedDay(const FixtureFarm& farm, int lot, const QDate& day, const QVariant& animales,
                const QList<Slot>& feed)
{
    QStringList names;
    QVariantList values;
    // Slots past kCount are dropped without a word. Slots not given are left out of the INSERT, so
    // their fields keep the table's defaults.
    for (int i = 0; i < feed.size() && i < feedslots::kCount; ++i) {
        names << feedslots::kLot[size_t(i)].quantityField() << feedslots::kLot[size_t(i)].valueField();
        values << feed[i].first << feed[i].second;
    }
    insertDay(farm, lot, day, animales, names, values);
}

void addNamedFeedDay(const FixtureFarm& farm, int lot, const QDate& day, const QVariant& animales,
                     const QList<NamedSlot>& feed)
{
    QStringList names;
    QVariantList values;
    for (int i = 0; i < feed.size() && i < feedslots::kCount; ++i) {
        names << feedslots::kLot[size_t(i)].feedField() << feedslots::kLot[size_t(i)].quantityField();
        values << feed[i].first << feed[i].second;
    }
    insertDay(farm, lot, day, animales, names, values);
}

void addDrug(const FixtureFarm& farm, int lot, const QString& codigo, double cantidad, double costo,
             const QDate& day)
{
    farm.exec(farm.lotPath(lot),
              QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Fecha) VALUES (?,?,?,?,?)"),
              {codigo, QStringLiteral("Droga"), cantidad, costo, day.toString(Qt::ISODate)});
}

void addExpense(const FixtureFarm& farm, int lot, const QVariant& valor)
{
    farm.exec(farm.lotPath(lot), QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Valor) VALUES (?,?)"),
              {QStringLiteral("Gasto"), valor});
}

// Employees belong to the farm, not to a lot, so the row goes into actual.mdb.
void addEmployee(const FixtureFarm& farm, const QVariant& salarioMensual, const QVariant& horasMensual)
{
    farm.exec(QStringLiteral("actual.mdb"),
              QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (?,?)"),
              {salarioMensual, horasMensual});
}

QString dump(const QString& file)
{
    db::Connection c(file);
    QString out;
    // The schema text comes first, so a changed table, index or view shows even when no row
    // differs.
    for (const QSqlRecord& t : c.rows(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name")))
        out += t.value(1).toString() + u'\n';
    for (const QSqlRecord& t :
         c.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name"))) {
        const QString table = t.value(0).toString();
        out += QStringLiteral("[%1]\n").arg(table);
        // A table WITHOUT ROWID is in the order of its key.
        const bool rowid = c.value(QStringLiteral("SELECT wr FROM pragma_table_list(?)"), {table}).toInt() == 0;
        // With the rowid in the text, a row deleted and inserted again under another number counts
        // as a change.
        const QString select = rowid ? QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid")
                                     : QStringLiteral("SELECT * FROM %1");
        for (const QSqlRecord& r : c.rows(select.arg(db::quote(table)))) {
            QStringList cells;
            // NULL gets a text of its own, since toString would make it look like an empty string.
            for (int i = 0; i < r.count(); ++i)
                cells << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
            out += cells.join(u'|') + u'\n';
        }
    }
    return out;
}

QString snapshot(const FixtureFarm& farm)
{
    QStringList names;
    // A folder of the farm kept elsewhere behind a link is the farm's.
    QDirIterator it(farm.dataDir(), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        names << it.next();
    // The iterator promises no order; sorting makes equal folders give equal text.
    names.sort();
    QStringList out;
    for (const QString& n : names) {
        out << QDir(farm.dataDir()).relativeFilePath(n);
        // Other files count by name alone.
        if (n.endsWith(QLatin1String(".mdb")))
            out << dump(n);
    }
    // File names are already relative, so this catches root paths stored in the rows.
    return out.join(u'\n').replace(farm.root(), QStringLiteral("<root>"));
}

}  // namespace lotinputs

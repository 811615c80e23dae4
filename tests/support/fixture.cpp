/*
 * Builds and takes down the temporary farm that tests work on. The constructor prepares the folder
 * and points the program's shared state (environment, Camino, variables, clock) at it; the
 * destructor undoes part of that before the folder itself goes. As this state belongs to the whole
 * process, only one farm should live at a time. The helpers go straight to the files by SQL, each
 * through a short-lived connection of its own, and stop the test run when a file cannot be put in
 * place.
 */
#include "fixture.h"

#include "clock.h"
#include "datadir.h"
#include "folderlock.h"
#include "handover.h"
#include "paths.h"
#include "windows.h"

#include <QDir>
#include <QFile>
#include <QTest>

FixtureFarm::FixtureFarm()
{
    qputenv("TIRSAL_ROOT", dir_.path().toUtf8());
    const QStringList problems = datadir::prepareRoot(dir_.path());
    if (!problems.isEmpty())
        qFatal("fixture farm: %s", qPrintable(problems.join(u'\n')));
    setCamino(dataDir());
    resetVariables();
    Clock::setToday(QDate(2024, 3, 15));
}

FixtureFarm::~FixtureFarm()
{
    // Windows go first, while the files they may use still exist: dir_ is a member, so the folder
    // is removed only after this body has run. TIRSAL_ROOT stays set until the next farm
    // overwrites it.
    windows::unloadAll();
    Clock::reset();
    folderlock::releaseAll();  // a start on the farm holds its folders until it goes
}

QString FixtureFarm::dataDir() const { return paths::join(dir_.path(), QStringLiteral("Data")) + u'/'; }

QString FixtureFarm::path(const QString& name) const
{
    // A full path passes unchanged, which lets exec(), value() and row() take the result of
    // addLot() as well as a plain name.
    return name.startsWith(u'/') ? name : paths::resolve(dataDir() + name);
}

QString FixtureFarm::lotPath(int code) const { return dataDir() + QStringLiteral("Lotes/%1.mdb").arg(code); }

std::unique_ptr<db::Connection> FixtureFarm::open(const QString& name) const
{
    return std::make_unique<db::Connection>(path(name));
}

// `head` is only written down as a figure; no animals are made. addLot(7, start, 12) gives
// Lotes/7.mdb and a count of 12 in both index and card, but adds no row to Animales.
QString FixtureFarm::addLot(int code, const QDate& start, int head, bool active)
{
    const QString file = lotPath(code);
    // QFile::copy does not overwrite, so adding the same code twice ends the run here, before a
    // second index row is written.
    if (!QFile::copy(path(QStringLiteral("Lote.mdb")), file))
        qFatal("fixture farm: cannot copy the lot template to %s", qPrintable(file));
    exec(QStringLiteral("actual.mdb"),
         QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) VALUES (?,?,?,?,?)"),
         {code, file, head, start.toString(Qt::ISODate), active ? 1 : 0});
    // An UPDATE, so it counts on the template already having its row in Configuracion.
    exec(file, QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
         {code, start.toString(Qt::ISODate), head});
    return file;
}

// The lot must have been added before. Its head counts are not raised, so a test that needs them
// to agree passes the right `head` to addLot().
void FixtureFarm::addAnimal(int code, const QString& numero, const QDate& arrival, double weight, double price)
{
    const QString file = lotPath(code);
    exec(file,
         QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                        "VALUES (?,1,?,?,?)"),
         {numero, weight, price, arrival.toString(Qt::ISODate)});
    exec(file, QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
         {numero, weight, arrival.toString(Qt::ISODate)});
}

void FixtureFarm::keepElsewhere(const QString& folder, const QString& place) const
{
    // The link is tried only once the folder has moved, as it takes over the folder's old name.
    if (!QDir().rename(path(folder), place) || !QFile::link(place, dataDir() + folder))
        qFatal("fixture farm: cannot keep %s in %s", qPrintable(folder), qPrintable(place));
}

void FixtureFarm::exec(const QString& file, const QString& sql, const QVariantList& params) const
{
    db::Connection c(path(file));
    // Statements that change rows go through write(), others, such as changes to the tables
    // themselves, through exec().
    if (c.writesRows(sql))
        c.write(sql, params);
    else
        c.exec(sql, params);
}

QVariant FixtureFarm::value(const QString& file, const QString& sql, const QVariantList& params) const
{
    db::Connection c(path(file));
    return c.value(sql, params);
}

QVariantList FixtureFarm::row(const QString& file, const QString& sql, const QVariantList& params) const
{
    db::Connection c(path(file));
    const auto r = c.firstRow(sql, params);
    QVariantList out;
    // Nulls are turned into invalid QVariants, so a test can tell them from 0 or an empty text by
    // isValid().
    if (r)
        for (int i = 0; i < r->count(); ++i)
            out << (r->isNull(i) ? QVariant() : r->value(i));
    return out;
}

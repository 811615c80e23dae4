/*
 * Deletes sows and boars from the register and lists the codes to choose from. Each removal opens
 * a posting on the farm database, reads the stored file name, deletes rows, hands the own file to
 * the posting and commits last. An early return leaves the posting uncommitted.
 */
#include "removal.h"

#include "database.h"
#include "datadir.h"
#include "posting.h"
#include "register.h"
#include "registers.h"

#include <QFileInfo>

namespace herd {
namespace {

QStringList column(const QString& dataDir, const QString& sql)
{
    db::Connection farm(farmFile(dataDir));
    QStringList out;
    for (const QSqlRecord& r : farm.rows(sql))
        out << r.value(0).toString();
    return out;
}

// A boar with a null `ciclo` is not idle: he is neither listed by idleBoarCodes nor deleted by
// removeBoar.
const QString kIdle = QStringLiteral("ciclo IS NOT NULL AND ciclo = 0");

// The own file a posting deletes after its commit, when it is there to delete.
void removeOwnFile(posting::Posting& p, const QString& file)
{
    // An empty path comes from a stored name that registers refused; the rows still go, and no
    // file is touched.
    if (!file.isEmpty() && QFileInfo(file).isFile())
        p.remove(file);
}

}  // namespace

QStringList sowCodes(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Cerdas ORDER BY rowid"));
}

std::optional<posting::Booked> removeSow(const QString& dataDir, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    posting::Posting p(dataDir, farmFile(dataDir), QStringLiteral("la eliminación de la cerda %1").arg(c));
    db::Connection& farm = p.db();
    const QList<QSqlRecord> rows = farm.rows(
        QStringLiteral("SELECT Archivo FROM main.Cerdas WHERE trim(Numero) = ? ORDER BY rowid"), {c});
    if (rows.isEmpty())
        return std::nullopt;
    // The name is taken before the DELETE, since the rows holding it are gone afterwards. With
    // several rows of one code, the newest by rowid supplies it.
    const QString file = registers::storedSowFile(dataDir, rows.last().value(0).toString());
    farm.write(QStringLiteral("DELETE FROM main.Cerdas WHERE trim(Numero) = ?"), {c});
    farm.write(QStringLiteral("UPDATE main.JaulasLac SET Ocupado = 0, Cerda = '', Lote = '', Animal = '', "
                              "Fechaocupacion = '' WHERE trim(Cerda) = ?"),
               {c});
    farm.write(QStringLiteral("UPDATE main.Jaulas SET Ocupado = 0, Cerda = '', FechaOcupacion = '' "
                              "WHERE trim(Cerda) = ?"),
               {c});
    removeOwnFile(p, file);
    return p.commit();
}

QStringList boarCodes(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Verracos ORDER BY rowid"));
}

QStringList idleBoarCodes(const QString& dataDir)
{
    return column(dataDir, QStringLiteral("SELECT Numero FROM Verracos WHERE %1 ORDER BY rowid").arg(kIdle));
}

bool isIdleBoar(const QString& dataDir, const QString& code)
{
    db::Connection farm(farmFile(dataDir));
    return farm.value(QStringLiteral("SELECT count(*) FROM Verracos WHERE trim(Numero) = ? AND %1").arg(kIdle),
                      {code.trimmed()})
               .toInt() > 0;
}

std::optional<posting::Booked> removeBoar(const QString& dataDir, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    posting::Posting p(dataDir, farmFile(dataDir), QStringLiteral("la eliminación del reproductor %1").arg(c));
    db::Connection& farm = p.db();
    const auto row = farm.firstRow(
        QStringLiteral("SELECT rowid, Archivo FROM main.Verracos WHERE trim(Numero) = ? AND %1 ORDER BY rowid LIMIT 1")
            .arg(kIdle),
        {c});
    // No row means either an unknown code or a boar in a cycle. The condition is tested again
    // inside the posting, so an earlier isIdleBoar answer is not relied on.
    if (!row)
        return std::nullopt;
    // Deleting by rowid takes a single row, even when others share the code.
    farm.write(QStringLiteral("DELETE FROM main.Verracos WHERE rowid = ?"), {row->value(0)});
    // The file goes only when no other row still names it.
    const QString archivo = row->value(1).toString().trimmed();
    // The count runs after the DELETE, so the removed row is not counted: a file named by two rows
    // gives 1 and stays.
    if (farm.value(QStringLiteral("SELECT count(*) FROM main.Verracos WHERE trim(Archivo) = ?"), {archivo}).toInt() == 0)
        removeOwnFile(p, registers::storedBoarFile(dataDir, archivo));
    return p.commit();
}

}  // namespace herd

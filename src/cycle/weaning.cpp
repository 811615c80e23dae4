#include "weaning.h"

#include "animales.h"
#include "calc_sql.h"
#include "crearlote.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "gestationcost.h"
#include "lot.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "paths.h"
#include "posting.h"
#include "records.h"
#include "registers.h"
#include "valuekey.h"

namespace cycle {
namespace {

using Calc::sql::textOf;

const QString kRenumberPrompt = QStringLiteral("El número de lechón se encuentra duplicado, entre nuevo número");
const QString kRenumberTitle = QStringLiteral("Número inválido :");

// The lot the litter goes into, attached to the posting.
struct Target {
    QString alias;
    QString file;
    QString code;
    QString head;
    QString weighing;  // the date of the piglets' first weighing (ISO)
};

// An answer as the number it stores: "040" gives "40". Plain digits keep
// every digit, however many: a figure read through a double would keep 15.
QString numberText(const QString& answer)
{
    if (num::plainDigitsKey(reinterpret_cast<const char16_t*>(answer.utf16()), answer.size()))
        return num::valueKey(answer);
    return num::text(num::leading(answer));
}

// Gives a new number to every piglet whose number the lot already uses, its
// drug rows following it. A number already given in this weaning, or one a
// litter-mate carries, is asked again at once under a title naming it. Any
// other answer ends the question: a number is written, one that is not a
// number changes nothing. Then the litter is walked again from its first
// piglet, so the next question, for a new number that clashes as for an
// unchanged one, is titled with the number being checked.
void renumber(db::Connection& c, const QString& sow, const QString& lot, int nursing, const AskNumber& ask)
{
    QStringList given;
    const int limit = 50 * std::max(nursing, 1);
    int answers = 0;
    for (bool asked = true; asked;) {
        asked = false;
        const auto piglets =
            c.rows(QStringLiteral("SELECT rowid, Numero FROM %1.lechones ORDER BY rowid").arg(sow));
        for (const QSqlRecord& p : piglets) {
            const QString old = textOf(p.value(1));
            // Blanks aside or by value: "07" joining a lot that holds 7
            // would leave a drug row coded either way two animals' at once.
            if (!animales::numeroOcupado(c, lot, old))
                continue;
            asked = true;
            if (!ask)
                throw Failure(QStringLiteral("El lechón %1 ya existe en el lote destino.").arg(old.trimmed()));
            QString title = kRenumberTitle + old.trimmed();
            for (;;) {
                if (++answers > limit)
                    throw Failure(QStringLiteral("Demasiados números inválidos. No se registró el destete."));
                const QString answer = ask(kRenumberPrompt, title);
                // Not a number: nothing changes and the walk starts again.
                if (!num::isNumber(answer.trimmed()))
                    break;
                const QString number = numberText(answer.trimmed());
                const bool litterMate =
                    c.value(QStringLiteral("SELECT count(*) FROM %1.lechones WHERE trim(Numero) = ? AND rowid <> ?")
                                .arg(sow),
                            {number, p.value(0)})
                        .toInt() > 0;
                if (given.contains(number) || litterMate) {
                    title = kRenumberTitle + (number.startsWith(u'-') ? number : u' ' + number) +
                            QStringLiteral(" Para lechón ") +
                            old.trimmed();
                    continue;
                }
                c.write(QStringLiteral("UPDATE %1.lechones SET Numero = ? WHERE rowid = ?").arg(sow),
                        {number, p.value(0)});
                c.write(QStringLiteral("UPDATE %1.Drogalechones SET Codigo = ? WHERE "
                                       NUMEROANIMAL_VALOR_IGUAL("Codigo")).arg(sow),
                        {number, old});
                given << number;
                break;
            }
            break;
        }
    }
}

// The existing lot: its head count, its card's cost per head (the mean of
// the old figure and the litter's), its weight; the renumbering.
Target joinLot(posting::Posting& p, const QString& sow, const WeaningInput& in, double n, double perPiglet, const AskNumber& ask)
{
    db::Connection& c = p.db();
    const auto lot = lots::findLot(c, in.lot);
    if (!lot)
        throw Failure(QStringLiteral("No existe el lote %1").arg(in.lot.trimmed()));
    const QString file = lots::readableFile(*lot);
    Target t;
    t.file = file;
    t.code = in.lot;
    t.alias = p.attach(file);
    const double head = lot->head + n;
    t.head = QString::number(head, 'g', 15);
    c.write(QStringLiteral("UPDATE main.Lotesb SET NumeroCerdos = ? WHERE rowid = "
                           "(SELECT rowid FROM main.Lotesb WHERE trim(Codigo) = trim(?) ORDER BY rowid LIMIT 1)"),
            {head, in.lot});
    renumber(c, sow, t.alias, static_cast<int>(n), ask);
    const auto card = c.firstRow(QStringLiteral("SELECT rowid, num(costoxcerdo), num(pesolote), fechainicio "
                                                "FROM %1.Configuracion ORDER BY rowid LIMIT 1")
                                     .arg(t.alias));
    if (!card)
        throw Failure(QStringLiteral("El lote %1 no tiene ficha").arg(lot->code));
    c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = ?, costoxcerdo = ?, pesolote = ? WHERE rowid = ?")
                .arg(t.alias),
            {head, (card->value(1).toDouble() + perPiglet) / 2, card->value(2).toDouble() + in.weight, card->value(0)});
    t.weighing = textOf(card->value(3));
    return t;
}

}  // namespace

Weaned RegistraDestete(const QString& dataDir, const WeaningInput& in, const AskNumber& ask)
{
    if (in.sow.trimmed().isEmpty())
        throw Failure(QStringLiteral("Escoja la cerda primero"));
    const QDate day = dateOf(in.date);
    if (!day.isValid())
        throw Failure(QStringLiteral("Entre una fecha valida"));
    const double n = num::leading(in.nursing);
    if (n <= 0)
        throw Failure(QStringLiteral("La cerda no tiene lechones para destetar"));
    if (!in.newLot && in.lot.trimmed().isEmpty())
        throw Failure(QStringLiteral("Por favor escoja el lote destino"));
    const double perPiglet = in.total / n;
    const QString date = dates::iso(day);

    posting::Posting p(dataDir, lots::indexFile(dataDir),
                       QStringLiteral("el destete de la cerda %1").arg(in.sow.trimmed()));
    db::Connection& c = p.db();
    const auto sowRowFound = sowRow(c, QStringLiteral("main"), in.sow);
    if (!sowRowFound)
        throw Failure(QStringLiteral("No existe esa cerda"));
    const QString ownFile = existingSowFile(dataDir, *sowRowFound, in.sow);
    const QString s = p.attach(ownFile);
    const QString log = p.attach(datadir::file(dataDir, QStringLiteral("Lechones.mdb")));

    Target t;
    if (in.newLot) {
        const lots::CreatedLot made = lots::CrearLote(
            p, lots::weaningLot(dates::show(day), static_cast<int>(n), in.total, in.weight, in.sow));
        t.file = made.path;
        t.alias = p.attach(made.path);
        t.code = QString::number(made.code);
        t.head = in.nursing;
        t.weighing = date;
        c.write(QStringLiteral("UPDATE main.Lotesb SET NumeroCerdos = ? WHERE Codigo = ?"), {in.nursing, made.code});
        c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = ?, costoxcerdo = ?").arg(t.alias),
                {in.nursing, perPiglet});
    } else {
        t = joinLot(p, s, in, n, perPiglet, ask);
    }

    // The litter: one animal, one log row and one weighing a piglet, all at
    // the litter's cost per piglet.
    c.write(QStringLiteral("INSERT INTO %1.Animales (Numero, Activo, Costoacum, PesoInicial, FechaLlegada, PrecioAnimal) "
                           "SELECT Numero, 1, ?, Pesoactual, ?, ? FROM %2.lechones ORDER BY rowid")
                .arg(t.alias, s),
            {perPiglet, date, perPiglet});
    c.write(QStringLiteral("INSERT INTO %1.Destetos (numero, marrana, verraco, fechadestete, ciclo, pesonacimiento, "
                           "pesodestete, costo, castradp, descolado, vermifugado, marcado, sexo, fechaparto) "
                           "SELECT Numero, ?, ?, ?, ?, pesonacimiento, Pesoactual, ?, castrado, descolado, vermifugado, "
                           "marcado, sexo, Fechaparto FROM %2.lechones ORDER BY rowid")
                .arg(log, s),
            {in.sow, in.sire, date, in.cycle, perPiglet});
    c.write(QStringLiteral("INSERT INTO %1.Pesos (Numero, Peso, Fecha) SELECT Numero, Pesoactual, ? FROM %2.lechones "
                           "ORDER BY rowid")
                .arg(t.alias, s),
            {t.weighing});

    // The litter's drugs go with it at no cost: they are in the litter's cost.
    // Each row names its piglet by its number as the lot now holds it (a
    // row coded "07" for piglet 7 is stored "7"); a code naming no piglet
    // stays as it was.
    c.write(QStringLiteral("INSERT INTO %1.Drogas (Codigo, Nombre, Cantidad, Fecha, Costo, Motivo) "
                           "SELECT coalesce((SELECT l.Numero FROM %2.lechones l WHERE trim(l.Numero) = trim(d.Codigo) "
                           "ORDER BY l.rowid LIMIT 1), (SELECT l.Numero FROM %2.lechones l WHERE valuekey(l.Numero) = "
                           "valuekey(d.Codigo) ORDER BY l.rowid LIMIT 1), d.Codigo), "
                           "d.Nombre, d.Cantidad, d.Fecha, 0, 'Anterior a destete :' || coalesce(d.Motivo, '') "
                           "FROM %2.Drogalechones d ORDER BY d.rowid")
                .arg(t.alias, s),
            {});
    c.write(QStringLiteral("DELETE FROM %1.Drogalechones").arg(c.schema(s)));
    c.write(QStringLiteral("DELETE FROM %1.lechones").arg(c.schema(s)));

    // The sow back to rest.
    const auto card = c.firstRow(QStringLiteral("SELECT rowid, Jaula FROM %1.configuracion ORDER BY rowid LIMIT 1").arg(s));
    const QString pen = card ? textOf(card->value(1)) : QString();
    if (card) {
        c.write(QStringLiteral("UPDATE %1.configuracion SET estado = ?, NoLechones = '0', "
                               "Observaciones = coalesce(Observaciones, '') || ?, Jaula = '', Fechasalidalote = ?, "
                               "JaulaGest = CASE WHEN ? = '' THEN JaulaGest ELSE ? END WHERE rowid = ?")
                    .arg(s),
                {herd::registers::kRest,
                QStringLiteral("Destete ciclo%1 Fecha: %2").arg(in.cycle, dates::show(day)), date,
                in.cage.trimmed(), in.cage.trimmed(), card->value(0)});
    }
    for (const char* table : {"alimentacioncerda", "alimentacionlechones", "otrosgastos"})
        c.write(QStringLiteral("DELETE FROM %1.%2").arg(s, QString::fromLatin1(table)));
    if (!pen.trimmed().isEmpty())
        c.write(QStringLiteral("UPDATE main.Jaulas SET Nolechones = 0, Cerda = '', Ocupado = 0, FechaOcupacion = '' "
                               "WHERE rowid = (SELECT rowid FROM main.Jaulas WHERE trim(Numero) = trim(?) "
                               "ORDER BY rowid LIMIT 1)"),
                {pen});
    c.write(QStringLiteral("UPDATE main.Cerdas SET Estado = ? WHERE rowid = ?"),
            {herd::registers::kRest, sowRowFound->value(QStringLiteral("rid"))});
    if (!in.cage.trimmed().isEmpty())
        c.write(QStringLiteral("UPDATE main.JaulasLac SET Ocupado = 1, Cerda = ?, Lote = ?, Animal = ?, "
                               "Fechaocupacion = ? WHERE rowid = (SELECT rowid FROM main.JaulasLac "
                               "WHERE trim(Numero) = trim(?) ORDER BY rowid LIMIT 1)"),
                {in.sow, sowRowFound->value(QStringLiteral("Lote")), sowRowFound->value(QStringLiteral("Animal")), date,
                in.cage});
    const posting::Booked booked = p.commit();
    return {t.file, t.code, t.head, dates::show(day), booked};
}

}  // namespace cycle

namespace cycle {

WeaningLists weaningLists(const QString& dataDir)
{
    WeaningLists l;
    db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    for (const QSqlRecord& r : actual.rows(QStringLiteral("SELECT Numero, Estado FROM Cerdas ORDER BY rowid")))
        if (textOf(r.value(1)) == QStringLiteral("Lactancia"))
            l.sows << textOf(r.value(0));
    for (const QSqlRecord& r :
         actual.rows(QStringLiteral("SELECT Numero FROM JaulasLac WHERE NOT coalesce(Ocupado, 0) ORDER BY rowid")))
        l.cages << textOf(r.value(0));
    return l;
}

}  // namespace cycle

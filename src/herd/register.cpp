/*
 * Registers an animal of an active lot as a breeding sow or boar, and supplies the lists its
 * windows offer. Each registration checks the boxes in order and returns the first refusal, before
 * any file is touched. It then opens a posting, archives a leftover file, copies the template,
 * fills in the card, adds the register row and commits. The duplicate and cage checks run once on
 * a connection of their own and again on the posting's connection, since the farm's file may have
 * changed in between. Leaving before the commit drops all that the posting wrote.
 */
#include "register.h"

#include "archivarlote.h"
#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "diskwords.h"
#include "dates.h"
#include "numbers.h"
#include "paths.h"
#include "posting.h"
#include "registers.h"

#include <QDir>
#include <QFileInfo>

namespace herd {
namespace {

const QString kLotAndAnimal = QStringLiteral("Entre el número de lote y animal");

// Accepts one to nine ASCII digits, so the conversion to a number cannot overflow; "", "-5" and
// "1.5" all fail.
bool allDigits(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The active lot a text names, as the index holds it.
struct FoundLot {
    // Taken from the stored row and not from the typed text, so typing "007" finds lot 7 without
    // carrying the zeros into the animal's code.
    QString code;
    QString file;
};

std::optional<FoundLot> activeLot(const QString& dataDir, const QString& lotText)
{
    const QString t = lotText.trimmed();
    if (!allDigits(t))
        return std::nullopt;
    db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    // Should two rows share a code, the one with the lowest `rid` wins.
    const auto r = farm.firstRow(
        QStringLiteral("SELECT Codigo, archivo FROM Activo WHERE Codigo = ? ORDER BY rid LIMIT 1"), {t.toLongLong()});
    if (!r)
        return std::nullopt;
    return FoundLot{num::text(num::of(r->value(0))), paths::resolve(paths::normalize(r->value(1).toString()))};
}

// The active animals' numbers of a lot's own file, as stored.
QStringList activeAnimals(const QString& lotFile)
{
    db::Connection lot(lotFile);
    QStringList out;
    for (const QSqlRecord& r : lot.rows(QStringLiteral("SELECT Numero FROM AnimActivos ORDER BY rid")))
        out << r.value(0).toString();
    return out;
}

// The first entry that names the text: the same text blanks aside, else the
// same number.
std::optional<int> firstNaming(const QStringList& stored, const QString& text)
{
    // The lists show numbers with a leading sign blank, so a picked " 7" has to lose it before it
    // is compared.
    const QString t = text.trimmed();
    for (int i = 0; i < stored.size(); ++i)
        if (stored[i].trimmed() == t)
            return i;
    // The comparison by number starts after the whole list has failed by text, so an exact entry
    // wins over an earlier one of equal value: with "07" and "7" stored, "7" answers index 1; with
    // "07" alone it answers 0.
    if (!num::isNumber(t))
        return std::nullopt;
    for (int i = 0; i < stored.size(); ++i)
        if (num::isNumber(stored[i]) && num::leading(stored[i]) == num::leading(t))
            return i;
    return std::nullopt;
}

// The animal the lot and animal boxes name: the lot must be an active lot and
// the animal one of its active animals, and the code they make must be fit
// for a file name. Answers the lot's code and the animal's number as stored.
struct Animal {
    QString lot;
    QString number;
    // Lot 12 and animal 5 make "12.5", which serves as the register number and as the name of the
    // animal's file.
    QString code() const { return lot + u'.' + number; }
};

// Blank boxes, an unknown lot, an unknown animal and an unfit code all answer nothing, so the
// caller shows one message for the four cases.
std::optional<Animal> namedAnimal(const QString& dataDir, const QString& lotText, const QString& animalText)
{
    if (lotText.trimmed().isEmpty() || animalText.trimmed().isEmpty())
        return std::nullopt;
    const auto lot = activeLot(dataDir, lotText);
    if (!lot)
        return std::nullopt;
    const QStringList animals = activeAnimals(lot->file);
    const auto i = firstNaming(animals, animalText);
    if (!i)
        return std::nullopt;
    // The number is the stored one, not the typed one: "7" typed for a stored "07" in lot 12 gives
    // "12.07". However the animal is typed, it gets the same code, and the duplicate check depends
    // on that.
    Animal a{lot->code, animals[*i].trimmed()};
    if (!registers::isFitCode(a.code()))
        return std::nullopt;
    return a;
}

// The first checks of both registrations: the animal the lot and animal boxes
// name, then the birth and registration dates.
std::optional<Refusal> checkAnimalAndDates(const QString& dataDir, const QString& lot, const QString& animalText,
                                           const QString& born, const QString& registered,
                                           std::optional<Animal>& animal)
{
    // Filled before the dates are checked, so it can hold an animal even when a date is refused.
    // When no refusal is returned it does hold one, and both registrations dereference it on that
    // promise.
    animal = namedAnimal(dataDir, lot, animalText);
    if (!animal)
        return Refusal{{kLotAndAnimal}, QStringLiteral("Combo1"), true};
    if (!dates::isDate(born.trimmed()))
        return refusal(QStringLiteral("Lo siento, la fecha de nacimiento es obligatoria"), QStringLiteral("Text1"));
    if (!dates::isDate(registered.trimmed()))
        return refusal(QStringLiteral("Lo siento, la fecha de registro es obligatoria"), QStringLiteral("Text8"));
    return std::nullopt;
}

// A gestation cage named by the box: its row, and its module.
struct Cage {
    // Identifies the exact row for the later update, since the cage number may be spelled
    // differently in the box.
    qlonglong rid = 0;
    // Kept as a variant so that an empty module reaches the card as empty and not as zero.
    QVariant modulo;
};

// The cage the box names when it is usable and free; nothing otherwise.
std::optional<Cage> freeCage(db::Connection& farm, const QString& shown)
{
    // The table is qualified with `main` because the posting's connection also has the animal's
    // file attached.
    const QList<QSqlRecord> rows = farm.rows(
        QStringLiteral("SELECT rowid, Numero, Activo, Ocupado, Modulo FROM main.JaulasLac ORDER BY rowid"));
    QStringList numbers;
    for (const QSqlRecord& r : rows)
        numbers << r.value(1).toString();
    // The cage is chosen by name first and judged afterwards: if the first row that matches is
    // occupied, a later row with the same number is not tried. `numbers` and `rows` share their
    // indexes.
    const auto i = firstNaming(numbers, shown);
    if (!i)
        return std::nullopt;
    const QSqlRecord& r = rows[*i];
    // An empty `Activo` or `Ocupado` counts as not usable or not free, which agrees with the query
    // in `freeCages`, where a comparison with NULL drops the row.
    const bool usable = !r.value(2).isNull() && num::of(r.value(2)) != 0;
    const bool free = !r.value(3).isNull() && num::of(r.value(3)) == 0;
    if (!usable || !free)
        return std::nullopt;
    return Cage{r.value(0).toLongLong(), r.value(4)};
}

// Looks in both registers whatever the flag says. `boarFirst` decides which message wins when the
// code is in both, and how the boar message is worded.
std::optional<Refusal> duplicate(db::Connection& farm, const QString& code, bool boarFirst)
{
    const Refusal sow = refusal(QStringLiteral("Lo siento, este animal ya está registrado como cerda de cría"), {});
    const Refusal boar = boarFirst
                             ? refusal(QStringLiteral("Lo siento, este animal ya está registrado como reproductor"), {})
                             : refusal(QStringLiteral("Lo siento, este animal ya está registrado como verraco"), {});
    const bool isSow = db::firstTrimmedMatch(farm, QStringLiteral("Cerdas"), QStringLiteral("Numero"), code).has_value();
    const bool isBoar =
        db::firstTrimmedMatch(farm, QStringLiteral("Verracos"), QStringLiteral("Numero"), code).has_value();
    if (boarFirst ? isBoar : isSow)
        return boarFirst ? boar : sow;
    if (boarFirst ? isSow : isBoar)
        return boarFirst ? sow : boar;
    return std::nullopt;
}

// The early check, made before a posting exists; the other overload repeats it on the posting's
// connection.
std::optional<Refusal> duplicate(const QString& dataDir, const QString& code, bool boarFirst)
{
    db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    return duplicate(farm, code, boarFirst);
}

// A typed date in its stored form; nothing for an empty or wrong text.
QVariant storedDate(const QString& typed)
{
    const QDate d = dates::parse(typed.trimmed());
    return d.isValid() ? QVariant(dates::iso(d)) : QVariant();
}

// A text that is no number is stored as NULL, which keeps an unknown weight apart from a weight of
// zero.
QVariant storedNumber(const QString& typed)
{
    return num::isNumber(typed) ? QVariant(num::leading(typed)) : QVariant();
}

// A file of the code that no register row names (left by hand, or by a
// removal that could not finish) is archived, never overwritten. It holds
// nothing the books name, so it is moved aside whole before the
// registration writes anything: a move that fails refuses the registration
// with nothing changed. The registration's posting is open by then, so a
// posting left to the next start (a removal of this very file) is finished
// first and leaves nothing to archive.
void archiveLeftover(const posting::Posting& p, const QString& target, const QString& prefix, const QString& code)
{
    if (!QFileInfo::exists(target))
        return;
    const QString folder = datadir::folder(p.dataDir(), QStringLiteral("borrados"));
    // `makeFolder` answers the reason it failed, or an empty text when the folder is ready.
    if (const QString why = files::makeFolder(folder); !why.isEmpty())
        throw Failure(why);
    files::move(target, lots::archiveName(folder, lots::ArchiveVariant{prefix, true, false}, code, Clock::today()));
}

// The first row of a one-row table of an attached file is edited; a file
// whose card has no row is not registered.
void editCard(db::Connection& c, const QString& alias, const QStringList& fields, const QVariantList& values)
{
    // Fields and values are paired by position, so both lists must have the same length and order.
    QStringList sets;
    for (const QString& f : fields)
        sets << db::quote(f) + QStringLiteral(" = ?");
    QVariantList params = values;
    // Both texts are replaced in a single `arg` call, so a percent sign inside the field list is
    // not taken for a place marker.
    const int changed = c.write(QStringLiteral("UPDATE %1.configuracion SET %2 WHERE rowid = (SELECT min(rowid) FROM %1.configuracion)")
                                    .arg(alias, sets.join(QStringLiteral(", "))),
                                params);
    // With no row in the table, min(rowid) is NULL, the update matches nothing and the count is 0.
    // The exception leaves before the commit, so the registration is dropped.
    if (changed != 1)
        throw Failure(QStringLiteral("La plantilla no tiene la ficha del animal; no se hizo el registro."));
}

}  // namespace

QString farmFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("actual.mdb")); }

QString listed(const QVariant& stored)
{
    // Blanks are removed for the number test, while a text that is no number goes back untouched.
    // The lookups trim what they receive, so a listed entry can be handed back to them as it is.
    const QString t = stored.toString().trimmed();
    return num::isNumber(t) ? num::withSign(num::leading(t)) : stored.toString();
}

LotChoices lotChoices(const QString& dataDir)
{
    db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    LotChoices out;
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT Codigo, NumeroCerdos FROM Activo ORDER BY rid"))) {
        // Set before the animals are counted, so that farms with active but empty lots answer true
        // with an empty list, which differs from having no active lot.
        out.anyActive = true;
        if (num::of(r.value(1)) > 0)
            out.items << listed(r.value(0));
    }
    return out;
}

LotAnimals lotAnimals(const QString& dataDir, const QString& lotText)
{
    LotAnimals out;
    const auto lot = activeLot(dataDir, lotText);
    if (!lot)
        return out;
    for (const QString& n : activeAnimals(lot->file))
        out.items << listed(n);
    // `NoLot` is the default outcome and stays when the lookup above returns early; here the lot
    // exists and just its animals are in question.
    out.outcome = out.items.isEmpty() ? LotLookup::NoAnimals : LotLookup::Found;
    return out;
}

QStringList freeCages(const QString& dataDir)
{
    db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    QStringList out;
    // The conditions must stay in step with `freeCage`, or the window would offer cages that the
    // registration then refuses.
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT Numero FROM JaulasLac WHERE Activo <> 0 AND "
                                                        "Ocupado = 0 ORDER BY rowid")))
        out << listed(r.value(0));
    return out;
}

// The corrections are written into `in` as the checks go along, so they remain there even when a
// later check refuses the sow.
Registered registerSow(const QString& dataDir, SowInput& in)
{
    Registered out;
    std::optional<Animal> animal;
    out.refusal = checkAnimalAndDates(dataDir, in.lot, in.animal, in.born, in.registered, animal);
    if (out.refusal)
        return out;
    if (!num::isNumber(in.previous))
        in.previous = QStringLiteral("0");
    if (!dates::isDate(in.lastFarrowing.trimmed()))
        in.lastFarrowing.clear();
    if (!num::figure(in.weight, num::Kind::Kilos))
        in.weight.clear();
    const QString teatsBox = QStringLiteral("Text6");
    if (!num::isNumber(in.teats)) {
        out.refusal = refusal(QStringLiteral("El número de tetas es obligatorio"), teatsBox);
        return out;
    }
    // The range accepted is 1 to 50, both included: 0 stops at the first test, and 51 at the
    // second, whose refusal carries two messages.
    const double teats = num::leading(in.teats);
    if (teats < 1) {
        out.refusal = refusal(QStringLiteral("No existen cerdas de 0 tetas"), teatsBox);
        return out;
    }
    if (teats > 50) {
        out.refusal = Refusal{{QStringLiteral("Fenómeno, se va a hacer millonario con esa cerda"),
                               QStringLiteral("Entre un numero real o aproximado de tetas")},
                              teatsBox};
        return out;
    }
    const QString code = animal->code();
    // Checked before the posting opens, so a sow already registered is refused without copying or
    // archiving a file.
    if (auto dup = duplicate(dataDir, code, false)) {
        out.refusal = dup;
        return out;
    }
    const QString cageBox = QStringLiteral("Combo3");
    const Refusal noCage =
        refusal(QStringLiteral("Lo siento, la jaula de gestación escogida no existe o no está libre"), cageBox);
    // The cage is optional, and an empty box skips the check. The block ends this connection's
    // scope before the posting opens its own on the same file.
    if (!in.cage.trimmed().isEmpty()) {
        db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        if (!freeCage(farm, in.cage)) {
            out.refusal = noCage;
            return out;
        }
    }

    posting::Posting p(dataDir, datadir::file(dataDir, QStringLiteral("actual.mdb")),
                       QStringLiteral("el registro de la cerda de cría %1").arg(code));
    const QString target = registers::sowFile(dataDir, code);
    // Has to come before the copy, which needs the target name to be unused.
    archiveLeftover(p, target, QStringLiteral("Cerda"), code);
    db::Connection& c = p.db();
    // Answers the alias under which the new file is attached; `editCard` puts it in front of the
    // table name.
    const QString card = p.create(datadir::file(dataDir, QStringLiteral("cerdas.mdb")), target);
    QVariant modulo;
    if (!in.cage.trimmed().isEmpty()) {
        // Read again because the cage may have been taken since the first check. The row and
        // module used below come from this second reading.
        const auto cage = freeCage(c, in.cage);
        if (!cage) {
            out.refusal = noCage;
            return out;  // the posting is not committed: the copy goes again
        }
        modulo = cage->modulo;
        // The occupation starts on the registration date typed, not on today's date. Setting
        // `Ocupado` takes the cage out of the list of free ones.
        c.write(QStringLiteral("UPDATE main.JaulasLac SET Ocupado = 1, Cerda = ?, Lote = ?, Animal = ?, "
                               "Fechaocupacion = ? WHERE rowid = ?"),
                {code, animal->lot, animal->number, storedDate(in.registered), cage->rid});
    }
    // The farrowings before registration start both counters, so 3 typed gives 3 in `AntNoPartos`
    // and in `AcumPartos`. The cage is written as the box shows it, blanks included, and the
    // module stays NULL when no cage was chosen.
    editCard(c, card,
             {"numero", "estado", "Peso", "AntUltimoPart", "FechaRegistro", "AntNoPartos", "AcumPartos",
              "Fechanacimiento", "Procedencia", "Notetas", "Observaciones", "JaulaGest", "Modulo"},
             {code, registers::kRest, storedNumber(in.weight), storedDate(in.lastFarrowing),
              storedDate(in.registered), num::leading(in.previous), num::leading(in.previous), storedDate(in.born),
              in.origin, teats, in.notes + u' ', in.cage, modulo});
    // The cage and the card are already written by now, but a refusal here returns without a
    // commit and takes them back too.
    if (auto dup = duplicate(c, code, false)) {
        out.refusal = dup;
        return out;
    }
    // `Archivo` holds the bare file name, without its folder. The state is the same one written on
    // the card, and the two must agree.
    c.write(QStringLiteral("INSERT INTO main.Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) "
                           "VALUES (?, ?, ?, ?, 1, ?)"),
            {code, animal->lot, animal->number, code + QStringLiteral(".mdb"), registers::kRest});
    out.booked = p.commit();
    // Set after the commit, so a code in the result means that the registration was booked.
    out.code = code;
    return out;
}

// Follows the sow's path without a cage, and the weight is the one box corrected silently. The
// duplicate check gives the boar register precedence.
Registered registerBoar(const QString& dataDir, BoarInput& in)
{
    Registered out;
    std::optional<Animal> animal;
    out.refusal = checkAnimalAndDates(dataDir, in.lot, in.animal, in.born, in.registered, animal);
    if (out.refusal)
        return out;
    if (!num::figure(in.weight, num::Kind::Kilos))
        in.weight.clear();
    const QString code = animal->code();
    if (auto dup = duplicate(dataDir, code, true)) {
        out.refusal = dup;
        return out;
    }

    posting::Posting p(dataDir, datadir::file(dataDir, QStringLiteral("actual.mdb")),
                       QStringLiteral("el registro del reproductor %1").arg(code));
    const QString target = registers::boarFile(dataDir, code);
    archiveLeftover(p, target, QStringLiteral("Verraco"), code);
    db::Connection& c = p.db();
    const QString card = p.create(datadir::file(dataDir, QStringLiteral("verracos.mdb")), target);
    // Repeated on the posting's connection before the card is filled in; returning here leaves the
    // posting uncommitted, and the copied file goes with it.
    if (auto dup = duplicate(c, code, true)) {
        out.refusal = dup;
        return out;
    }
    // Unlike the sow's card, this one also records the lot and the animal's number in fields of
    // their own.
    editCard(c, card, {"numero", "Lote", "Animal", "Peso", "Fecharegistro", "FechaNacimient", "Observaciones"},
             {code, animal->lot, animal->number, storedNumber(in.weight), storedDate(in.registered),
              storedDate(in.born), in.notes + u' '});
    // The registration date is kept in the register row as well as on the card, and `ciclo` starts
    // at 0.
    c.write(QStringLiteral("INSERT INTO main.Verracos (Numero, Lote, Animal, Archivo, Fecha, Activo, ciclo) "
                           "VALUES (?, ?, ?, ?, ?, 1, 0)"),
            {code, animal->lot, animal->number, code + QStringLiteral(".mdb"), storedDate(in.registered)});
    out.booked = p.commit();
    out.code = code;
    return out;
}

}  // namespace herd

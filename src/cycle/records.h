#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

#include "database.h"
#include "registers.h"

// A sow's reproductive cycle as her own file and the farm index keep it: her
// states, the number of each cycle, and how the rows of a cycle, a mating and
// a piglet are found.
namespace cycle {

// Her states, stored alike in `Cerdas.Estado` and in her card's `estado`.
inline const QString& kRest = herd::registers::kRest;
inline const QString& kGestation = herd::registers::kGestation;
inline const QString& kLactation = herd::registers::kLactation;

// A sow in this state may be mated: any stored state but gestation and
// lactation (compared exactly); a sow with no state at all is not offered.
bool mateable(const QVariant& estado);
// A sow in this state can farrow; one in lactation can be weaned.
bool inGestation(const QVariant& estado);
bool inLactation(const QVariant& estado);

// The cycle a mating opens: the card's `CicloNo` read as a number (empty
// reads 0) plus 1, as plain decimal text ("1", "4").
QString nextCycle(const QVariant& cicloNo);

// Which of several matching rows a reader keeps.
enum class Pick { First, Last };

// Rows of a sow's or boar's own file, reached on a connection where the file
// is `alias` ("main" when it is the connection's own file). Each answers the
// row with its rowid as "rid", or nothing.

// The cycle row the farrowing completes: `Numero` equal to the trimmed cycle
// number, the stored text as it is.
std::optional<QSqlRecord> cycleToFarrow(db::Connection& c, const QString& alias, const QString& cycle);
// The cycle row a piglet's death corrects: trimmed `Numero` equal to the
// trimmed cycle.
std::optional<QSqlRecord> cycleOfPiglet(db::Connection& c, const QString& alias, const QString& cycle);
// The sow's mating that opened a cycle: trimmed `Ciclo` equal to the trimmed
// cycle, the first or the last such row.
std::optional<QSqlRecord> matingOfCycle(db::Connection& c, const QString& alias, const QString& cycle, Pick pick);
// A piglet she nurses, by its trimmed number; the first match.
std::optional<QSqlRecord> piglet(db::Connection& c, const QString& alias, const QString& numero);

// A sow's row in `Cerdas` of the farm file at `alias`: the first whose
// trimmed `Numero` equals the trimmed code.
std::optional<QSqlRecord> sowRow(db::Connection& c, const QString& alias, const QString& code);
// The row the farrowing writes her state to: `Numero` equal to the trimmed
// code, the stored text as it is.
std::optional<QSqlRecord> sowRowToFarrow(db::Connection& c, const QString& alias, const QString& code);
// A boar's row in `Verracos`: the first whose trimmed `Numero` equals the
// trimmed code.
std::optional<QSqlRecord> boarRow(db::Connection& c, const QString& alias, const QString& code);

// The own file of the sow with breeding code `code`, by her `Cerdas` row.
// Throws Failure naming her when the name is not a plain file name or the
// file is not there.
QString existingSowFile(const QString& dataDir, const QSqlRecord& row, const QString& code);

}  // namespace cycle

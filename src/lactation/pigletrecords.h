#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The piglet rows of a nursing sow: edited through a scratch copy and
// written back whole, and their work flags.
namespace lactation {

// Empties the scratch table `lechonesall` of "temp.mdb" and fills it with the
// piglet rows of the sow's file, in table order; answers how many. Throws
// Failure with nothing changed.
int copyPigletsToScratch(const QString& dataDir, const QString& sowFile);

// Replaces the sow's piglet rows with the scratch rows, in their order, in
// one transaction. Refused before anything is written, with "Numero de animal
// repetido" when a number (trimmed) occurs twice and "Numero de animal vacio"
// when a row has none. Throws Failure.
void writeBackPiglets(const QString& dataDir, const QString& sowFile);

// The four routine jobs of a piglet.
struct PigletJobs {
    bool castrado = false;
    bool descolmillado = false;
    bool descolado = false;
    bool marcado = false;
    bool operator==(const PigletJobs&) const = default;
};

// The numbers of the sow's piglets, as text, in table order. Throws Failure.
QStringList pigletNumbers(const QString& sowFile);

// The jobs recorded for the first piglet whose number (trimmed) is the one
// given; nothing when none has it. A flag with no value reads false.
std::optional<PigletJobs> pigletJobs(const QString& sowFile, const QString& piglet);

// Sets the four flags to `jobs` on the first piglet with the number given, or
// on every piglet when no number is given; nothing else of the rows changes.
// One transaction. Throws Failure.
void registerJobs(const QString& dataDir, const QString& sowFile, const std::optional<QString>& piglet,
                  const PigletJobs& jobs);

}  // namespace lactation

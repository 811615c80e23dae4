#pragma once
#include <QString>

// Names shared by everything that reads or writes the breeding registers.
namespace herd::registers {

// A sow's state when registered and after each weaning.
inline const QString kRest = QStringLiteral("Descanso");

// True for a breeding code fit to name a file of its own: not empty, no
// separator, no "..", no drive mark.
bool isFitCode(const QString& code);

// The own file of a sow or boar by its code: "cerdas/<code>.mdb",
// "verracos/<code>.mdb", found without regard to case.
QString sowFile(const QString& dataDir, const QString& code);
QString boarFile(const QString& dataDir, const QString& code);

// The own file a register row's `Archivo` names in its folder; empty when the
// stored name is not a plain file name.
QString storedSowFile(const QString& dataDir, const QString& archivo);
QString storedBoarFile(const QString& dataDir, const QString& archivo);

}  // namespace herd::registers

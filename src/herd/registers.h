#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Names shared by everything that reads or writes the breeding registers.
namespace herd::registers {

// A sow's state when registered and after each weaning.
inline const QString kRest = QStringLiteral("Descanso");
// Her states from a mating to the farrowing, and from it to the weaning.
inline const QString kGestation = QStringLiteral("Gestacion");
inline const QString kLactation = QStringLiteral("Lactancia");

// True for a breeding code fit to name a file of its own: not empty, no
// separator, no "..", no drive mark, no quote.
bool isFitCode(const QString& code);

// The own file of a sow or boar by its code: "cerdas/<code>.mdb",
// "verracos/<code>.mdb", found without regard to case.
QString sowFile(const QString& dataDir, const QString& code);
QString boarFile(const QString& dataDir, const QString& code);

// The own file a register row's `Archivo` names in its folder; empty when the
// stored name is not a plain file name.
QString storedSowFile(const QString& dataDir, const QString& archivo);
QString storedBoarFile(const QString& dataDir, const QString& archivo);

// The own file of a register row (its `Archivo`); Failure with a message
// naming the animal when the stored name is not a plain file name.
QString ownSowFile(const QString& dataDir, const QSqlRecord& row);
QString ownBoarFile(const QString& dataDir, const QSqlRecord& row);

}  // namespace herd::registers

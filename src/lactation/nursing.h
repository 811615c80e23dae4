#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "database.h"
#include "mating.h"

// What every lactation window reads of the breeding register: the sows in
// lactation, a sow's own file and card, and the piglets she nurses.
namespace lactation {

QString farmFile(const QString& dataDir);

// The codes of the sows whose `Estado` is exactly "Lactancia", in table
// order; `any` is false when `Cerdas` has no row at all. Throws Failure.
cycle::Choices nursingSows(const QString& dataDir);

// A sow found in `Cerdas` by her trimmed code, with her own file.
struct Sow {
    QString code;  // as stored, trimmed
    QString file;
};
// Nothing when no row has the code. Throws Failure when the register cannot
// be read or her row names no plain file.
std::optional<Sow> findSow(const QString& dataDir, const QString& code);

// A sow's card as the lactation windows show it beside her, values as stored.
struct SowShown {
    QString file;      // her own file
    QString piglets;   // NoLechones
    QString teats;     // Notetas
    QString farrowed;  // FechaIniciaLactatancia
};
// Nothing when no `Cerdas` row has the code. Throws Failure.
std::optional<SowShown> sowShown(const QString& dataDir, const QString& code);

// Her card, the one row of `configuracion` of the file at `alias`, with its
// rowid as "rid". Throws Failure when the file has none.
QSqlRecord card(db::Connection& c, const QString& alias, const QString& code);

// The numbers of the piglets a sow nurses, in table order; empty when no
// `Cerdas` row has the code. Throws Failure.
QStringList pigletsOf(const QString& dataDir, const QString& sow);

}  // namespace lactation

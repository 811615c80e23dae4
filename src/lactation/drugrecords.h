#pragma once
#include <QString>
#include <optional>

// The drug and procedure rows of a nursing sow's litter, as the correction
// grid shows them beside her card.
namespace lactation {

struct DrugRecordsSow {
    QString file;      // her own file, whose `Drogalechones` the grid shows
    QString farrowed;  // Label5: FechaIniciaLactatancia
    QString piglets;   // Label6: NoLechones
};
// Nothing when no `Cerdas` row has the code. Throws Failure.
std::optional<DrugRecordsSow> drugRecordsSow(const QString& dataDir, const QString& code);

// The rows' `costo` added up, an empty value counting as 0; `Cantidad`
// takes no part. Throws Failure.
double drugRecordsTotal(const QString& sowFile);

}  // namespace lactation

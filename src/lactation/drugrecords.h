#pragma once
#include <QString>

// The drug and procedure rows of a nursing sow's litter, as the correction
// grid shows them beside her card.
namespace lactation {

// The rows' `costo` added up, an empty value counting as 0; `Cantidad`
// takes no part. Throws Failure.
double drugRecordsTotal(const QString& sowFile);

}  // namespace lactation

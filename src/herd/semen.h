#pragma once
#include <optional>

#include "catalog.h"

// The insemination products of "actual.mdb": each one everything needed for
// one insemination, with its doses in stock and its cost, listed and found
// by its description; codes come from the counter `Ultimo.semen`.
namespace herd {

const supplies::Catalogue& semenProducts();

// Stock and cost must each be empty (or blank) or a figure a farm can have:
// doses in stock as kilos are bounded, the cost as money.
std::optional<supplies::Refusal> checkSemen(const supplies::Texts& t);

}  // namespace herd

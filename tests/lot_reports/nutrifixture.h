#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "fixture.h"

// A lot fed two feeds over four days, written straight into its file, and
// the feed catalogue. Lot 8 (4 head, started 01/01/2024):
//   day 1 and 2: slot 1 "Inicio" 100, slot 2 "Engorde" 50
//   day 3:       slot 1 "Inicio" 100, slot 2 "Engorde" 100
//   day 4:       slot 1 " inicio " 100, slot 2 "Ninguno" without quantity
// "Inicio" holds 20 protein, 5 fat, 10 moisture, 4 ash and no fibre at all
// (an empty field); "Engorde" 12, 4, 12, 6 and 5.
namespace nutrifixture {

inline const QDate kDay1(2024, 1, 1);

// One feeding day; a slot is a name and a quantity (an invalid QVariant
// leaves the quantity empty), slot 1 first.
void addDay(const FixtureFarm& farm, int lot, const QDate& day, const QList<QPair<QString, QVariant>>& feed);
void addFeed(const FixtureFarm& farm, const QString& name, const QVariantList& contents);

// Lot 8 as above, handed over as the lot chooser does; answers its file.
QString twoFeedsLot(FixtureFarm& farm);

}  // namespace nutrifixture

#pragma once
#include <QString>
#include <array>

// The seven feed slots of a feeding day. A lot's day (`Alimxdia1`) names its
// slots irregularly (`cantidad`, `cant02`, `can04`...); the lactation days of a
// sow's file (`alimentacionlechones`, `alimentacioncerda`) number theirs
// (`c1`, `val1`, `cod1`...). Every walk over the slots goes through these
// tables, so no field name is written twice.
namespace feedslots {

struct Slot {
    const char* feed;      // the feed's name in the catalogue
    const char* quantity;  // quantity given that day
    const char* value;     // unit cost

    QString feedField() const { return QString::fromLatin1(feed); }
    QString quantityField() const { return QString::fromLatin1(quantity); }
    QString valueField() const { return QString::fromLatin1(value); }
};

inline constexpr int kCount = 7;
using Layout = std::array<Slot, kCount>;

// A fattening lot's `Alimxdia1`.
inline constexpr Layout kLot{{{"Alimento", "cantidad", "valor"},
                       {"Ali02", "cant02", "val02"},
                       {"Ali03", "cant03", "val03"},
                       {"Ali04", "can04", "val04"},
                       {"Ali05", "can05", "val05"},
                       {"Ali06", "cant06", "val06"},
                       {"Ali07", "cant07", "val07"}}};

// A sow's lactation feeding days.
inline constexpr Layout kLactation{{{"cod1", "c1", "val1"},
                             {"cod2", "c2", "val2"},
                             {"cod3", "c3", "val3"},
                             {"cod4", "c4", "val4"},
                             {"cod5", "c5", "val5"},
                             {"cod6", "c6", "val6"},
                             {"cod7", "c7", "val7"}}};

}  // namespace feedslots

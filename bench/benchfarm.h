#pragma once
// Rows the benchmarks' farms share.
#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>

#include "database.h"
#include "feedslots.h"

namespace benchfarm {

// A lot's feeding days from `first` on, every slot filled with a random
// quantity and unit price, each day shared by `head` animals.
inline void addFeedingDays(db::Connection& lot, const QDate& first, int days, int head, QRandomGenerator& rng)
{
    QStringList fields{QStringLiteral("Fecha"), QStringLiteral("animales")};
    for (const feedslots::Slot& s : feedslots::kLot)
        fields << s.quantityField() << s.valueField();
    const QString sql = QStringLiteral("INSERT INTO Alimxdia1 (%1) VALUES (?%2)")
                            .arg(fields.join(u','), QStringLiteral(",?").repeated(fields.size() - 1));
    for (int d = 0; d < days; ++d) {
        QVariantList v{first.addDays(d).toString(Qt::ISODate), head};
        for (int s = 0; s < feedslots::kCount; ++s)
            v << 50 + rng.bounded(200.0) << 0.2 + rng.bounded(1.5);
        lot.exec(sql, v);
    }
}

}  // namespace benchfarm

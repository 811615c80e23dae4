#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// Switching lots of the lot index between active and inactive. Nothing else
// of a lot changes: its row, its file and its animals stay.
namespace lotactivation {

struct IndexRow {
    qint64 rid = 0;  // the row's place in the index
    QVariant codigo;
    QVariant fechaInicia;
    QVariant numeroCerdos;
    QVariant archivo;
    bool activo = false;
};

// Every row of the lot index, active and inactive, in index order.
QList<IndexRow> indexRows(const QString& dataDir);

// Stores the lot's state. Throws Failure when the row is gone or the file
// cannot be written.
void setActive(const QString& dataDir, qint64 rid, bool active);

}  // namespace lotactivation

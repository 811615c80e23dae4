#pragma once
#include <QObject>

// Tells when a write reached the data for good: a commit, or a write outside
// a transaction, to a file other than the scratch file (see db::isScratch).
// A window takes it as the moment what the user typed into it was stored.
class Stored : public QObject {
    Q_OBJECT
public:
    static Stored& notice();

signals:
    void stored();
};

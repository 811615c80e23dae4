#pragma once
#include <QtGlobal>

// How much reached the data for good: the storage counts each commit, and
// each write outside a transaction, to a file other than the scratch file
// (see db::isScratch). Whoever runs a step compares the count before and
// after to tell whether the step wrote data.
namespace stored {

quint64 count();
// Called by the storage when a write reached a data file.
void reached();

// While one lives, writes reach no data: rows put in a staging table of a
// data file only to be shown or printed, which the next staging replaces.
class Staging {
public:
    Staging();
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
};

}  // namespace stored

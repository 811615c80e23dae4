/*
 * Counts the calls to reached() made while no Staging object is alive.
 */
#include "stored.h"

namespace stored {
namespace {
quint64 storedWrites = 0;
// A depth rather than a flag, so that scopes can nest.
int stagingScopes = 0;
}  // namespace

quint64 count() { return storedWrites; }

void reached()
{
    if (stagingScopes == 0)
        ++storedWrites;
}

Staging::Staging() { ++stagingScopes; }
Staging::~Staging() { --stagingScopes; }

}  // namespace stored

/*
 * Holds one shared set of hand-over slots and the normalized data directory, which must be set
 * before dataPath() builds a path from it.
 */
#include "handover.h"

#include "paths.h"

namespace {
HandOver g_slots;
QString g_camino;
}  // namespace

HandOver& Variables() { return g_slots; }
void resetVariables() { g_slots = HandOver(); }

QString Camino() { return g_camino; }
void setCamino(const QString& dataDirectory) { g_camino = paths::normalize(dataDirectory); }

QString dataPath(const QString& name)
{
    return paths::resolve(g_camino + paths::normalize(name));
}

#pragma once
#include <QString>

namespace db {

// Files held open by a connection of this program.
bool isHeld(const QString& path);
// How many connections of this program hold the file (attached or opened).
int holdCount(const QString& path);

}  // namespace db

// File operations that refuse to touch a file that a connection holds.
namespace files {
void copy(const QString& from, const QString& to);   // never overwrites
void remove(const QString& path);
void move(const QString& from, const QString& to);   // never overwrites
bool exists(const QString& path);
}  // namespace files

#pragma once
#include <QString>

namespace db {

// A data folder this program must not write while it runs: a start that
// could neither finish nor undo a posting a kill cut short leaves the farm
// for reading only, so that no change made now is undone by the recovery of
// a later start. Every row written, every transaction begun, every schema
// change and every file copied, moved or removed in the folder (or below
// it) is refused with `why` until the program ends. allowWrites() lifts
// every such refusal (a new start does).
void refuseWrites(const QString& dir, const QString& why);
void allowWrites();
// Why a file may not be written now; empty when it may.
QString writeRefusal(const QString& path);
// Whether a failure's text is a write refused as above: the reason given
// to refuseWrites, which every refused write throws as it stands.
bool isWriteRefusal(const QString& text);

// Files not even opened while the program runs: each is half of a write
// over several files that a start could not settle, and opening it would
// roll it back alone. allowWrites() lifts this too.
void refuseOpening(const QStringList& files, const QString& why);
// Why a file may not be opened now; empty when it may.
QString openRefusal(const QString& path);

}  // namespace db

#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// SQLite's own commit over several files: its super-journal ("<main>-mj"
// and a random part, beside the main file) lists each file's rollback
// journal by full path, and each such journal names the super-journal in
// its tail, by full path too. Opening a file whose journal names a
// super-journal that is not at that path takes the commit as done and
// drops the journal; one that is there rolls the file back, and the
// super-journal goes once no journal it lists names it. These read those
// names and give them anew, where a folder of the commit has gone since.
namespace superjournal {

// Whether the file's name is a super-journal's.
bool isSuperJournal(const QString& path);

// The super-journal a rollback journal names in its tail; nothing when it
// names none (a journal whose commit had not reached it, or a tail cut or
// damaged: SQLite then rolls the file back on its own). Failure when the
// journal cannot be read.
std::optional<QString> namedIn(const QString& journal);

// The rollback journals a super-journal lists; nothing when it is gone.
// Failure when it cannot be read.
std::optional<QStringList> listIn(const QString& superJournal);

// The journal's tail made to name the super-journal at `superJournal`, and
// the super-journal made to list `journals`: each file replaced whole, on
// the disk before it takes its name (a cut write leaves the file as it
// was). Failure naming the file when it cannot be done.
void nameIn(const QString& journal, const QString& superJournal);
void listIn(const QString& superJournal, const QStringList& journals);

}  // namespace superjournal

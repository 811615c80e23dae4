#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// Repair of the program's database files: a sound file is rewritten as a
// compacted copy, which replaces it only when the copy holds everything the
// file held; a damaged file has what can still be read salvaged into a new
// file, the damaged original kept beside it.
namespace filerepair {

// The system files of a data directory, in the order in which they are repaired.
const QStringList& systemFiles();

struct Outcome {
    enum class Kind {
        Repaired,  // sound, compacted with everything in it
        Salvaged,  // damaged; what could be read is in a new file under its name
        Renewed,   // the scratch file, unreadable: set aside and made anew, empty
        Empty,     // a 0-byte file: nothing to repair, left as it was
        Failed,    // not repaired, left as it was
    };
    Kind kind = Kind::Repaired;
    QString text;  // what happened, naming the file; empty when Repaired
};

// Repairs one file. A file that cannot be repaired is left as it was; the
// scratch file is renewed instead when it cannot be read (renewScratch).
Outcome repairFile(const QString& path);

// The scratch file ("temp.mdb") holds only the lines an open window has
// staged: when it cannot be read, it is set aside beside itself as the
// repair keeps a damaged file ("temp.mdb.dañado") and made anew, empty, so
// that no window is kept from opening by it. Nothing when it reads, is
// missing, is held open or may not be written now; else what was done
// (Renewed) or why it could not be (Failed), naming the file.
std::optional<Outcome> renewScratch(const QString& path);

}  // namespace filerepair

/*
 * Keeps the notes of Notas.mdb in memory with a current position, and writes changes back one note
 * at a time. open() must come first, as it loads the list. While pending_ is set the current note
 * is new_, standing after the last stored one; otherwise it is notes_[index_]. Moving and starting
 * a new note both store first, so a failed write throws before the position changes.
 */
#include "notes_book.h"

#include "database.h"
#include "dates.h"
#include "failure.h"
#include "paths.h"

#include <QSqlRecord>

NotesBook::NotesBook(QString dataDir) : dataDir_(std::move(dataDir)) {}

QString NotesBook::file() const { return paths::join(dataDir_, QStringLiteral("Notas.mdb")); }

void NotesBook::reload()
{
    db::Connection c(file());
    QList<Note> notes;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT rowid AS rid, Nombre, Nota, Fecha FROM notas ORDER BY rowid"))) {
        Note n;
        n.rid = r.value(QStringLiteral("rid")).toLongLong();
        n.nombre = r.value(QStringLiteral("Nombre")).toString();
        n.nota = r.value(QStringLiteral("Nota")).toString();
        n.fecha = r.value(QStringLiteral("Fecha")).toString();
        notes << n;
    }
    // Replaced only after every row was read, so an exception while reading leaves the old list in
    // place.
    notes_ = notes;
    index_ = 0;
    changed_ = false;
    // An empty book starts on a new note, which keeps current() and edit() from indexing an empty
    // list.
    pending_ = notes_.isEmpty();
    new_ = Note{};
    open_ = true;
}

void NotesBook::open() { reload(); }

// With three stored notes a new one reads "4 de 4".
int NotesBook::position() const { return pending_ ? count() + 1 : index_ + 1; }

QString NotesBook::caption() const
{
    const int total = pending_ ? count() + 1 : count();
    return QStringLiteral("Nota No.: %1 de %2").arg(position()).arg(total);
}

const NotesBook::Note& NotesBook::current() const { return pending_ ? new_ : notes_[index_]; }

void NotesBook::edit(const QString& nombre, const QString& nota)
{
    Note& n = pending_ ? new_ : notes_[index_];
    if (n.nombre == nombre && n.nota == nota)
        return;
    n.nombre = nombre;
    n.nota = nota;
    // A new note needs no flag: store() judges it by its text.
    if (!pending_)
        changed_ = true;
}

void NotesBook::store()
{
    db::Connection c(file());
    if (pending_) {
        // Its date is the program's: a note nobody wrote in is never stored.
        if (new_.nombre.isEmpty() && new_.nota.isEmpty())
            return;
        c.write(QStringLiteral("INSERT INTO notas (Nombre, Nota, Fecha) VALUES (?, ?, ?)"),
                {new_.nombre, new_.nota, new_.fecha.isEmpty() ? QVariant() : QVariant(new_.fecha)});
        Note stored = new_;
        // Asked on the same connection as the INSERT, because SQLite keeps this number per
        // connection.
        stored.rid = c.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        notes_ << stored;
        index_ = int(notes_.size()) - 1;
        pending_ = false;
        new_ = Note{};
        return;
    }
    if (!changed_)
        return;
    const Note& n = notes_[index_];
    if (c.write(QStringLiteral("UPDATE notas SET Nombre = ?, Nota = ? WHERE rowid = ?"), {n.nombre, n.nota, n.rid}) != 1)
        throw Failure(QStringLiteral("La nota ya no está en la libreta; no se pudo guardar."));
    changed_ = false;
}

void NotesBook::move(Move m)
{
    store();
    if (notes_.isEmpty())
        return;  // only the new note, which holds nothing yet
    // A new note that held nothing is dropped; it stood after the last note.
    int at = index_;
    if (pending_) {
        pending_ = false;
        new_ = Note{};
        // With three notes this is 3, so Previous lands on index 2, the last note.
        at = count();
    }
    switch (m) {
    case Move::First: at = 0; break;
    case Move::Previous: at = at - 1; break;
    case Move::Next: at = at + 1; break;
    case Move::Last: at = count() - 1; break;
    }
    // Moving past either end stays on the end note.
    index_ = qBound(0, at, count() - 1);
}

void NotesBook::first() { move(Move::First); }
void NotesBook::previous() { move(Move::Previous); }
void NotesBook::next() { move(Move::Next); }
void NotesBook::last() { move(Move::Last); }

void NotesBook::newNote(const QDate& date)
{
    // Stored before new_ is overwritten, or an unsaved new note would be lost.
    store();
    pending_ = true;
    new_ = Note{};
    new_.fecha = dates::iso(date);
}

void NotesBook::remove()
{
    if (!pending_ && !notes_.isEmpty()) {
        db::Connection c(file());
        c.write(QStringLiteral("DELETE FROM notas WHERE rowid = ?"), {notes_[index_].rid});
    }
    // Also drops a pending note unsaved, and returns to the first note.
    reload();
}

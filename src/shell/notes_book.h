#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The notes book over the table notas of Notas.mdb: one current note at a
// time, in table order. A new note is pending until it is stored; the
// current note is stored when another one becomes current, when a new one is
// started, and whenever the window asks (on leaving, at exit). A pending note
// with nothing written in it (a date alone) is never stored.
class NotesBook {
public:
    struct Note {
        qint64 rid = 0;  // 0 while the note is not stored
        QString nombre;
        QString nota;
        QString fecha;   // stored form; empty when the note has no date
    };

    explicit NotesBook(QString dataDir);

    // Reads the book; the first note is current, or a new undated note when
    // the book is empty. Throws Failure.
    void open();
    bool isOpen() const { return open_; }

    int count() const { return int(notes_.size()); }
    // 1 for the first note; a pending note comes after the stored ones.
    int position() const;
    QString caption() const;  // "Nota No.: 2 de 5"
    const Note& current() const;
    bool pending() const { return pending_; }

    // What the boxes of the current note now hold.
    void edit(const QString& nombre, const QString& nota);

    // Moves (each stores the current note first; they stop at the ends). Throw Failure.
    void first();
    void previous();
    void next();
    void last();

    // Stores the current note and starts a new one with the given date (a
    // null date leaves it undated). Throws Failure.
    void newNote(const QDate& date);

    // Deletes the current note (a pending one is dropped) and reads the book
    // again; its first note becomes current. Throws Failure.
    void remove();

    // Stores the current note when it is new and holds something, or when it
    // was changed. Throws Failure; the note stays current and unchanged then.
    void store();

private:
    enum class Move { First, Previous, Next, Last };
    QString file() const;
    void reload();
    void move(Move m);

    QString dataDir_;
    QList<Note> notes_;
    int index_ = 0;
    Note new_;
    bool pending_ = false;
    bool changed_ = false;
    bool open_ = false;
};

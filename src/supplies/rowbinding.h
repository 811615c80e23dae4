#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog.h"

class QWidget;

namespace supplies {

// Gives the members of a window's control arrays their indexed names: a
// control named "txtFields_12" in its form becomes "txtFields(12)".
void nameArrayMembers(QWidget* window, const QStringList& arrays);

// The text of a box (line, several lines, or a check box as "1"/"0").
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);

// The boxes of a catalogue window bound to the one row it shows: no row, a
// stored row picked by the user, or a new row not stored yet. A shown row's
// edits are written to it when it stops being shown (store()); a new row is
// written by insert(). Only fields whose box changed are written. While no
// row is shown nor begun the window says it shows no entry (edits::kNoEntry).
class RowBinding {
public:
    RowBinding(const Catalogue& catalogue, QWidget* window);

    enum class State { None, Shown, New };
    State state() const { return state_; }
    bool shown() const { return state_ == State::Shown; }
    bool pendingNew() const { return state_ == State::New; }

    QWidget* box(const QString& field) const;
    Texts texts() const;
    // True when a shown row's boxes differ from what the row holds.
    bool edited() const;
    // The fields of a shown row whose boxes the user changed: what store() writes.
    Texts changedTexts() const;

    // Empties the boxes; no row is shown.
    void clear();
    // Shows a stored row.
    void show(const QString& dataDir, qint64 rowid);
    // Starts a new row with its code in the code box (the boxes emptied).
    void startNew(long long code);
    // Writes the shown row's changed fields; nothing for no row or a new one.
    void store(const QString& dataDir);
    // Writes the new row; no row is shown afterwards.
    void insert(const QString& dataDir);
    // Deletes the shown row; no row is shown afterwards.
    void remove(const QString& dataDir);

private:
    void setState(State state);

    const Catalogue& catalogue_;
    QWidget* window_;
    State state_ = State::None;
    qint64 rowid_ = -1;
    Texts loaded_;
};

}  // namespace supplies

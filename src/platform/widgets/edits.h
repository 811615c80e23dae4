#pragma once
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace edits {

// The header role by which a model says that none of a column's cells takes
// a tick: false on the column's heading (Qt::Horizontal) and the watch reads
// none of its cells, so that a table of thousands of rows opens at once. A
// column whose heading answers nothing is read cell by cell.
constexpr int kTicksRole = Qt::UserRole + 0x544b;

// The dynamic property of a box the program fills with what it proposes
// for the next entry, as a posting's date box shows today (set by preset).
// The user's change of it alone holds nothing of a row to lose: it counts
// only beside another change of the window, or once one of the window's
// choosers (keys::kChooser) holds a pick.
inline constexpr const char* kPreset = "editsPreset";
// Puts the proposed text into the box and marks it so.
void preset(QLineEdit* box, const QString& text);

// The dynamic property by which a window says it shows no entry for the
// user's changes to belong to (a record editor with no record picked and
// none begun): while it is true, nothing changed in its boxes, options and
// lists counts; rows typed into a grid still do.
inline constexpr const char* kNoEntry = "editsNoEntry";

// What the user has changed in a window since it opened or since what it
// showed was last stored: a box typed into, a check box, option, drop-down,
// spin box or date box set by the user otherwise than the program last put
// it, the marks of a list that takes several, the entries of a list ticked
// otherwise than the program last ticked them, a grid with a row being
// edited or with rows typed into its scratch table. What the program itself
// puts in a control counts for nothing, save what the user had put there
// before (a refused text put back): that stays the user's.
// A control that chooses what the window works on (keys::kChooser, such as
// a record navigator or a catalogue's list of names) is no change of data.
// Nothing counts in a window that shows no entry (kNoEntry), nor a preset
// box changed alone (kPreset).
class Watch : public QObject {
public:
    explicit Watch(QWidget* window);

    // Follows the window's controls, those added since included.
    void follow();
    // Takes what the window shows now as stored.
    void settle();
    // Whether the user has changed anything since.
    bool changed() const;
    // Throws away what the user changed: each control changed shows again
    // what the program last put in it, each list its settled marks and the
    // ticks the program last set, and a grid's row being edited its stored
    // values (a row being added goes).
    void discard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control's state before a change whose author is not known yet: a
    // drop-down or an option says it was the user's only after the change,
    // and a key or click on it starts the user's change afresh.
    struct Before {
        bool dirty = false;
        QString before;
        QSet<QString> userValues;
        QString shown;
    };

    QString marksOf(QWidget* list) const;
    void followControl(QWidget* control);
    void followByGesture(QWidget* control);
    void followByFocus(QWidget* control);
    void programSet(QWidget* control);
    void userChanged(QWidget* control);
    void gestureChanged(QWidget* control);
    void userGesture(QWidget* control);
    void followList(QAbstractItemView* list);
    static QList<QPair<int, int>> cellsOf(const QAbstractItemView* list);
    static QList<QPair<int, int>> ticksOf(const QAbstractItemView* list);
    QList<QPair<int, int>> programTicks(QAbstractItemView* list);
    bool ticksChanged(QAbstractItemView* list) const;
    bool choiceMade() const;

    QWidget* window_;
    QHash<QWidget*, QString> settled_;   // each list's marks
    QSet<QWidget*> followed_;
    QHash<QWidget*, QString> shown_;     // each control's value as last seen
    QHash<QWidget*, QString> before_;    // a control's value before the user's change, put there by the program
    QSet<QWidget*> dirty_;               // the controls the user set otherwise than the program last did
    // The values the user gave a dirty control: the program putting one
    // back keeps the control the user's.
    QHash<QWidget*, QSet<QString>> userValues_;
    QHash<QWidget*, Before> undecided_;  // changes whose author the next signal tells
    QHash<QWidget*, QList<QPair<int, int>>> programMarks_;  // each list's cells as the program last marked them
    QHash<QWidget*, QList<QPair<int, int>>> programTicks_;  // each list's cells as the program last ticked them
    QSet<QWidget*> ticksMoved_;          // the lists whose ticks the program changed since they were read
    bool discarding_ = false;
    QWidget* editing_ = nullptr;         // the line box whose typing is being followed
};

}  // namespace edits

#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAbstractItemView;
class QWidget;

namespace edits {

// What the user has changed in a window since it opened or since what it
// showed was last stored: a box typed into whose text is no longer what it
// was, the marks of a list that takes several, a grid with a row being
// edited or with rows typed into its scratch table. What the program itself
// puts in a box counts for nothing.
class Watch : public QObject {
public:
    explicit Watch(QWidget* window);

    // Follows the window's boxes, those added since included.
    void follow();
    // Takes what the window shows now as stored.
    void settle();
    // Whether the user has changed anything since.
    bool changed() const;
    // Throws away what the user changed: each box typed into shows again
    // what the program last put in it, each list its settled marks, and a
    // grid's row being edited its stored values (a row being added goes).
    void discard();

private:
    QString marksOf(QWidget* list) const;
    void followBox(QWidget* box);
    void programSet(QWidget* box, const QString& text);
    void userTyped(QWidget* box);
    void followList(QAbstractItemView* list);
    static QList<QPair<int, int>> cellsOf(const QAbstractItemView* list);

    QWidget* window_;
    QHash<QWidget*, QString> settled_;   // each box's text, each list's marks
    QSet<QWidget*> typed_;               // the boxes typed into since
    QSet<QWidget*> followed_;
    QHash<QWidget*, QString> shown_;     // each box's text as last seen
    QHash<QWidget*, QString> before_;    // a box's text before the user's typing, put there by the program
    QSet<QWidget*> dirty_;               // the boxes typed into since the program last set them
    QHash<QWidget*, QList<QPair<int, int>>> programMarks_;  // each list's cells as the program last marked them
    bool discarding_ = false;
    QWidget* editing_ = nullptr;         // the line box whose typing is being followed
};

}  // namespace edits

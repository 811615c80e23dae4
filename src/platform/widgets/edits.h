#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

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

private:
    QString marksOf(QWidget* list) const;

    QWidget* window_;
    QHash<QWidget*, QString> settled_;   // each box's text, each list's marks
    QSet<QWidget*> typed_;               // the boxes typed into since
    QSet<QWidget*> followed_;
};

}  // namespace edits

#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// A button clicked straight from a box, as a quick click or a touchpad tap
// does it: the press takes the focus from the box and the release clicks
// the button before anything queued meanwhile has run.
namespace straight {

// Shows the window as the active one, its activation done. Answers whether
// it became active.
inline bool showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The user puts the focus in the box, types the text over what it held and
// clicks the button at once; then what was queued runs.
inline void clickFrom(QLineEdit* box, const QString& typed, QAbstractButton* button)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, typed);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The columns of a table of such clicks from one box: the text typed, the
// messages the user is told, the box's text afterwards and whether the step
// stored.
inline void columns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("stored");
}

}  // namespace straight

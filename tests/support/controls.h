#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

// A window's control by its given name; a missing control ends the test run.
template <typename T>
T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// What a window test does to a window's controls, found by their names, as
// the user would: type into a box, click a button, pick a list entry.
namespace controls {

// The text of a box of one line or of several.
inline QString text(QWidget& w, const QString& name)
{
    if (auto* e = w.findChild<QLineEdit*>(name))
        return e->text();
    return child<QPlainTextEdit>(w, name)->toPlainText();
}

inline void type(QWidget& w, const QString& name, const QString& t)
{
    if (auto* e = w.findChild<QLineEdit*>(name))
        e->setText(t);
    else
        child<QPlainTextEdit>(w, name)->setPlainText(t);
}

inline void click(QWidget& w, const QString& name) { child<QPushButton>(w, name)->click(); }

inline bool enabled(QWidget& w, const QString& name) { return child<QWidget>(w, name)->isEnabled(); }

// The entries of a list, Combo1 unless named.
inline QStringList entries(QWidget& w, const QString& list = QStringLiteral("Combo1"))
{
    QStringList out;
    auto* c = child<QComboBox>(w, list);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The user picks the entry at index of a list, Combo1 unless named.
inline void pick(QWidget& w, int index, const QString& list = QStringLiteral("Combo1"))
{
    auto* c = child<QComboBox>(w, list);
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// The user picks the first entry of the list that reads so.
inline void pick(QWidget& w, const QString& entry, const QString& list = QStringLiteral("Combo1"))
{
    pick(w, int(entries(w, list).indexOf(entry)), list);
}

// The user clicks the tick box of a list's entry, where the list draws it.
inline void clickTick(QListWidget* list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = list->item(row)->text();
    const QRect tick = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
}

}  // namespace controls

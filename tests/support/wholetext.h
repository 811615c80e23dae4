#pragma once
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>

// Whether a box, a display label or a list shows a value whole in the room it
// has now, as the user would see it.
namespace wholetext {

// The text cursor of a line box, where the box last placed its text.
inline QRect cursorRect(QLineEdit* box) { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

// Where a line box draws its first character when its text is not scrolled.
inline int unscrolledStart(QLineEdit* box)
{
    const QString text = box->text();
    const Qt::Alignment align = box->alignment();
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setText(QStringLiteral("0"));
    box->grab();
    box->setCursorPosition(0);
    const int x = cursorRect(box).center().x();
    box->setAlignment(align);
    box->setText(text);
    return x;
}

// A line box shows its whole text when, scrolled to show its end as the box
// does while typing, its first character is still in view.
inline bool shows(QLineEdit* box, const QString& value)
{
    const int start = unscrolledStart(box);
    box->setText(value);
    box->setCursorPosition(int(value.size()));
    box->grab();  // painting places the text
    box->setCursorPosition(0);
    return cursorRect(box).center().x() >= start;
}

// A display label: the room it has holds what it says, before the window
// makes room for it.
inline bool shows(QLabel* label, const QString& value)
{
    label->setText(value);
    return label->width() >= label->sizeHint().width();
}

// A list: the room it has holds the entry, by a list of the same kind that
// fits itself to it.
inline bool shows(QComboBox* list, const QString& value)
{
    QComboBox probe;
    probe.setFont(list->font());
    probe.setEditable(list->isEditable());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItem(value);
    return list->width() >= probe.sizeHint().width();
}

// The application font at this share of the normal one, until the scale
// ends; 100 leaves it as it is.
class FontScale {
public:
    explicit FontScale(int percent) : normal_(QApplication::font())
    {
        QFont f = normal_;
        f.setPointSizeF(normal_.pointSizeF() * percent / 100.0);
        QApplication::setFont(f);
    }
    ~FontScale() { QApplication::setFont(normal_); }
    FontScale(const FontScale&) = delete;
    FontScale& operator=(const FontScale&) = delete;

private:
    QFont normal_;
};

}  // namespace wholetext

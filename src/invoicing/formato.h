#pragma once
#include <QStyledItemDelegate>

#include "format.h"
#include "numbers.h"

// A grid column that shows its numbers in a format, right-aligned; what is
// typed and stored stays the plain number.
class Formato : public QStyledItemDelegate {
public:
    Formato(const QString& pattern, QObject* parent) : QStyledItemDelegate(parent), pattern_(pattern) {}
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString t = value.toString();
        return num::isNumber(t) ? fmt::format(num::leading(t), pattern_) : QStyledItemDelegate::displayText(value, locale);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    QString pattern_;
};

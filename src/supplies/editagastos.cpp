/*
 * Shows a lot's other expenses in an editable grid, with the amount column drawn as money. The
 * delegate changes only what is displayed, so the stored values and the editing stay with the
 * grid. Choosing a lot fills the two labels, and a deletion sends the grid back to its first row.
 */
#include "editagastos.h"

#include "ui_editagastos.h"

#include "dates.h"
#include "format.h"
#include "numbers.h"

#include <QStyledItemDelegate>

using namespace supplies;

namespace {

// Shows an amount in the money format; what is not a number as it is.
class MoneyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A number goes through the two-part pattern, the second part serving negative amounts: 1234.5
    // shows as $1,234.50 and -20 as ($20.00). Other text takes the standard display, so an odd
    // stored value stays visible.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString t = value.toString();
        if (!num::isNumber(t))
            return QStyledItemDelegate::displayText(value, locale);
        return fmt::format(num::leading(t), QStringLiteral("$#,##0.00;($#,##0.00)"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which fills the option from the model and would otherwise
        // overwrite the alignment.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

EditaGastos::EditaGastos(QWidget* parent) : LotGridWindow(parent), ui(std::make_unique<Ui::EditaGastos>())
{
    ui->setupUi(this);
    using K = BoundGrid::Kind;
    setUp(QStringLiteral("EditaGastos"), QStringLiteral("OtrosGastos"),
          {{QStringLiteral("Fecha"), QStringLiteral("Fecha"), K::Date},
           {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), K::Text},
           {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), K::Number, {}, false, num::Kind::Kilos},
           {QStringLiteral("Valor"), QStringLiteral("Valor"), K::Number, {}, false, num::Kind::Money}});
    // Column 3, counted from 0, is Valor in the list above; the index must follow when columns are
    // added or moved. The grid is the delegate's parent and deletes it.
    ui->DBGrid1->setItemDelegateForColumn(3, new MoneyDelegate(ui->DBGrid1));
}

EditaGastos::~EditaGastos() = default;

void EditaGastos::showLot(const lots::Lot& lot)
{
    ui->Label6->setText(dates::showText(lot.start));
    ui->Label5->setText(num::text(lot.head));
}

void EditaGastos::removed() { grid()->setCurrentStoredRow(0); }

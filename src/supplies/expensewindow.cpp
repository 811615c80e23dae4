/*
 * Connects the boxes of an expense form to their checks and to the running total, finding each by
 * its object name so that different forms can share the code. A derived window must create those
 * boxes before it calls setUp, which looks them up at once. From then on a change of quantity or
 * value is read back through expense() and shown in `Label4`, while a refused booking comes back
 * through showRefusal.
 */
#include "expensewindow.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "leavecheck.h"
#include "messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace supplies {

ExpenseWindow::ExpenseWindow(QWidget* parent) : SupplyForm(parent) {}

QLineEdit* ExpenseWindow::dateBox() const { return findChild<QLineEdit*>(QStringLiteral("Text6")); }

void ExpenseWindow::setUp(const QString& name)
{
    finishSetup(name, {});
    picker_ = new EscogeFecha(dateBox(), EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setToolTip(QStringLiteral("Escoja la fecha de aplicación del gasto"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    findChild<QBoxLayout*>(QStringLiteral("dateLayout"))->insertWidget(1, picker_);
    checkOnLeave(dateBox(), [this] { checkDate(); }, picker_);

    auto* quantity = findChild<QLineEdit*>(QStringLiteral("Text8"));
    auto* value = findChild<QLineEdit*>(QStringLiteral("Text9"));
    connect(quantity, &QLineEdit::textChanged, this, &ExpenseWindow::showTotal);
    connect(value, &QLineEdit::textChanged, this, &ExpenseWindow::showTotal);
    checkOnLeave(quantity, [this, quantity] { checkEmpty(quantity, QStringLiteral("Cantidad Invalida")); });
    checkOnLeave(value, [this, value] { checkEmpty(value, QStringLiteral("ValorInvalido")); });
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this, &ExpenseWindow::endWork);

    edits::preset(dateBox(), dates::show(Clock::today()));
    // The total is otherwise redrawn only when a box changes, so the first one has to be shown
    // here.
    showTotal();
}

Expense ExpenseWindow::expense() const
{
    return Expense{findChild<QLineEdit*>(QStringLiteral("Text7"))->text(),
                   findChild<QLineEdit*>(QStringLiteral("Text8"))->text(),
                   findChild<QLineEdit*>(QStringLiteral("Text9"))->text(), dateBox()->text()};
}

void ExpenseWindow::showTotal()
{
    const Expense e = expense();
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(totalText(expenseTotal(e.cantidad, e.valor)));
}

void ExpenseWindow::checkEmpty(QLineEdit* box, const QString& message)
{
    // Once the window has ended, leaving a box must not bring up a message.
    if (ended() || !box->text().isEmpty())
        return;
    msg::info(message, QString(), this);
    // Setting the text also redraws the total through textChanged. The 0 satisfies this check
    // only: booking the expense still refuses it.
    box->setText(QStringLiteral("0"));
    box->setFocus();
}

void ExpenseWindow::checkDate()
{
    if (ended() || dates::isDate(dateBox()->text()))
        return;
    msg::info(QStringLiteral("Fecha Invalida"), QString(), this);
    dateBox()->setFocus();
}

void ExpenseWindow::showRefusal(const Outcome& out)
{
    msg::info(out.message, QString(), this);
    // chargeLot asks for this when the date is before the lot's start, and the start date then
    // takes the place of the typed one.
    if (out.replace)
        dateBox()->setText(out.replacement);
    if (QWidget* box = findChild<QWidget*>(out.box))
        box->setFocus();
}

}  // namespace supplies

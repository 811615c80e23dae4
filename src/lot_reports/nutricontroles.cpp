/*
 * Runs the range, slot and lot controls of a nutrition window and starts its balance computation.
 * The constructor looks the controls up by name and connects them; activate() then reads the lot's
 * feeding range into first_ and last_, which the later checks on the date boxes compare against.
 * calcular() gathers dates, ticks and names, hands them to SumaNutrientes() and returns the
 * balance for the window to show. Failures are caught here and shown as messages, so the window
 * only sees a missing result.
 */
#include "nutricontroles.h"

#include "charts.h"
#include "dates.h"
#include "failure.h"
#include "form.h"
#include "handover.h"
#include "hourglass.h"
#include "lot.h"
#include "messages.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// The window's widgets must exist before this is called. The assertion stops a debug build with
// the name of the control that was not found.
template <class T>
T* control(QWidget* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    Q_ASSERT_X(c, "NutriControles", qPrintable(name));
    return c;
}

}  // namespace

// As a child of the window, the object is deleted with it, so its control pointers are not meant
// to outlive the window.
NutriControles::NutriControles(Form* window, std::function<void()> close, const Picker& desde, const Picker& hasta)
    : QObject(window)
{
    c_.window = window;
    c_.close = std::move(close);
    c_.desde = control<QLineEdit>(window, QStringLiteral("Text1"));
    c_.hasta = control<QLineEdit>(window, QStringLiteral("Text2"));
    c_.todosAlimentos = control<QCheckBox>(window, QStringLiteral("Check1"));
    c_.todasFechas = control<QCheckBox>(window, QStringLiteral("Check2"));
    for (int k = 0; k < nutricion::kSlots; ++k) {
        c_.slotBoxes[size_t(k)] = control<QCheckBox>(window, QStringLiteral("Check3(%1)").arg(k));
        c_.names[size_t(k)] = control<QLabel>(window, QStringLiteral("Label3(%1)").arg(k));
    }
    c_.lote = control<QLabel>(window, QStringLiteral("Label19"));
    c_.iniciacion = control<QLabel>(window, QStringLiteral("Label20"));
    c_.animales = control<QLabel>(window, QStringLiteral("Label21"));

    desdePicker_ = makePicker(c_.desde, desde, 1);
    hastaPicker_ = makePicker(c_.hasta, hasta, 2);
    c_.desde->installEventFilter(this);
    c_.hasta->installEventFilter(this);
    // setChecked() does not emit clicked(), the signal connected below, so setting the initial
    // ticks does not start a read of the lot's file.
    for (QCheckBox* b : c_.slotBoxes)
        b->setChecked(true);
    c_.todosAlimentos->setChecked(true);
    c_.todasFechas->setChecked(true);

    // The slot boxes follow "Todos los alimentos"; they do not act back on it.
    connect(c_.todosAlimentos, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox* b : c_.slotBoxes)
            b->setChecked(on);
    });
    // Only ticking acts: it reads the range again and restores both dates. Unticking leaves the
    // dates as they are, and so does a lot without a range. The exception is caught inside the
    // slot because Qt does not support exceptions leaving one.
    connect(c_.todasFechas, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        try {
            if (readRange()) {
                c_.desde->setText(dates::show(first_));
                c_.hasta->setText(dates::show(last_));
            }
        } catch (const Failure& f) {
            msg::error(f.text(), c_.window);
        }
    });
}

EscogeFecha* NutriControles::makePicker(QLineEdit* box, const Picker& p, int index)
{
    auto* picker = new EscogeFecha(box, p.rule, c_.window);
    picker->setObjectName(p.button);
    picker->setToolTip(box->toolTip());
    // The picker takes the first column after the box: a box in column 1 spanning 2 columns puts
    // it in column 3. If the parent has no grid layout, the picker is not placed in one.
    if (auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout())) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
        grid->addWidget(picker, row, column + columns);
    }
    picker->setNames(QStringLiteral("FrameCalendar%1").arg(index), QStringLiteral("Calendar%1").arg(index));
    // The calendar opens at its window's own place, at least as large as it needs.
    const QRect at(p.twips.x() / 15, p.twips.y() / 15, p.twips.width() / 15, p.twips.height() / 15);
    // The frame is sized at each click, so the size hint of that moment counts; `at` holds whole
    // pixels, 3000 twips being 200. raise() brings the calendar in front of the controls it
    // overlaps.
    connect(picker, &QToolButton::clicked, this, [picker, at] {
        QFrame* f = picker->frame();
        const QSize need = f->sizeHint();
        f->setGeometry(at.x(), at.y(), std::max(at.width(), need.width()), std::max(at.height(), need.height()));
        f->raise();
    });
    return picker;
}

// first_ and last_ change only when a range is found; otherwise they keep their earlier values.
bool NutriControles::readRange()
{
    const auto range = nutricion::feedingRange(lots::readableFile(lots::chosenLot()));
    if (!range)
        return false;
    first_ = range->first;
    last_ = range->last;
    return true;
}

// The range is read before any control is filled, so a lot without feeding rows or a failed read
// closes the window with its boxes untouched.
bool NutriControles::activate()
{
    try {
        if (!readRange()) {
            msg::info(QStringLiteral("Lo siento, en este lote no se han introducido datos de alimentación."),
                      QString(), c_.window);
            c_.close();
            return false;
        }
    } catch (const Failure& f) {
        msg::error(f.text(), c_.window);
        c_.close();
        return false;
    }
    c_.desde->setText(dates::show(first_));
    c_.hasta->setText(dates::show(last_));
    const HandOver& v = Variables();
    c_.lote->setText(v.Text3);
    c_.iniciacion->setText(v.Text5);
    c_.animales->setText(v.Text4);
    return true;
}

bool NutriControles::eventFilter(QObject* watched, QEvent* event)
{
    // A box is checked when it loses the focus to another control of the
    // window (not to a message box, nor to the calendar it opens).
    if ((watched == c_.desde || watched == c_.hasta) && event->type() == QEvent::FocusOut &&
        !desdePicker_->isOpen() && !hastaPicker_->isOpen()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Queued so that the check runs after the focus change is complete: it may open a
            // message box and move the focus back, which must not happen inside the focus event
            // itself.
            QMetaObject::invokeMethod(this, [this, box] { checkBox(box); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void NutriControles::checkBox(QLineEdit* box)
{
    // Skips a check that arrives while another is showing its message, one queued before the
    // window ended, and one made before activate() has read a range.
    if (checking_ || c_.window->ended() || !first_.isValid())
        return;
    checking_ = true;
    // The guard clears the flag on each way out, including the early return below; a flag left set
    // would switch off the checks for good.
    const auto done = qScopeGuard([this] { checking_ = false; });
    const QDate d = dates::parse(box->text());
    if (!d.isValid()) {
        msg::info(QStringLiteral("Fecha invalida"), QString(), c_.window);
        box->setFocus();
        return;
    }
    // Each box is held to its own end of the range only: with feeding from 1 March, 20 February
    // goes back to 1 March. A start later than the end is left for calcular() to refuse.
    if (box == c_.desde && d < first_) {
        msg::info(QStringLiteral("No hay alimentación antes de: ") + dates::show(first_), QString(), c_.window);
        box->setText(dates::show(first_));
        box->setFocus();
    } else if (box == c_.hasta && d > last_) {
        msg::info(QStringLiteral("No hay alimentación despues de: ") + dates::show(last_), QString(), c_.window);
        box->setText(dates::show(last_));
        box->setFocus();
    }
}

// Parses both boxes afresh instead of relying on checkBox(), which runs only after a box loses the
// focus.
std::optional<nutricion::Balance> NutriControles::calcular(const QString& noData)
{
    const QDate from = dates::parse(c_.desde->text());
    const QDate to = dates::parse(c_.hasta->text());
    // "Desde:" is tested first, so it gets the focus when both dates are invalid.
    for (auto [box, day] : {std::pair{c_.desde, from}, std::pair{c_.hasta, to}}) {
        if (!day.isValid()) {
            msg::info(QStringLiteral("Fecha invalida"), QString(), c_.window);
            box->setFocus();
            return std::nullopt;
        }
    }
    if (from > to) {
        msg::info(QStringLiteral("La fecha inicial no puede ser mayor que la final"), QString(), c_.window);
        c_.desde->setFocus();
        return std::nullopt;
    }
    std::array<bool, nutricion::kSlots> ticked{};
    std::array<QString, nutricion::kSlots> shown;
    for (int k = 0; k < nutricion::kSlots; ++k) {
        ticked[size_t(k)] = c_.slotBoxes[size_t(k)]->isChecked();
        // The names now on the labels go in with the request, and the names of the result replace
        // them below, so a second computation starts from what the first one showed.
        shown[size_t(k)] = c_.names[size_t(k)]->text();
    }
    nutricion::Balance b;
    try {
        // Lives inside the try block, so it is destroyed before the catch shows its message.
        Hourglass busy;
        b = nutricion::SumaNutrientes(Camino(), lots::readableFile(lots::chosenLot()), from, to, ticked, shown);
    } catch (const Failure& f) {
        msg::error(f.text(), c_.window);
        return std::nullopt;
    }
    // Done before the test for enough feed, so the labels are updated even when the balance is
    // refused.
    for (int k = 0; k < nutricion::kSlots; ++k)
        c_.names[size_t(k)]->setText(b.names[size_t(k)]);
    if (!b.enough()) {
        msg::info(noData, QString(), c_.window);
        c_.close();
        return std::nullopt;
    }
    return b;
}

QList<QWidget*> NutriControles::rangeAndLotLabels() const
{
    QList<QWidget*> out;
    // Direct children only: labels nested deeper inside the two frames are not part of the list.
    for (QWidget* frame : {c_.desde->parentWidget(), c_.lote->parentWidget()})
        for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            out << l;
    return out;
}

namespace nutricion {

QChart* barChart(const QList<ChartRow>& rows, const QString& series)
{
    QStringList labels;
    std::vector<double> values;
    // Row 0 stays unmarked and row 2 gets two marks, so equal texts differ in length while labels
    // and values keep the same index.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // An axis keeps one of two equal labels only: a zero-width mark per
        // row keeps two slots of the same feed apart without showing.
        labels << rows[i].text + QString(i, QChar(0x200B));
        values.push_back(rows[i].value);
    }
    return charts::rowBarsChart(labels, values, series, QStringLiteral("%"));
}

}  // namespace nutricion

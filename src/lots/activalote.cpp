/*
 * Steps through the lots of the index and stores the active state of the one shown. The
 * constructor loads all rows once, and from then on the window works on that copy, with current_
 * as the position in it. Moving only redraws from the copy, while a click on the box writes to the
 * index and then updates the copy.
 */
#include "activalote.h"

#include "ui_activalote.h"

#include "dates.h"
#include "failure.h"
#include "handover.h"
#include "messages.h"
#include "numbers.h"
#include "paths.h"

#include <QSignalBlocker>

namespace {
// Null becomes an empty text, and numbers go through num::text instead of QVariant's own
// conversion.
QString shown(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return num::text(v.toDouble());
    return v.toString();
}
}  // namespace

ActivaLote::ActivaLote(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ActivaLote>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Data1, &RecordBar::first, this, [this] { moveTo(0); });
    connect(ui->Data1, &RecordBar::previous, this, [this] { moveTo(current_ - 1); });
    connect(ui->Data1, &RecordBar::next, this, [this] { moveTo(current_ + 1); });
    connect(ui->Data1, &RecordBar::last, this, [this] { moveTo(int(rows_.size()) - 1); });
    connect(ui->Check1, &QCheckBox::clicked, this, &ActivaLote::store);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });

    if (!loadOrClose([&] {
            rows_ = lotactivation::indexRows(Camino());
        }))
        return;
    if (rows_.isEmpty()) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return;
    }
    // Reached only with at least one row, which showRow and store need because they index rows_
    // without a test.
    showRow();
    ui->Check1->setFocus();
}

ActivaLote::~ActivaLote() = default;

void ActivaLote::onActivate() { unsetCursor(); }

void ActivaLote::showRow()
{
    const lotactivation::IndexRow& r = rows_[current_];
    ui->Label2->setText(shown(r.codigo));
    ui->Label4->setText(r.fechaInicia.isNull() ? QString() : dates::showText(r.fechaInicia));
    ui->Label6->setText(shown(r.numeroCerdos));
    ui->Label8->setText(paths::normalize(shown(r.archivo)));
    const QSignalBlocker block(ui->Check1);
    ui->Check1->setChecked(r.activo);
}

void ActivaLote::moveTo(int index)
{
    // The navigator stops at the first and the last lot.
    const int to = qBound(0, index, int(rows_.size()) - 1);
    if (to == current_)
        return;
    current_ = to;
    showRow();
}

void ActivaLote::store(bool active)
{
    // Stored at once, as the window's own saving: nothing is left to discard.
    lotactivation::IndexRow& r = rows_[current_];
    // The copy changes only after the write succeeds, so it keeps matching the index. On failure
    // it still holds the old state, which is used below to put back the box that the click has
    // already switched.
    if (guarded([&] { lotactivation::setActive(Camino(), r.rid, active); })) {
        r.activo = active;
        return;
    }
    const QSignalBlocker block(ui->Check1);
    ui->Check1->setChecked(r.activo);
}

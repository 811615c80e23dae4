/*
 * Lists the lot index's active codes in a combo box and hands the picked lot to the caller through
 * Variables(). onActivate() refills the list, the combo's signals keep chosen_ in step with the
 * pick, and seleccionar() looks the lot up again before handing it over. The answer goes in Text2,
 * which has to be set before endWork() gives control back.
 */
#include "selectlote.h"

#include "ui_selectlote.h"

#include "database.h"
#include "dates.h"
#include "handover.h"
#include "lot.h"
#include "messages.h"
#include "numbers.h"
#include "paths.h"

#include <QLineEdit>

namespace lots {

QStringList activeLotEntries(const QString& dataDirectory)
{
    // The connection is local, so it closes when the function returns or throws.
    db::Connection c(indexFile(dataDirectory));
    QStringList entries;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Codigo FROM Activo ORDER BY rid")))
        entries << num::withSign(num::of(r.value(0)));
    return entries;
}

}  // namespace lots

SelectLote::SelectLote(QWidget* parent) : Form(parent), ui(new Ui::SelectLote)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("SelectLote"));
    // CustomizeWindowHint without a close button hint leaves the title bar with no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont listFont;
    // A fixed-width font keeps the sign positions of the codes aligned, so " 7" and "-7" put their
    // digit in the same column.
    listFont.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSizeF(9.75);
    ui->Combo1->setFont(listFont);
    connect(ui->Combo1, &QComboBox::currentIndexChanged, this, [this](int index) { chosen_ = index; });
    // textEdited fires only for the user's typing, not for setEditText(), so clearing the text in
    // onActivate() does not pass through here.
    connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { chosen_ = -1; });
    connect(ui->Command1, &QPushButton::clicked, this, &SelectLote::seleccionar);
    connect(ui->Command2, &QPushButton::clicked, this, &SelectLote::cancelar);
}

SelectLote::~SelectLote() { delete ui; }

void SelectLote::onActivate()
{
    // Undoes the wait cursor that seleccionar() and cancelar() leave on the window, which may be
    // shown again.
    unsetCursor();
    ui->Combo1->clear();
    chosen_ = -1;
    QStringList entries;
    if (!loadOrClose([&] {
            entries = lots::activeLotEntries(Camino());
        }))
        return;
    if (entries.isEmpty()) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return;
    }
    ui->Combo1->addItems(entries);
    // Adding items to an empty combo box makes the first one current, which would set chosen_ to
    // 0. Going back to -1 makes the user pick a lot explicitly.
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(QString());
}

void SelectLote::seleccionar()
{
    // Without a picked entry the button does nothing, and the window stays open.
    if (chosen_ < 0 || chosen_ >= ui->Combo1->count())
        return;
    const QString entry = ui->Combo1->itemText(chosen_);
    std::optional<lots::Lot> lot;
    try {
        lot = lots::findLot(Camino(), entry);
        // Every window opened on a lot reads its file: one that cannot be
        // read is said here, and the chooser stays for another lot.
        if (lot)
            lots::readableFile(*lot);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    if (!lot) {
        // The lot left the index after the list was read.
        msg::error(QStringLiteral("El lote %1 ya no está en el índice de lotes.").arg(entry.trimmed()), this);
        return;
    }
    // Reached only once the lot was found and its file could be read, so the handover is left
    // untouched by a failed choice.
    lots::handOver(*lot);
    Variables().Text2 = QStringLiteral("True");
    setCursor(Qt::WaitCursor);
    endWork();
}

void SelectLote::cancelar()
{
    Variables().Text2 = QStringLiteral("Abort");
    setCursor(Qt::WaitCursor);
    endWork();
}

// Escape ends in reject(), so it too answers "Abort" instead of leaving an earlier Text2 in place.
void SelectLote::reject() { cancelar(); }

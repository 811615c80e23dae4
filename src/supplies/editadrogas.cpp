/*
 * Shows a lot's drug rows in an editable grid and guards which animal each row may name. The hook
 * set in the constructor runs before a row is stored: it either refuses the row with a message or
 * replaces the typed code by the animal's number. The heading labels are filled when a lot is
 * shown, and the total is read again from the lot's file then and after a deletion.
 */
#include "editadrogas.h"

#include "ui_editadrogas.h"

#include "animales.h"
#include "database.h"
#include "dates.h"
#include "drugapply.h"
#include "expenses.h"
#include "failure.h"
#include "messages.h"
#include "numbers.h"

using namespace supplies;

EditaDrogas::EditaDrogas(QWidget* parent) : LotGridWindow(parent), ui(std::make_unique<Ui::EditaDrogas>())
{
    ui->setupUi(this);
    using K = BoundGrid::Kind;
    setUp(QStringLiteral("EditaDrogas"), QStringLiteral("Drogas"),
          {{QStringLiteral("Codigo"), QStringLiteral("Codigo"), K::Text},
           {QStringLiteral("Nombre"), QStringLiteral("Nombre"), K::Text},
           {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), K::Number, {}, false, num::Kind::Kilos},
           {QStringLiteral("Costo"), QStringLiteral("Costo"), K::Number, {}, false, num::Kind::Money},
           {QStringLiteral("Fecha"), QStringLiteral("Fecha"), K::Date},
           {QStringLiteral("Motivo"), QStringLiteral("Motivo"), K::Text}});
    // A row's code names one of the lot's animals and is stored as the lot
    // holds that animal's number ("07" typed over animal 7 stores "7"). A
    // stored row whose code is left as it was keeps it.
    BoundGrid::Hooks hooks;
    hooks.beforeStore = [this](db::Connection& c, BoundGrid::Row& row, qint64 rowid) -> QString {
        const QString field = QStringLiteral("Codigo");
        // Rowid 0 marks a row not stored yet, which has no earlier code to compare with and always
        // goes through the animal check.
        if (rowid != 0) {
            const auto stored = c.firstRow(QStringLiteral("SELECT Codigo FROM Drogas WHERE rowid = ?"), {rowid});
            // An empty answer lets the row be stored. Correcting only the quantity of a row
            // therefore does not check its animal again.
            if (stored && stored->value(0) == row.value(field))
                return {};
        }
        QVariant numero;
        const QString refusal = animales::drugAnimalRefusal(c, QStringLiteral("main"), chosen() ? chosen()->code : QString(),
                                                        row.value(field), &numero);
        // The code is replaced only after acceptance; a refused row keeps what the user typed.
        if (refusal.isEmpty())
            row.insert(field, numero);
        return refusal;
    };
    grid()->setHooks(std::move(hooks));
}

EditaDrogas::~EditaDrogas() = default;

void EditaDrogas::showLot(const lots::Lot& lot)
{
    ui->Label5->setText(dates::showText(lot.start));
    ui->Label6->setText(num::text(lot.head));
    showTotal();
}

void EditaDrogas::removed() { showTotal(); }

// Needs a chosen lot, as its file is read without a test. A file that cannot be read gives a
// message and leaves the earlier total in the label.
void EditaDrogas::showTotal()
{
    try {
        ui->Label8->setText(totalText(drugRowsTotal(chosen()->file)));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

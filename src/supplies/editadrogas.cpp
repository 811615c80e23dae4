#include "editadrogas.h"

#include "ui_editadrogas.h"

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
}

EditaDrogas::~EditaDrogas() = default;

void EditaDrogas::showLot(const lots::Lot& lot)
{
    ui->Label5->setText(dates::showText(lot.start));
    ui->Label6->setText(num::text(lot.head));
    showTotal();
}

void EditaDrogas::removed() { showTotal(); }

void EditaDrogas::showTotal()
{
    try {
        ui->Label8->setText(totalText(drugRowsTotal(chosen()->file)));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

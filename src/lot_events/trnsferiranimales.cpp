#include "trnsferiranimales.h"

#include "ui_trnsferiranimales.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"

trnsferiranimales::trnsferiranimales(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::trnsferiranimales>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("trnsferiranimales"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    connect(ui->Combo1, &QComboBox::activated, this, [this] { choose(true); });
    connect(ui->Combo2, &QComboBox::activated, this, [this] { choose(false); });
    connect(ui->Command2, &QPushButton::clicked, this, &trnsferiranimales::transferir);
    connect(ui->Command1, &QPushButton::clicked, this, &trnsferiranimales::endWork);

    loadOrClose([&] {
        lots_ = lots::activeLots(Camino());
        refrescar(ui->Combo1);
        refrescar(ui->Combo2);
    });
    edits::preset(ui->Text1, dates::show(Clock::today()));
}

trnsferiranimales::~trnsferiranimales() = default;

void trnsferiranimales::refrescar(QComboBox* combo)
{
    combo->clear();
    for (const lots::Lot& lot : lots_)
        combo->addItem(lot.code);
    combo->setCurrentIndex(-1);
}

std::optional<lots::Lot> trnsferiranimales::chosen(QComboBox* combo) const
{
    const int i = combo->currentIndex();
    if (i < 0 || i >= lots_.size())
        return std::nullopt;
    return lots_[i];
}

void trnsferiranimales::choose(bool origin)
{
    QComboBox* mine = origin ? ui->Combo1 : ui->Combo2;
    QComboBox* other = origin ? ui->Combo2 : ui->Combo1;
    QListWidget* list = origin ? ui->List1 : ui->List2;
    const auto lot = chosen(mine);
    if (!lot)
        return;
    // Both sides never hold the same lot: the other side's choice is cleared.
    if (other->currentIndex() >= 0 && other->currentText().trimmed() == mine->currentText().trimmed()) {
        refrescar(other);
        (origin ? ui->List2 : ui->List1)->clear();
        if (!origin)
            origin_.clear();
    }
    list->clear();
    QList<transferencia::Entrada> entries;
    try {
        Hourglass busy;
        entries = transferencia::entradas(Camino(), lot->code, lot->file);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    for (const transferencia::Entrada& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        if (origin) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    if (origin) {
        origin_ = entries;
        if (entries.isEmpty())
            msg::info(QStringLiteral("Este lote no contiene animales"), QString(), this);
    }
}

void trnsferiranimales::transferir()
{
    const auto refuse = [this](const QString& message, QWidget* focus) {
        msg::info(message, QString(), this);
        focus->setFocus();
    };
    const QDate day = dates::parse(ui->Text1->text());
    if (!day.isValid())
        return refuse(QStringLiteral("Fecha Invalida"), ui->Text1);
    const auto origin = chosen(ui->Combo1);
    if (!origin)
        return refuse(QStringLiteral("Por favor escoja el lote de origen"), ui->Combo1);
    const auto target = chosen(ui->Combo2);
    if (!target)
        return refuse(QStringLiteral("Por favor escoja el lote destino"), ui->Combo2);
    // Breeding stock stays in its lot: a ticked sow or boar is left out.
    QList<transferencia::Movido> moved;
    for (int i = 0; i < ui->List1->count() && i < origin_.size(); ++i)
        if (ui->List1->item(i)->checkState() == Qt::Checked && !origin_[i].cria)
            moved.append({origin_[i].numero, origin_[i].numero});
    if (moved.isEmpty())
        return refuse(QStringLiteral("No ha escogido ningun animal para transferir"), ui->List1);

    try {
        if (!transferencia::renumera(moved, transferencia::numeros(target->file), this))
            return;  // abandoned: nothing written
        posting::Booked booked;
        {
            Hourglass busy;
            booked = transferencia::transfiere(Camino(), {origin->code, target->code, day, moved}).booked;
        }
        tellBooked(booked);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    endWork();
}

void trnsferiranimales::reject() { endWork(); }

#pragma once
#include <QList>
#include <memory>

#include "form.h"
#include "lot.h"
#include "transferencia.h"

namespace Ui {
class trnsferiranimales;
}
class QComboBox;
class QListWidget;

// Moving ticked animals of one active lot into another on a date: both lots
// are chosen here, each with its animals listed.
class trnsferiranimales : public Form {
    Q_OBJECT
public:
    explicit trnsferiranimales(QWidget* parent = nullptr);
    ~trnsferiranimales() override;

    void reject() override;

private:
    void refrescar(QComboBox* combo);
    void choose(bool origin);
    void transferir();
    std::optional<lots::Lot> chosen(QComboBox* combo) const;

    std::unique_ptr<Ui::trnsferiranimales> ui;
    QList<lots::Lot> lots_;
    QList<transferencia::Entrada> origin_;  // the entries of List1
};

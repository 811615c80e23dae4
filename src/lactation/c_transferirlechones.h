#pragma once
#include <QStringList>
#include <memory>

#include "herdform.h"

namespace Ui {
class c_transferirlechones;
}

// Moves piglets one at a time from one nursing sow to another, until "Salir".
class c_transferirlechones : public herd::HerdForm {
    Q_OBJECT
public:
    explicit c_transferirlechones(QWidget* parent = nullptr);
    ~c_transferirlechones() override;

private:
    void refreshLists();
    void originPicked();
    void destinationPicked();
    void transferir();
    void showCard(const QString& code, QLabel* piglets, QLabel* teats, QLabel* farrowed);

    std::unique_ptr<Ui::c_transferirlechones> ui;
    QStringList nursing_;
};

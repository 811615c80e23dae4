#pragma once
#include "boundgrid.h"
#include "form.h"
#include "lot.h"

namespace supplies {

// What the two correction grids of a lot's inputs share: the list of active
// lots (the window closes with "No hay lotes activos" when there is none),
// the grid bound to the chosen lot's table, "Borrar" deleting the grid's
// current row at once, and "Salir". The form has Combo1, DBGrid1, Command2
// ("Borrar") and Command1 ("Salir").
class LotGridWindow : public Form {
    Q_OBJECT
public:
    explicit LotGridWindow(QWidget* parent = nullptr);

    void reject() override;

protected:
    void setUp(const QString& name, const QString& table, const QList<BoundGrid::Column>& columns);
    BoundGrid* grid() const;
    // The chosen lot's values shown beside the grid.
    virtual void showLot(const lots::Lot& lot) = 0;
    // After a row was deleted.
    virtual void removed() = 0;
    // The chosen lot; empty before a choice.
    const std::optional<lots::Lot>& chosen() const { return chosen_; }

private:
    void pick(int index);
    void borrar();
    void salir();

    QString table_;
    QList<BoundGrid::Column> columns_;
    QList<lots::Lot> lots_;
    std::optional<lots::Lot> chosen_;
};

}  // namespace supplies

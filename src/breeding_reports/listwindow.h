#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "supplyform.h"

class QTableWidget;

namespace breeding {

// A report window whose grid is built from the files when it loads and again
// each time it becomes active (among others when its report preview closes).
class ListWindow : public supplies::SupplyForm {
    Q_OBJECT
public:
    using SupplyForm::SupplyForm;

    // Builds the list from the files. Answers false when the window has
    // ended its work instead.
    virtual bool load() = 0;

protected:
    void onActivate() override;
    // The load from the constructor: the first showing does not build again.
    void firstLoad() { fresh_ = load(); }

    // Fills the grid with the rows, the first column in the buttons' colour;
    // `right` tells which cells align to the right.
    void fillGrid(QTableWidget* grid, const QList<QStringList>& rows,
                  const std::function<bool(int column, const QString& text)>& right);
    // The grid's cells as text, row by row.
    static QList<QStringList> gridRows(const QTableWidget* grid);
    // Shows the report in the preview, then builds the list again.
    void preview(const QString& text);

private:
    bool fresh_ = false;  // built by the load, not yet shown
};

}  // namespace breeding

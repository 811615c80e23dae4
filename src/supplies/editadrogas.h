#pragma once
#include <memory>

#include "lotgridwindow.h"

namespace Ui {
class EditaDrogas;
}

// The drug and procedure rows of one active lot in a grid that corrects and
// adds them, with the lot's start, head count and the total cost of its
// rows; "Borrar" deletes the current row and the total follows. The
// catalogue's stock is never given back.
class EditaDrogas : public supplies::LotGridWindow {
    Q_OBJECT
public:
    explicit EditaDrogas(QWidget* parent = nullptr);
    ~EditaDrogas() override;

protected:
    void showLot(const lots::Lot& lot) override;
    void removed() override;

private:
    void showTotal();

    std::unique_ptr<Ui::EditaDrogas> ui;
};

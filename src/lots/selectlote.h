#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "form.h"

namespace Ui {
class SelectLote;
}

namespace lots {

// The active lots of a data directory as the chooser lists them: each code
// with its sign position (" 7"), in the order of the lot index.
QStringList activeLotEntries(const QString& dataDirectory);

}  // namespace lots

// The lot chooser: lists the active lots; "Seleccionar" hands the chosen lot
// over in Variables().Text1, Text3, Text4 and Text5 and answers "True" in
// Text2, "Cancelar" answers "Abort". Kept loaded between uses; the list is
// read anew each time it is shown, and no connection stays open.
class SelectLote : public Form {
    Q_OBJECT
public:
    explicit SelectLote(QWidget* parent = nullptr);
    ~SelectLote() override;

public slots:
    void seleccionar();
    void cancelar();

protected:
    void onActivate() override;
    void reject() override;

private:
    Ui::SelectLote* ui;
    int chosen_ = -1;  // the list entry picked; typed text picks none
};

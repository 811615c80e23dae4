#pragma once
#include <QString>
#include <memory>

#include "accountreports.h"
#include "supplyform.h"

class EscogeFecha;
namespace Ui {
class RangeReport;
}

// The four report windows over a range of dates: receivables and payables
// (with a state to list) and the sales and purchase listings. One window,
// their differences as data; each builds its text, keeps it in its box and
// shows it in the report preview.
class RangeReport : public supplies::SupplyForm {
    Q_OBJECT
public:
    struct Twin {
        QString name;
        QString caption;
        QString rangeFrame;  // "Rango de fechas:"
        QString allLabel;    // "Todas:"
        QString listFrame;   // "Cuentas por cobrar:"
        QString fromTip;
        QString toTip;
        QString allTip;
        QString printTip;
        QString exitTip;
        QString boxTip;
        QString stateTip;
        const accountreports::Accounts* accounts;  // null for a listing
        accountreports::Listing listing;
    };

    RangeReport(const Twin& twin, QWidget* parent);
    ~RangeReport() override;

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::RangeReport> ui;
    const accountreports::Accounts* accounts_;
    accountreports::Listing listing_;
};

class cont_ctaxcobrar : public RangeReport {
    Q_OBJECT
public:
    explicit cont_ctaxcobrar(QWidget* parent = nullptr);
};

class conta_cuentasxpagar : public RangeReport {
    Q_OBJECT
public:
    explicit conta_cuentasxpagar(QWidget* parent = nullptr);
};

class cont_relaventas : public RangeReport {
    Q_OBJECT
public:
    explicit cont_relaventas(QWidget* parent = nullptr);
};

class cont_relacompra : public RangeReport {
    Q_OBJECT
public:
    explicit cont_relacompra(QWidget* parent = nullptr);
};

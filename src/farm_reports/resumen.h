#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The farm-wide summary: the animals by class with their number, weight and
// cost to date, the sows by state, the piglets by age and sex, the value of
// the stocks, the open receivables and payables, the bank balance and the
// farm's assets less its liabilities. Reads only.
namespace resumen {

struct Animals {
    double count = 0;
    double weight = 0;
    double cost = 0;
};

// The sow states counted, in the order of the window's rows.
inline const QStringList kStates{QStringLiteral("Descanso"), QStringLiteral("Gestacion"),
                                 QStringLiteral("Lactancia")};

struct Figures {
    Animals lots;     // every animal of the active lots, breeding stock included
    Animals sows;
    Animals boars;    // the active boars
    Animals piglets;  // the piglets of every sow's litter
    double lotSale = 0;     // the lot animals' sale value by the price table
    double pigletSale = 0;
    double lotCount = 0;    // active lots, a lot without animals included
    double stateCount[3] = {0, 0, 0};  // by kStates
    double stateCost[3] = {0, 0, 0};
    double ages[3] = {0, 0, 0};        // under 30 days, 30 to 59, 60 and more
    double males = 0;
    double females = 0;
    double feed = 0;
    double drugs = 0;
    double semen = 0;
    double tools = 0;
    double receivables = 0;
    double payables = 0;
    double bank = 0;

    // The animals only being raised or fattened: the lot animals less the
    // breeding stock.
    Animals rearing() const;
    // The lot animals and the piglets.
    Animals whole() const;
    double stock() const;
    double animalSale() const;
    // Stocks, sale value of the animals, bank and receivables, less payables.
    double grandTotal() const;
};

// Every figure of the farm in dataDir on the day given. Each active lot is
// costed once and its weighings read once; a lot whose own file is missing
// counts as a lot without animals, and a sow whose own file is missing as a
// sow without piglets.
Figures totalcerdos(const QString& dataDir, const QDate& today);

// Each value box's text, by the box's name, in its format.
QList<QPair<QString, QString>> boxes(const Figures& f);

}  // namespace resumen

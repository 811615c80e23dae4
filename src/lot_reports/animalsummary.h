#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "feedslots.h"
#include "lot.h"

// One active animal of an active lot: what it has cost up to today (its
// purchase price, its share of the lot's daily feed since its arrival, its
// own drugs, its share of the farm's labour and of the lot's other expenses)
// and how it has grown (gain, daily gain, cost per kilo gained, break-even
// price per kilo).
namespace resumen {

// The codes of the active lots that hold animals, in the order of the active
// lots, as plain number text. Nothing when there is no active lot at all
// (an active lot without animals gives an empty list). Throws Failure.
std::optional<QStringList> animalSummaryLots(const QString& dataDir);

// The first active lot with that code; nothing when there is none.
std::optional<lots::Lot> activeLot(const QString& dataDir, const QString& code);

// The numbers of the lot's active animals as stored, in stored order.
QStringList activeAnimals(const QString& lotFile);

struct AnimalSummary {
    lots::Lot lot;
    std::optional<qint64> days;  // D, days since the lot's start date
    bool found = false;          // the animal is one of the lot's active animals

    QVariant arrival, pesoInicial, precioAnimal;  // as stored

    int weighingDays = 0;  // distinct days the animal was weighed on
    QDate latestDay;
    QVariant latestWeight;  // the first weighing of the latest day, as stored

    std::array<double, feedslots::kCount> quantity{};  // Q1..Q7
    std::array<double, feedslots::kCount> cost{};      // C1..C7
    std::array<QString, feedslots::kCount> feedName;   // the last counted day's feed name
    double feed = 0;       // F
    QStringList drugLines;
    double drugs = 0;      // R
    double wagePerDay = 0; // W, every employee with working days
    double farmHead = 0;   // H
    std::optional<double> labour;  // L; nothing without days or a farm head count
    std::optional<double> otherExpenses;  // O; nothing for a lot head count of 0
    double period = 0;     // T
    double price = 0;      // P
    double total = 0;      // K

    // The final weight: the typed estimate when above 0, else the latest
    // weighing when the animal was weighed on two days or more; performance
    // figures need days in the lot above 0 as well.
    enum class Final { None, Estimate, Latest };
    Final final = Final::None;
    double finalWeight = 0;
    QString finalText;  // what the final-weight box shows afterwards
};

// The summary of the animal of the lot as picked (blanks around it aside)
// with the estimate box's text. Throws Failure when a file cannot be read.
AnimalSummary animalSummary(const QString& dataDir, const lots::Lot& lot, const QString& animal,
                            const QString& estimate);

// Hands the lot over for the weight window: its file, its code without a
// blank, its head count and its start date.
void handOverLot(const lots::Lot& lot);

// The texts of the window's value boxes, by control name. Before the animal
// is found only the lot's figures are filled.
QList<QPair<QString, QString>> animalSummaryBoxes(const AnimalSummary& s);

}  // namespace resumen

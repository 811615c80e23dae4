#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "feedslots.h"

// What one fattening lot has cost up to today and what it weighs: the feed of
// each slot, labour, drugs, the animals' purchase cost, freight and other
// expenses, their total, the same per animal, and the lot's weight on its
// latest weighing day (estimated for the whole head count when fewer animals
// were weighed) with its cost per kilo and gain over the arrival weight.
namespace resumen {

struct LotSummary {
    // The lot's card as stored.
    QVariant fechainicio, nocerdos, costoxcerdo, pesolote;
    double n = 0;  // the card's head count

    std::array<double, feedslots::kCount> quantity{};  // Q1..Q7
    std::array<double, feedslots::kCount> cost{};      // C1..C7
    double feed = 0;           // F
    double otherExpenses = 0;  // X: freight and other expenses
    double wagePerDay = 0;     // W, the active employees' daily wage bill
    double farmHead = 0;       // H, head count of every active lot
    std::optional<qint64> days;  // D, days since the card's creation date
    double labour = 0;         // L; 0 when H is not above 0
    double drugs = 0;          // R
    double animals = 0;        // n x purchase cost per animal
    double total = 0;          // T

    // The weight block, from the latest weighing day. No weight when the lot
    // was never weighed or no animal has a weight above 0 on that day.
    double head = 0;  // N, the lot index's head count
    bool weighed = false;
    std::optional<double> weight;  // lot weight, estimated when fewer than N weighed
    bool estimated = false;
};

// Computes the summary of the lot whose own file is lotFile, with the head
// count N that the lot index gives, on the farm of dataDir. Throws Failure
// when a file cannot be read.
LotSummary lotSummary(const QString& dataDir, const QString& lotFile, double N);

// The texts of the window's value boxes, by control name, for the lot code
// text as handed over. A figure whose divisor is 0 has an empty box.
QList<QPair<QString, QString>> lotSummaryBoxes(const LotSummary& s, const QString& codeText);

}  // namespace resumen

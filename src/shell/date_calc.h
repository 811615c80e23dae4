#pragma once
#include <QString>

// The date calculator's work on the texts of its three boxes.
namespace datecalc {

struct Boxes {
    QString inicial;
    QString final;
    QString dias;
};

// Three steps, in this order, each on what the boxes hold by then:
//  1. both dates given: Días becomes Final minus Inicial in days;
//  2. Días a number below 1,000,000 and Inicial a date: Final = Inicial + Días;
//  3. Días a number below 1,000,000 and Final a date: Inicial = Final - Días.
// A step whose conditions fail changes nothing. A number of days with a
// fraction gives a date with its time of day. Returns a message when a
// computed date fell outside the dates the program can hold (that box is
// left as it was); empty otherwise.
QString calcular(Boxes& boxes);

}  // namespace datecalc

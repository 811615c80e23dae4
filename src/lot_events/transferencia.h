#pragma once
#include "posting.h"
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class QWidget;

// Moving animals from one active lot (the origin) into another (the
// destination): each enters with its cost in the origin up to the transfer
// day as its entry price, that day as its arrival and its latest origin weight
// as a weighing, and leaves the origin as a sale does, booked "Transferencia".
// An origin left without animals is archived and its code freed.
namespace transferencia {

// One animal of a lot as its list shows it: breeding stock carries a label
// ("Cerda de cría No. 3." or "Reproductor No. 3.") before its number and is
// never moved.
struct Entrada {
    QString text;    // label and number, as listed
    QString numero;  // the number as stored
    bool cria = false;
};
// Every animal of a lot's file, active or not, in table order.
QList<Entrada> entradas(const QString& dataDir, const QString& lotCode, const QString& lotFile);

// The numbers of a lot's animals as compared by value (numeroanimal::claveValor:
// "07", " 7" and 7.0 give "7"), for renumera.
QSet<QString> numeros(const QString& lotFile);

// An animal to move: its number in the origin and the number it takes in the
// destination (at first the same).
struct Movido {
    QString numero;
    QString nuevo;
};

// Gives a new number to every moved animal whose number the destination
// already holds or another moved animal holds (its new number, or the number
// of one still to be looked at), numbers compared by value as a lot compares
// its animals' ("07" clashes with 7; `destino` as numeros() gives it): the
// input box "Nuevo Número ?" asks until the answer is an animal number that
// clashes with none. An empty answer asks whether to abandon the transfer;
// false when the user abandons it.
bool renumera(QList<Movido>& movidos, const QSet<QString>& destino, QWidget* parent = nullptr);

struct Transferencia {
    QString origen;   // lot codes
    QString destino;
    QDate fecha;
    QList<Movido> animales;  // ordinary animals only, numbers already free in the destination
                             // (by value: animales::numeroOcupado)
};

struct Resultado {
    int movidos = 0;
    bool cerrado = false;  // the origin was emptied and archived
    QString archivo;       // its archive file
    posting::Booked booked;  // a step after the commit left to the next start
};

// The whole transfer in one posting: all of it, or nothing (Failure with the
// reason). The carried costs come from one pass over the origin.
Resultado transfiere(const QString& dataDir, const Transferencia& t);

}  // namespace transferencia

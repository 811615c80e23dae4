#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "compra.h"
#include "crearlote.h"

// The purchase of live animals: animals staged one by one or as a numbered
// range in the staging table `factura` of "temp.mdb", the posting that writes
// the purchase and turns the animals into a new fattening lot, and the
// animal voucher. Database failures throw Failure.
namespace compracerdos {

using compra::Estado;
using compra::Rechazo;

// The purchase's header as the lines take it: each line keeps the supplier,
// the supplier's own invoice number and the date.
struct Cabecera {
    QString proveedor;  // Combo1
    QString factura;    // Text7
    QString fecha;      // Text1
};

// The running totals: weight, price and price per kilo.
struct Totales {
    double peso = 0;
    double total = 0;
    double porKilo() const { return peso != 0 ? total / peso : 0.0; }
};

// Stages one animal (Text8, weight Text4, price Text5, kept to the cent). Refuses, in order:
// no supplier, no invoice number, a number, weight or price that is no
// number or a weight of 0, an animal number no lot keeps (from 0 to
// 100000000), a date that is not one, and an animal number already staged
// (compared as numbers). Nothing is staged on a refusal.
std::optional<Rechazo> agregaAnimal(const QString& dataDir, const Cabecera& h, const QString& numero,
                                    const QString& peso, const QString& precio);

// The numbers of a range: start, start + step, ... while the index is at most
// count - 1 (the whole part of a fractional count; none below 1).
QList<double> rango(double inicio, double incremento, double cuenta);
// A range number as its line keeps it: a blank before a number that is not negative.
QString codigoRango(double n);

// Stages a numbered range, every animal with the same weight and price, in
// one transaction, after testing the whole range against the staged numbers.
std::optional<Rechazo> agregaRango(const QString& dataDir, const Cabecera& h, const QString& cuenta,
                                   const QString& inicio, const QString& incremento, const QString& peso,
                                   const QString& precio);

// The totals rebuilt from every staged line: the weight as the sum of
// `cantidad`, the total as the sum of the lines' prices (`vtotal`, to the cent).
Totales totales(const QString& dataDir);

// Posts the purchase and creates its lot as one whole over "actual.mdb",
// "contab.mdb" and the new lot's file; `peso` is the total weight (Label14).
// Refuses as the supply purchase does and a purchase without lines before
// anything is touched; any other failure throws Failure and leaves every
// file as it was.
struct Resultado {
    std::optional<Rechazo> rechazo;
    lots::CreatedLot lote;
    int animales = 0;
};
Resultado registra(const QString& dataDir, const Estado& e, const QString& peso);

// The animal voucher: the supply voucher's header, every line with
// "Animal No. " in its code cell, and the total alone: the sum of the lines.
QString valeAnimales(const QString& encabezado, const Estado& e, const QList<compra::LineaCompra>& ls);

}  // namespace compracerdos

#pragma once
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "database.h"

// A small farm in a temporary root folder: the settings file, a fresh data
// directory, Camino() pointing at it, the hand-over slots reset and today
// fixed at 15/03/2024. Lots and animals are added straight into the files.
class FixtureFarm {
public:
    FixtureFarm();
    ~FixtureFarm();

    QString root() const { return dir_.path(); }
    QString dataDir() const;                    // ends in "/"
    QString path(const QString& name) const;    // a file of the data directory
    QString lotPath(int code) const;            // <data>/Lotes/<code>.mdb
    std::unique_ptr<db::Connection> open(const QString& name) const;

    // A lot made from the template: its file, its index row and its card.
    QString addLot(int code, const QDate& start, int head = 0, bool active = true);
    // An animal row of a lot, with one weighing on its arrival day.
    void addAnimal(int code, const QString& numero, const QDate& arrival, double weight, double price);
    // Moves a folder of the data directory ("Lotes", "borrados") to `place`
    // and links it back, as a farmer keeps it on another disk.
    void keepElsewhere(const QString& folder, const QString& place) const;
    // Runs one statement on a file of the data directory (or a full path).
    void exec(const QString& file, const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row.
    QVariant value(const QString& file, const QString& sql, const QVariantList& params = {}) const;
    // Every column of the first row, an empty value as an invalid QVariant;
    // no row gives an empty list.
    QVariantList row(const QString& file, const QString& sql, const QVariantList& params = {}) const;

private:
    QTemporaryDir dir_;
};

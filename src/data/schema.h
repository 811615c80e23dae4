#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The declared layout of every database file of a data directory and of the
// templates copied for lots, sows and boars. Creating or opening a data
// directory brings every file up to it: what is missing is created, nothing
// is ever dropped.
namespace schema {

enum class Type { Text, Memo, Number, Integer, Money, Date, YesNo, Picture };

// Which figures are rounded to four decimals as they are stored, the way the
// books keep money; every other figure keeps every decimal written.
enum class Rounding {
    None,
    Money,  // of a file: its money fields; of a field: the field, whatever its type
};

struct Field {
    QString name;
    Type type;
    QVariant defaultValue = {};
    // A number that holds money (a partner's balance) is rounded as money.
    Rounding rounding = Rounding::None;
};

struct Table {
    QString name;
    QList<Field> fields;
    bool oneRow = false;      // holds exactly one row, made with the file
    QVariantList firstRow = {};  // values of that row, in field order (missing ones empty)
};

struct View {
    QString name;
    QString select;  // the query the view stands for
};

// An index over an expression of one table's fields. A unique index is made
// only while the rows already stored respect it: opening a file that holds
// duplicates neither fails nor loses a row, and a later opening makes the
// index once the duplicates are gone.
struct Index {
    QString name;
    QString table;
    QString expression;  // "trim(Numero)"
    bool unique = false;
};

struct File {
    QString name;
    QList<Table> tables;
    QList<View> views;
    QList<Index> indexes = {};
    // Rounding::Money: every money field keeps four decimals, rounded as it
    // is stored (the books' amounts); elsewhere only the fields that say so.
    Rounding rounding = Rounding::None;
    const Table* table(const QString& name) const;
};

// The files of a data directory, templates included, in name order.
const QList<File>& dataFiles();
const File* findFile(const QString& name);

const File& settings();       // "configuracion.mdb"
const File& lotTemplate();    // "Lote.mdb"
const File& sowTemplate();    // "cerdas.mdb"
const File& boarTemplate();   // "verracos.mdb"

// The declared SQL type of a field type.
QString sqlType(Type t);

// Brings one file up to its declaration, creating the file when missing.
// Answers whether the file is now whole: false while a unique index waits
// for the duplicates that keep it out to go.
bool ensure(const QString& path, const File& decl);

// A text that changes whenever the declaration of a file, or what ensure
// makes of it, changes: a file found whole under one fingerprint needs no
// check under the same one. It is computed from every declared table, field,
// view and index with all they say (names, types, defaults, rounding, the
// first row), so that no change to a declaration can keep it.
QString fingerprint(const File& decl);

}  // namespace schema

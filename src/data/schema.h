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

struct Field {
    QString name;
    Type type;
    QVariant defaultValue = {};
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
    // Money fields keep four decimals, rounded as they are stored (the books'
    // amounts); elsewhere they keep every decimal written.
    bool roundsMoney = false;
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
void ensure(const QString& path, const File& decl);

}  // namespace schema

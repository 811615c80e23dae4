#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}
namespace posting {
class Posting;
}

// The animals of one lot: the figures that follow from them, and adding a
// numbered batch. Every function takes the data directory, the lot's own file
// and the lot's code as handed over between windows.
namespace animales {

// What the hand-entry grid shows for a row it cannot store.
inline const QString kNumeroEquivocado = QStringLiteral("Número de animal equivocado");

// True when the lot index holds a row for the code (compared as a whole number).
bool lotListed(const QString& dataDir, const QString& lotCode);

struct Totales {
    int count = 0;
    double weight = 0;  // sum of the arrival weights
    double cost = 0;    // sum of the entry costs
};

// Sums the lot's animals and writes what follows from them: the card's head
// count, total weight and (with animals) cost per animal, and the index's
// head count. One transaction over the lot file and the index, begun only
// when a figure differs and the farm may be written.
Totales recalcula(const QString& dataDir, const QString& lotFile, const QString& lotCode);

// Whether a lot animal is registered as breeding stock: a row of `Cerdas` (a
// sow) or else of `Verracos` (a boar) whose code is the lot's code, "." and the
// animal's number, blanks aside, whatever the row's state.
enum class Breeding { None, Sow, Boar };

// Both registers' codes, read once for any number of animals.
struct BreedingRegister {
    QSet<QString> sows;
    QSet<QString> boars;
    Breeding of(const QString& lotCode, const QString& numero) const;
};
BreedingRegister breedingRegister(const QString& dataDir);
Breeding breedingOf(const QString& dataDir, const QString& lotCode, const QString& numero);

// Why an animal may not be deleted from its lot: it is registered as a
// breeding sow or boar (code: lot, ".", number). Empty when it may.
QString breedingRefusal(const QString& dataDir, const QString& lotCode, const QString& numero);

// The hand-entry grid's rules for one cell, as typed or stored: those of a
// numbered batch, column by column. Each answers the message that names the
// column, or empty when the cell is fit. The arrival date may not fall before
// the lot's start (an invalid start sets no bound).
QString numeroProblem(const QVariant& cell);  // a number from 0 to 100000000
QString pesoProblem(const QVariant& cell);    // above 0 and below 1000 kilograms
QString costoProblem(const QVariant& cell);   // from 0 to 100000000
QString fechaProblem(const QVariant& cell, const QDate& lotStart);

// Why an animal's number may not change: the same refusal as its deletion,
// when the number does change (numeroanimal::mismo). Empty when it may.
QString renumberRefusal(const QString& dataDir, const QString& lotCode, const QString& stored, const QString& typed);

// Whether an animal of the lot whose file is attached on c as `schema`
// ("main" for the connection's own), other than the row `rowid` (0 excepts
// none), has the number: blanks aside or by value, so that "07", " 7" and
// "7.0" all take 7 (numeroanimal.h). Every check that an animal may take a
// number in a lot, typed or arriving from another lot, asks this.
bool numeroOcupado(db::Connection& c, const QString& schema, const QString& numero, qint64 rowid = 0);
// The same for many numbers in one pass over the lot: those of `numeros`
// that an animal of the lot has, in their order.
QStringList numerosOcupados(db::Connection& c, const QString& schema, const QStringList& numeros,
                            qint64 rowid = 0);

// Why the hand-entry grid may not store an animal's number in a row of the
// lot's animals (rowid 0 for a new row), on a connection to the lot's own
// file: no number, or one another animal of the lot has (numeroOcupado:
// "07" beside "7" is kNumeroEquivocado), or a breeding animal's number changed
// (renumberRefusal). Empty when it may. The lot's unique index on the
// trimmed number refuses the same rows, but a file that held repeats before
// has none.
QString numeroRefusal(db::Connection& lot, const QString& dataDir, const QString& lotCode, const QVariant& numero,
                      qint64 rowid);

// The number, as the lot's animal table holds it, of the animal a drug row's
// code names (numeroanimal.h: by value, "07" names animal 7), in the lot file
// attached as `schema` ("main" for the connection's own); of an animal with
// the very same number first, then of the first by rowid. Only active
// animals when asked. Nothing when the code names no animal of the lot.
std::optional<QVariant> numeroEnLote(db::Connection& c, const QString& schema, const QString& codigo,
                                     bool activeOnly = false);

// Why a drug row may not name `codigo` as its animal, in the lot whose
// code is `lotCode`: no number, or none of the lot's animals has it. Empty
// when it may, with *numero set to the animal's number as the lot holds it.
QString drugAnimalRefusal(db::Connection& c, const QString& schema, const QString& lotCode,
                          const QVariant& codigo, QVariant* numero);

// A batch of animals as typed: count, weight and cost per animal, arrival
// date, first number and step.
struct BatchInput {
    QString count, weight, cost, arrival, start, step;
};

// A batch read from checked input.
struct Batch {
    int count = 0;
    double weight = 0;
    double cost = 0;
    QDate arrival;
    double start = 0;
    double step = 1;
};

// The first bad box of a batch: its message, the box to take the focus
// ("Text1".."Text6"), and whether the arrival date goes back to the lot's start.
struct BatchProblem {
    QString message;
    QString box;
    bool resetArrival = false;
};

// Checks a batch against the lot's start date (as handed over; a text that is
// no date sets no bound). Fills *batch when the batch is good.
std::optional<BatchProblem> checkBatch(const BatchInput& in, const QString& lotStart, Batch* batch = nullptr);

// The batch's animal numbers: start + k * step as plain decimal text.
QStringList batchNumbers(const Batch& batch);

enum class BatchOutcome { Added, Clash, LotMissing };

// Writes a checked batch: one animal and one first weighing per number, then
// the index's head count and start date and the card's head count, total
// weight (grown by the batch) and cost per animal (the mean entry cost of all
// the lot's animals). Nothing is written when the lot is not in the index or
// its file is missing, or when a number of the batch is already in the lot,
// also by value ("07" holds number 7).
// One transaction over the lot file and the index.
BatchOutcome addBatch(const QString& dataDir, const QString& lotFile, const QString& lotCode, const Batch& batch);
// The same inside a caller's posting (whose first file is "actual.mdb").
BatchOutcome addBatch(posting::Posting& p, const QString& lotFile, const QString& lotCode, const Batch& batch);

}  // namespace animales

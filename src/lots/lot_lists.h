#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The lists of active and inactive lots of the lot index, as text: the rows
// of the inactive lots' on-screen list and the printed reports of both.
namespace lotlists {

// One lot as a row of the lists: code (8), head count (9), start date (12)
// and file (50), each right-aligned, ended by CR LF. A value that is missing
// gives blanks; a longer text keeps its last characters.
QString rowLine(const QVariant& codigo, const QVariant& numeroCerdos, const QVariant& fechaInicia,
                const QVariant& archivo);

// One listed lot as it is shown: code, head count, start date, file.
struct Lot {
    QString codigo;
    QString numeroCerdos;
    QString fechaInicia;
    QString archivo;
};

// The listed lots: their row lines, how many and their total head count.
struct Listing {
    QList<Lot> lots;
    QString lines;
    int count = 0;
    double total = 0;
    bool sourceEmpty = true;  // the source (view of active lots, or the whole index) has no row
};

// The active lots, in the order of the view of active lots.
Listing activeLots(const QString& dataDir);
// The inactive lots, in the order of the lot index. A lot whose state has no
// value is neither active nor inactive.
Listing inactiveLots(const QString& dataDir);

// The inactive lots' on-screen list: its heading lines and then the rows.
QString inactiveScreenText(const Listing& listing);

// The printed reports, starting with the company heading. Empty when there
// is no lot to list.
QString activeReport(const QString& dataDir);
QString inactiveReport(const QString& dataDir);

}  // namespace lotlists

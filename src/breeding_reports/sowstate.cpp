/*
 * Lists the sows that are in one state, using one set of functions driven by a table of Kinds.
 * build takes the codes and states from the register, opens the own file of each matching sow for
 * her card and turns it into nine text cells; report prints such rows under the kind's headings.
 * The first four cells are common to the lists and the other five follow Kind::columns, so the
 * order of that list decides grid, data and printout alike.
 */
#include "sowstate.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "reporttop.h"
#include "failure.h"
#include "numbers.h"
#include "registers.h"
#include "textcells.h"

#include <QSqlRecord>
#include <optional>

namespace sowstate {
namespace {

using Calc::sql::textOf;

using breeding::kCrLf;
// Days from the start of a gestation to the expected farrowing.
constexpr int kGestationDays = 110;

QString rule() { return breeding::rule(70); }

// The text is read as Latin-1, one byte a character, so an accented letter from a UTF-8 source
// would come out as two wrong ones.
QString title(int blanks, const char* text) { return QString(blanks, u' ') + QLatin1String(text); }

// The card of a sow's own file; nothing when the file is missing, its name is
// unfit, it cannot be read or the card has no row.
std::optional<QSqlRecord> card(const QString& dataDir, const QSqlRecord& sow)
{
    // A Failure is caught here, for one sow, so that a single bad file does not stop the whole
    // list; build turns the empty result into a row with her code alone.
    try {
        const QString file = herd::registers::ownSowFile(dataDir, sow);
        if (file.isEmpty())
            return std::nullopt;
        db::Connection own(file);
        // The card is the first row by rowid; later rows of the table are ignored.
        const QList<QSqlRecord> rows = own.rows(QStringLiteral("SELECT * FROM configuracion ORDER BY rowid LIMIT 1"));
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    } catch (const Failure&) {
        return std::nullopt;
    }
}

using breeding::dateText;

}  // namespace

const QList<Kind>& kinds()
{
    using C = Column;
    // The values follow the member order of Kind and Column. Each kind has five columns, which
    // with the four fixed ones make the nine cells build pads to. Printed widths add up to 69 in
    // each list, for example 9+5+6+6 and then 10+10+8+7+8 for gestation, and so stay within the 70
    // of the rule; widen one column only by narrowing another, and move the heading lines with it.
    static const QList<Kind> list{
        {QStringLiteral("Cr_cerdasgestacion"), QStringLiteral("Cerdas en gestación:"), herd::registers::kGestation,
         QStringLiteral("No existe ninguna cerda en gestación"), title(26, "CERDAS EN GESTACION"),
         QStringLiteral("NUMERO    PESO  CICLO PARTOS INICIO   ESTIMADO  NUMERO   JAULA  MODULO"),
         QStringLiteral("                             GESTACION  PARTO   PEZONES"),
         {C{QStringLiteral("Gestación"), QStringLiteral("FechaIniciaGestacion"), true, 10},
          C{QStringLiteral("Parto Para"), QString(), true, 10}, C{QStringLiteral("No. Tetas"), QStringLiteral("Notetas"), false, 8},
          C{QStringLiteral("Jaula"), QStringLiteral("JaulaGest"), false, 7},
          C{QStringLiteral("Módulo"), QStringLiteral("Modulo"), false, 8}},
         false, QStringLiteral("Total Cerdas:"), true},
        {QStringLiteral("cr_cerdasdescanso"), QStringLiteral("Cerdas en descanso:"), herd::registers::kRest,
         QStringLiteral("No existe ninguna cerda en descanso"), title(28, "CERDAS EN DESCANSO"),
         QStringLiteral("NUMERO    PESO  CICLO PARTOS ULTIMO  PROMEDIO  NUMERO   JAULA  MODULO "),
         QStringLiteral("                             PARTO   LECHONES  PEZONES"),
         {C{QStringLiteral("Ultimo parto"), QStringLiteral("FechaIniciaLactatancia"), true, 10},
          C{QStringLiteral("Promedio lechones"), QStringLiteral("PromedioLechones"), false, 6},
          C{QStringLiteral("No. Tetas"), QStringLiteral("Notetas"), false, 10},
          C{QStringLiteral("Jaula"), QStringLiteral("JaulaGest"), false, 8},
          C{QStringLiteral("Módulo"), QStringLiteral("Modulo"), false, 9}},
         false, QStringLiteral("Total Cerdas:"), false},
        {QStringLiteral("cr_cerdaslactancia"), QStringLiteral("Cerdas en lactancia"), herd::registers::kLactation,
         QStringLiteral("No existe ninguna cerda en lactancia"), title(26, "CERDAS EN LACTANCIA"),
         QStringLiteral("NUMERO    PESO  CICLO PARTOS  FECHA     NUMERO   NUMERO JAULA   MODULO"),
         QStringLiteral("                              PARTO   LECHONES  PEZONES"),
         {C{QStringLiteral("Lactancia"), QStringLiteral("FechaIniciaLactatancia"), true, 10},
          C{QStringLiteral("Lechones"), QStringLiteral("NoLechones"), false, 10},
          C{QStringLiteral("No. Tetas"), QStringLiteral("Notetas"), false, 8},
          C{QStringLiteral("Paridera"), QStringLiteral("Jaula"), false, 7},
          C{QStringLiteral("Módulo"), QStringLiteral("Modulo"), false, 8}},
         true, QStringLiteral("Total Cerdas    :"), true},
    };
    return list;
}

// Names are compared with case, and they differ in it: "Cr_cerdasgestacion" but
// "cr_cerdasdescanso". The pointer leads into the static list, so it stays valid and is not to be
// deleted.
const Kind* kind(const QString& name)
{
    for (const Kind& k : kinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

QStringList headings(const Kind& kind)
{
    QStringList h{QStringLiteral("Número"), QStringLiteral("Peso"), QStringLiteral("Ciclo"), QStringLiteral("Partos")};
    for (const Column& c : kind.columns)
        h << c.caption;
    return h;
}

QString count(double value) { return u' ' + num::text(value); }

List build(const QString& dataDir, const Kind& kind)
{
    List out;
    QList<QSqlRecord> sows;
    {
        // The block ends the register's connection before the first own file is opened; the sows
        // live on in the list outside it.
        db::Connection farm(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        sows = farm.rows(QStringLiteral("SELECT Numero, Estado, Archivo FROM Cerdas ORDER BY rowid"));
    }
    // Tells an empty register from one with sows but none in this state, which gives empty rows
    // and noSows false.
    out.noSows = sows.isEmpty();
    for (const QSqlRecord& sow : sows) {
        const QVariant estado = sow.value(QStringLiteral("Estado"));
        if (estado.isNull() || estado.toString() != kind.state)
            continue;
        Row row{textOf(sow.value(QStringLiteral("Numero")))};
        const std::optional<QSqlRecord> c = card(dataDir, sow);
        if (!c) {
            // Her file is gone: she is listed by her code alone.
            for (int i = 1; i < 9; ++i)
                row << QString();
            // Code plus eight blanks keep the row at nine cells. She still counts in the sow
            // total, but adds nothing to the piglets because the sum below is skipped.
            out.rows << row;
            continue;
        }
        row << textOf(c->value(QStringLiteral("Peso"))) << textOf(c->value(QStringLiteral("CicloNo")))
            << textOf(c->value(QStringLiteral("AcumPartos")));
        for (const Column& col : kind.columns) {
            // This test must come before the one for dates: the expected farrowing is flagged as a
            // date too, but has no field to look up. A gestation begun on 1 March gives 19 June,
            // 110 days later; without a valid start the cell stays empty.
            if (col.field.isEmpty()) {
                const QDate start = dates::of(c->value(QStringLiteral("FechaIniciaGestacion")));
                row << (start.isValid() ? dates::show(start.addDays(kGestationDays)) : QString());
            } else if (col.date) {
                row << dateText(c->value(col.field));
            } else {
                row << textOf(c->value(col.field));
            }
        }
        // Summed from the card rather than from a cell, so the total does not depend on which
        // columns are shown.
        if (kind.piglets)
            out.piglets += num::of(c->value(QStringLiteral("NoLechones")));
        out.rows << row;
    }
    out.count = count(double(out.rows.size()));
    out.pigletCount = count(out.piglets);
    return out;
}

QString report(const Kind& kind, const QDate& today, const QList<Row>& rows, const QString& count,
               const QString& pigletCount)
{
    QString t = breeding::reportTop(70, kind.title, 32, today, kind.heading1, kind.heading2);
    // Printed widths of the four cells common to the lists, in row order.
    constexpr int kFirst[] = {9, 5, 6, 6};
    for (const Row& row : rows) {
        // Code, weight (as kilos), cycle and farrowings.
        Calc::Linea line;
        line.codigo(row.value(0), kFirst[0]).kilos(row.value(1), kFirst[1]);
        for (int c = 2; c < 4; ++c)
            line.cifra(row.value(c), kFirst[c]);
        for (int c = 0; c < kind.columns.size(); ++c) {
            const Column& col = kind.columns[c];
            // Column c of the kind sits at cell 4 + c, after the four common ones; value() gives
            // an empty text if the row is shorter.
            const QString text = row.value(4 + c);
            if (col.date)
                line.fecha(text, col.width, 1);
            else
                line.cifra(text, col.width);
        }
        t += line.text() + kCrLf;
    }
    t += rule() + kCrLf;
    // The label ends in a colon and the count brings its own blank: "Total Cerdas:" and " 12"
    // print as "Total Cerdas: 12".
    t += kind.totalLabel + count + kCrLf;
    if (kind.piglets)
        t += QStringLiteral("Total Lechones :") + pigletCount + kCrLf;
    t += rule();
    return t;
}

}  // namespace sowstate

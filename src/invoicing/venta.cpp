/*
 * Takes a sale of animals from staging to the posted invoice and its printed text. agrega puts one
 * line per animal in the factura table of temp.mdb, recalcula renews the amounts, and lineas reads
 * them back for printing and posting. procesa books the invoice in contab.mdb and actual.mdb,
 * removes the animals from their lot files and archives the lots left empty. The checks hand back
 * a Rechazo that names a message and often a control, while a bad due date found during booking is
 * thrown as a Failure. Amounts are rounded to the cent per line before they are added, so that the
 * lines and the total agree.
 */
#include "venta.h"

#include "animales.h"
#include "archivarlote.h"
#include "calc.h"
#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "lot.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "partners.h"
#include "money.h"
#include "paths.h"
#include "posting.h"
#include "textcells.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace venta {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString file(const QString& dataDir, const char* name)
{
    return datadir::file(dataDir, QString::fromLatin1(name));
}

using Calc::sql::textOf;

// A stored value is a number the way a typed one is: an empty one is not.
bool isNumeric(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    // Numeric database types pass as they are; other types are judged by their text, as typed
    // input would be.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return true;
    return num::isNumber(v.toString());
}

// Identity of an animal across lots, used by procesa to find duplicates. Lot " 7 " with an animal
// whose clave is "15" gives "7.15", so blanks around the lot do not hide a repeat.
QString key(const QVariant& lote, const QVariant& animal)
{
    return textOf(lote).trimmed() + u'.' + numeroanimal::clave(animal);
}

}  // namespace

QString AnimalLote::texto() const
{
    // The prefix exists only in the shown text; `numero` keeps the bare number.
    return cria ? QStringLiteral("Animal de cría No.") + numero : numero;
}

// ---- Opening ----------------------------------------------------------

QString numeroPropuesto(const QString& dataDir)
{
    db::Connection c(file(dataDir, "contab.mdb"));
    // With 1041 as the last invoice this proposes 1042. Nothing is reserved here: the counter
    // moves when escribeFactura stores the number it posted.
    return num::text(num::of(c.value(QStringLiteral("SELECT num(factura) FROM last ORDER BY rowid LIMIT 1"))) + 1);
}

void vaciaLineas(const QString& dataDir)
{
    db::Connection c(file(dataDir, "temp.mdb"));
    // There is no filter by invoice or client, so the table serves one invoice at a time.
    c.write(QStringLiteral("DELETE FROM factura"));
}

double costoDeLinea(const QString& dataDir, qint64 rowid)
{
    db::Connection c(file(dataDir, "temp.mdb"));
    // The rowid is the one lineas() gives in Linea::rowid.
    return num::of(c.value(QStringLiteral("SELECT costo FROM factura WHERE rowid = ?"), {rowid}));
}

QStringList clientes(const QString& dataDir)
{
    db::Connection c(file(dataDir, "actual.mdb"));
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Nombre FROM clientes ORDER BY rowid")))
        out << textOf(r.value(0));
    return out;
}

// ---- A lot picked -----------------------------------------------------

texthash::Map<double> ultimosPesos(const QString& lotFile)
{
    db::Connection c(lotFile);
    // Callers look weights up by numeroanimal::clave, not by the number as stored.
    return Calc::ultimosPesos(c);
}

// Gives the lot's file, its animals in stored order and their weights, or nullopt when no active
// lot has the code.
std::optional<LoteElegido> eligeLote(const QString& dataDir, const QString& codigo)
{
    const auto lot = lots::findActiveLot(dataDir, codigo);
    if (!lot)
        return std::nullopt;
    LoteElegido out;
    out.archivo = lot->file;

    // The breeding codes, blanks aside on both sides of the point.
    const animales::BreedingRegister cria = animales::breedingRegister(dataDir);
    const texthash::Map<double> pesos = ultimosPesos(lot->file);
    db::Connection c(lot->file);
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid"))) {
        const QString numero = textOf(r.value(0));
        out.animales.append({numero, cria.of(codigo, numero) != animales::Breeding::None});
        // An animal without a weight adds 0 but still counts in the average: 100, 80 and one
        // unweighed give 180 / 3 = 60.
        out.pesoTotal += pesos.value(numeroanimal::clave(numero), 0.0);
    }
    // An empty lot leaves the average at its default, which also avoids a division by zero.
    if (!out.animales.isEmpty())
        out.promedio = num::text(out.pesoTotal / double(out.animales.size()));
    return out;
}

// ---- "Agregar" ----------------------------------------------------------

std::optional<Rechazo> revisaPedido(const Pedido& p)
{
    // The checks run in order and the first failure is the one reported, along with the control
    // that should take the focus.
    if (p.lote.isEmpty())
        return rechazo(QStringLiteral("Escoja un lote"), QStringLiteral("Combo2"));
    // An unset list means the whole lot and passes; a list that is set but empty means nothing was
    // marked.
    if (p.animales && p.animales->isEmpty())
        return rechazo(QStringLiteral("No ha escogido ningún animal del lote"), QStringLiteral("List1"));
    // The average is checked only under the rule that uses it; the other two rules ignore the box.
    if (p.kilos == Kilos::Promedio && !num::figure(p.promedio, num::Kind::Kilos))
        return rechazo(QStringLiteral("Peso promedio inválido"), QStringLiteral("Text3"));
    // The price is read by its leading number; one no farm can have is refused.
    if (!p.tabla && !num::leadingFigure(p.precio, num::Kind::Money))
        return rechazo(QStringLiteral("Precio por kilo inválido"), QStringLiteral("Text2"));
    // Each line's date and its cost to that date need a date.
    if (!dates::isDate(p.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));
    return std::nullopt;
}

// Works out each row in memory before writing the first, so a refusal for one animal stages none
// of them. pesoTecleado is called once per remaining animal, under the individual rule only, and
// an empty function counts as 0 kilos.
Agregado agrega(const QString& dataDir, const Pedido& p, const std::function<double(const QString&)>& pesoTecleado)
{
    Agregado out;
    out.rechazo = revisaPedido(p);
    if (out.rechazo)
        return out;
    const QDate fecha = dates::parse(p.fecha);

    // The price row, the latest weights and the costs, each read once.
    QSqlRecord precios;
    {
        db::Connection actual(file(dataDir, "actual.mdb"));
        if (const auto r = actual.firstRow(QStringLiteral("SELECT * FROM precios ORDER BY rowid LIMIT 1")))
            precios = *r;
    }
    const texthash::Map<double> pesos = ultimosPesos(p.archivo);
    QHash<QString, double> costos;
    // The costs run to the invoice date, not to today, so a backdated invoice gets the costs of
    // its own date.
    for (const Calc::AnimalCost& a : Calc::CostoAnimales(p.lote, dates::show(fecha)))
        costos.insert(a.numero, a.costo);

    db::Connection lot(p.archivo);
    QStringList stored;
    for (const QSqlRecord& r : lot.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid")))
        stored << textOf(r.value(0));
    QStringList chosen;
    if (!p.animales) {
        chosen = stored;
    } else {
        // Lines follow the order of the marked entries, but take the number as the lot file spells
        // it, which is the spelling the staged check below compares.
        for (const QString& entry : *p.animales)
            for (const QString& n : stored)
                if (numeroanimal::mismo(n, entry))
                    chosen << n;
    }

    // An animal already on the invoice is never staged twice: the whole lot
    // added again, or an entry whose mark was taken back, adds none.
    {
        db::Connection temp(file(dataDir, "temp.mdb"));
        QSet<QString> staged;
        for (const QSqlRecord& r :
             temp.rows(QStringLiteral("SELECT animal FROM factura WHERE trim(lote) = trim(?)"), {p.lote}))
            staged.insert(textOf(r.value(0)).trimmed());
        // The count before filtering tells "everything is already staged" from "nothing matched".
        // Five chosen with two staged add three; five with five staged are refused; none chosen
        // goes on and stages no rows.
        const qsizetype before = chosen.size();
        chosen.removeIf([&](const QString& n) { return staged.contains(n.trimmed()); });
        if (before > 0 && chosen.isEmpty()) {
            out.rechazo = rechazo(kYaFacturados, QStringLiteral("Combo2"));
            return out;
        }
    }

    const double promedio = num::leading(p.promedio);
    const double precio = num::leading(p.precio);
    struct Row {
        QString n;
        double k, a, pk, costo;
    };
    QList<Row> rows;
    for (const QString& n : chosen) {
        const double ultimo = pesos.value(numeroanimal::clave(n), 0.0);
        double k = promedio;
        if (p.kilos == Kilos::UltimoPeso)
            k = ultimo;
        else if (p.kilos == Kilos::Individual)
            k = pesoTecleado ? pesoTecleado(n) : 0.0;
        // The line's amount is to the cent, as its invoice prints it; the
        // price per kilo keeps its decimals.
        double a = 0;
        double pk = 0;
        if (p.tabla) {
            // The table value of the latest weight, whichever rule gave the kilos.
            a = num::cents(num::of(precios.value(Calc::banda(ultimo))) * ultimo);
            // With a latest weight of 90 at 5000 a kilo the amount is 450000; if the kilos used
            // are 100, the line shows 4500 per kilo. Zero kilos give a price of 0 instead of a
            // division by zero.
            pk = k != 0 ? a / k : 0.0;
        } else {
            // For example, 3.333 kilos at 2.5 make 8.3325, staged as 8.33.
            a = num::cents(precio * k);
            pk = precio;
        }
        // The amount and the price are tested as well as the kilos, since acceptable inputs can
        // still multiply or divide into a figure out of range.
        if (!num::fits(k, num::Kind::Kilos) || !num::fits(a, num::Kind::Money) || !num::fits(pk, num::Kind::Money)) {
            out.rechazo = rechazo(QStringLiteral("Valor invalido en la factura"), QString());
            return out;
        }
        rows.append({n, k, a, pk, costos.value(numeroanimal::clave(n), 0.0)});
    }

    db::Connection temp(file(dataDir, "temp.mdb"));
    // One transaction holds the rows of this request, so they are committed together.
    db::Transaction tx(temp);
    const QString sql = QStringLiteral("INSERT INTO factura (cliente, numero, fecha, codigo, descripcion, cantidad, "
                                       "vunitario, vtotal, lote, animal, costo, archivo) "
                                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const Row& r : rows) {
        // The lot and animal go in twice: joined in codigo for the printed line, and apart for
        // procesa, which finds the lot and the animal by them.
        temp.write(sql, {p.cliente, p.numero, dates::iso(fecha), p.lote + u'.' + r.n,
                         QStringLiteral("Cerdo No: ") + r.n, r.k, r.pk, r.a, p.lote, r.n, r.costo, p.archivo});
        out.sumas.kilos += r.k;
        out.sumas.total += r.a;
        out.sumas.costo += r.costo;
    }
    tx.commit();
    // Adding doubles leaves tiny residues (0.1 + 0.2 gives 0.30000000000000004); rounding the sum
    // removes them.
    out.sumas.total = num::cents(out.sumas.total);
    out.sumas.lineas = int(rows.size());
    return out;
}

// ---- Lines ------------------------------------------------------------

QList<Linea> lineas(const QString& dataDir)
{
    // Reads the staged lines in the order they were added. Cells stay QVariant so that isNumeric
    // can still tell an empty or textual cell from a zero. The indexes below follow the column
    // order of the SELECT, so both must change together.
    db::Connection c(file(dataDir, "temp.mdb"));
    QList<Linea> out;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT rowid, cliente, numero, fecha, codigo, descripcion, cantidad, vunitario, "
                               "vtotal, lote, animal, costo, archivo, comentarios FROM factura ORDER BY rowid"))) {
        Linea l;
        l.rowid = r.value(0).toLongLong();
        l.cliente = r.value(1);
        l.numero = r.value(2);
        l.fecha = r.value(3);
        l.codigo = r.value(4);
        l.descripcion = r.value(5);
        l.cantidad = r.value(6);
        l.vunitario = r.value(7);
        l.vtotal = r.value(8);
        l.lote = r.value(9);
        l.animal = r.value(10);
        l.costo = r.value(11);
        l.archivo = r.value(12);
        l.comentarios = r.value(13);
        out << l;
    }
    return out;
}

// Sets each staged amount to price times kilos again and returns the new sums, stopping at the
// first line whose figures are not acceptable.
Recalculo recalcula(const QString& dataDir)
{
    Recalculo out;
    const QList<Linea> ls = lineas(dataDir);
    db::Connection c(file(dataDir, "temp.mdb"));
    db::Transaction tx(c);
    for (const Linea& l : ls) {
        const double product = num::of(l.vunitario) * num::of(l.cantidad);
        // Both factors must be real numbers, not just convertible ones, and the product is tested
        // too, because two factors in range can give an amount that is not.
        if (!isNumeric(l.cantidad) || !isNumeric(l.vunitario) || !num::fits(num::of(l.cantidad), num::Kind::Kilos)
            || !num::fits(num::of(l.vunitario), num::Kind::Money) || !num::fits(product, num::Kind::Money)) {
            out.rechazo = rechazo(QStringLiteral("Valor invalido en la factura"), QString());
            break;
        }
        const double total = num::cents(product);
        c.write(QStringLiteral("UPDATE factura SET vtotal = ? WHERE rowid = ?"), {total, l.rowid});
        out.sumas.kilos += num::of(l.cantidad);
        out.sumas.costo += num::of(l.costo);
        out.sumas.total += total;
        ++out.sumas.lineas;
    }
    // The commit also follows a refusal: lines before the bad one keep their new amounts, and the
    // sums cover just those lines.
    tx.commit();
    out.sumas.total = num::cents(out.sumas.total);
    return out;
}

// ---- Checks -------------------------------------------------------------

namespace {

// The due date: the invoice's date plus the credit days.
QDate vencimiento(const Estado& e) { return dates::plusDays(e.fecha, e.dias); }

}  // namespace

// Checks the window before printing or posting and reports the first failure. It reads nothing
// from the data files; procesa tests the staged lines themselves.
std::optional<Rechazo> revisa(const Estado& e)
{
    if (!dates::isDate(e.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));
    if (e.cliente.isEmpty())
        return rechazo(QStringLiteral("Por favor entre un comprador"), QStringLiteral("Combo1"));
    if (!e.tabla && !num::figure(e.precio, num::Kind::Money))
        return rechazo(QStringLiteral("Precio por kilo inválido"), QStringLiteral("Text2"));
    // While the flag is set, the staged amounts may not match their kilos and prices, so the
    // invoice waits for a recalculation.
    if (e.recalcule)
        return rechazo(QStringLiteral("Primero recalcule la factura"), QStringLiteral("Command8"));
    const QString dias = QStringLiteral("Número de días de crédito invalidos");
    // A credit sale needs a readable number of days; the test after it refuses negative days and a
    // due date that is not valid. For example, 15 March plus 30 days falls due on 14 April.
    if (!e.contado && !num::figure(e.dias, num::Kind::Days))
        return rechazo(dias, QStringLiteral("Text4"));
    // A cash sale's days box is hidden: "Contado" takes the focus instead.
    if (num::leading(e.dias) < 0 || (!e.contado && !vencimiento(e).isValid()))
        return rechazo(dias, e.contado ? QStringLiteral("Check4") : QStringLiteral("Text4"));
    return std::nullopt;
}

// ---- Posting ------------------------------------------------------------

namespace {

// A line's amount as the invoice prints and books it, to the cent; a stored
// text that is no number as it is.
QVariant monto(const Linea& l)
{
    // The booked line, the exits log and the first printing all take their amount from here, which
    // keeps them equal to the cent.
    return isNumeric(l.vtotal) ? QVariant(num::cents(num::of(l.vtotal))) : l.vtotal;
}

}  // namespace

double totalDe(const QList<Linea>& lineas)
{
    // Adds the rounded lines, not the raw ones: three lines of 10.004 print as 10.00 each and
    // total 30.00, where the raw sum would round to 30.01. Amounts that are not numbers are left
    // out.
    double total = 0;
    for (const Linea& l : lineas)
        if (isNumeric(l.vtotal))
            total += num::cents(num::of(l.vtotal));
    return num::cents(total);
}

namespace {

// The invoice's rows: header, receivable, client, counter and lines, on a
// connection with "contab.mdb" as `contab` and "actual.mdb" as `actual`.
void escribeFactura(db::Connection& c, const QString& contab, const QString& actual, const Estado& e,
                    const QList<Linea>& ls)
{
    // Dates go into the books in ISO form, whatever form the window shows.
    const QString fecha = dates::iso(dates::parse(e.fecha));
    const QVariant numero = num::whole(e.numero);
    // Figures no farm can have are never booked, whatever path brought them.
    const QString invalido = QStringLiteral("Valor invalido en la factura");
    // The figures pass through num::require ahead of the first INSERT, so the checks come before
    // the writing.
    const double total = num::require(totalDe(ls), num::Kind::Money, invalido);
    for (const Linea& l : ls) {
        num::require(num::of(l.cantidad), num::Kind::Kilos, invalido);
        num::require(num::of(l.vunitario), num::Kind::Money, invalido);
        num::require(num::of(l.vtotal), num::Kind::Money, invalido);
    }
    num::require(num::leading(e.kilos), num::Kind::Plain, invalido);
    num::require(num::leading(e.costo), num::Kind::Money, invalido);
    const QDate vence = vencimiento(e);
    // A receivable cannot be booked without its due date. A cash sale skips this test because its
    // rows carry no due date.
    if (!e.contado && !vence.isValid())
        throw Failure(QStringLiteral("Número de días de crédito invalidos"));
    const QString due = dates::iso(vence);

    // The cash header leaves out the credit days and the due date; posteadaDe shows a null due
    // date as empty text.
    if (e.contado)
        c.write(QStringLiteral("INSERT INTO %1.facturaser (numero, fecha, CLIENTE, Totalfactura, items, totalcosto, "
                               "formadepago) VALUES (?,?,?,?,?,?,'Contado')")
                    .arg(contab),
                {numero, fecha, e.cliente, total, num::leading(e.kilos), num::leading(e.costo)});
    else
        c.write(QStringLiteral("INSERT INTO %1.facturaser (numero, fecha, CLIENTE, Totalfactura, items, totalcosto, "
                               "diascredito, formadepago, fechavencimiento) VALUES (?,?,?,?,?,?,?,'Credito',?)")
                    .arg(contab),
                {numero, fecha, e.cliente, total, num::leading(e.kilos), num::leading(e.costo), num::leading(e.dias),
                due});

    if (!e.contado) {
        // Receivables have their own counter, apart from the invoice number: a stored 40 gives
        // receivable 41. It opens with its balance equal to the full total.
        const double n =
            num::of(c.value(QStringLiteral("SELECT num(ctasxcobrar) FROM %1.last ORDER BY rowid LIMIT 1").arg(contab))) + 1;
        c.write(QStringLiteral("UPDATE %1.last SET ctasxcobrar = ?").arg(contab), {n});
        c.write(QStringLiteral("INSERT INTO %1.ctasxcobrar (numero, cliente, fecha, fechavencimiento, valor, factura, "
                               "saldo) VALUES (?,?,?,?,?,?,?)")
                    .arg(contab),
                {n, e.cliente, fecha, due, total, numero, total});
    }

    // The client is found by name without outer blanks, and the lowest rowid wins if the name
    // repeats. With no match the client update is skipped and the invoice is still booked.
    if (const auto r = c.firstRow(QStringLiteral("SELECT rowid, recordfacturas, Acumventas, saldo FROM %1.clientes "
                                                 "WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1")
                                      .arg(actual),
                                  {e.cliente})) {
        // Each posted number is appended with a dash: "1041-" becomes "1041-1042-".
        const QString record = textOf(r->value(1)) + e.numero + u'-';
        const partners::Book& book = partners::clients();
        const double acum = num::requireRunning(r->value(2), total, num::Kind::Money,
                                                partners::figureOf(book, QStringLiteral("Acumventas"), e.cliente));
        // Acumventas takes in the total of cash and credit sales alike, but only credit changes
        // the balance; a cash sale writes the stored balance back.
        const QVariant saldo = e.contado ? r->value(3)
                                         : QVariant(num::requireRunning(r->value(3), total, num::Kind::Money,
                                                                        partners::figureOf(book, QStringLiteral("saldo"), e.cliente)));
        c.write(QStringLiteral("UPDATE %1.clientes SET Ultimaventa = ?, recordfacturas = ?, Acumventas = ?, "
                               "saldo = ? WHERE rowid = ?")
                    .arg(actual),
                {fecha, record, acum, saldo, r->value(0)});
    }

    // Stores the number actually posted, so after 1042 numeroPropuesto offers 1043.
    c.write(QStringLiteral("UPDATE %1.last SET factura = ?").arg(contab), {numero});

    // Nofactura receives the posted number and is the column reimpresion selects by; the staged
    // number goes along in `numero`.
    const QString lineSql = QStringLiteral("INSERT INTO %1.factura (cliente, numero, fecha, codigo, descripcion, "
                                           "cantidad, vunitario, vtotal, comentarios, totalfactura, Nofactura, costo, "
                                           "lote, animal) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                                .arg(contab);
    for (const Linea& l : ls)
        c.write(lineSql, {e.cliente, l.numero, l.fecha, l.codigo, l.descripcion, l.cantidad, l.vunitario, monto(l),
                          textOf(l.comentarios) + u' ', total, numero, l.costo, l.lote, l.animal});
}

// The lines of one lot, as removals in line order.
struct LoteVendido {
    QString codigo;  // trimmed
    QString archivo;  // from the lot index; empty for a lot no longer active
    // Kept in step with `lineas`: entry i of one belongs to entry i of the other.
    QList<Calc::Baja> bajas;
    QList<qsizetype> lineas;  // the invoice line of each removal
};

// A lot the sale emptied and the invoice line whose removal emptied it.
struct Vaciado {
    qsizetype linea;
    // Points into the `activos` list of procesa, which must not change until the emptied lots are
    // archived.
    const LoteVendido* lote;
};

// Removes the sold animals of one lot in one pass; notes the lot when the
// pass empties it.
void retira(db::Connection& c, const QString& muertes, const std::function<QString(const QString&)>& aliasOf,
            const LoteVendido& v, const QString& factura, QList<Vaciado>& vaciados)
{
    qsizetype por = -1;
    if (Calc::EliminaAnimales(c, QStringLiteral("main"), muertes, aliasOf, v.codigo, v.bajas, factura, &por) == -22)
        vaciados.append({v.lineas.value(por), &v});
}

// The emptied lots in the order of the lines that emptied them, as removing
// line after line frees their codes: that order decides which code the next
// new lot takes.
QList<Vaciado> enOrden(QList<Vaciado> vaciados)
{
    std::stable_sort(vaciados.begin(), vaciados.end(),
                     [](const Vaciado& a, const Vaciado& b) { return a.linea < b.linea; });
    return vaciados;
}

}  // namespace

// Posts the staged invoice. Refusals for an empty invoice or a repeated animal return before the
// first write. After that, the number of active lots decides between one connection for everything
// and several groups of lots; lotesPorConexion sets how many lot files one connection takes.
Procesado procesa(const QString& dataDir, const Estado& e, int lotesPorConexion)
{
    Procesado out;
    const QList<Linea> ls = lineas(dataDir);
    if (ls.isEmpty()) {
        out.rechazo = rechazo(QStringLiteral("No hay nada que facturar"), QString());
        return out;
    }
    // The same animal on two lines would be billed twice and removed twice, so repeats are looked
    // for by key(), which evens out spelling.
    QSet<QString> seen;
    for (const Linea& l : ls) {
        const QString k = key(l.lote, l.animal);
        if (seen.contains(k)) {
            out.rechazo = rechazo(QStringLiteral("El animal ") + textOf(l.codigo) +
                                      QStringLiteral(" está dos veces en la factura"),
                                  QStringLiteral("DBGrid1"));
            return out;
        }
        seen.insert(k);
    }

    // The lots sold from, in the order of their first line.
    QList<LoteVendido> lotes;
    for (qsizetype i = 0; i < ls.size(); ++i) {
        const Linea& l = ls[i];
        const QString codigo = textOf(l.lote).trimmed();
        auto it = std::find_if(lotes.begin(), lotes.end(), [&](const LoteVendido& v) { return v.codigo == codigo; });
        if (it == lotes.end()) {
            const auto lot = lots::findActiveLot(dataDir, codigo);
            // A lot that is no longer active is kept with an empty file name.
            lotes.append({codigo, lot ? lot->file : QString(), {}});
            it = lotes.end() - 1;
        }
        // The exits log takes the sold animal's price as its invoice line
        // keeps it (to the cent), not the product before rounding.
        const QVariant precio = monto(l);
        it->bajas.append({numeroanimal::clave(l.animal), l.fecha, precio, l.cantidad, l.costo});
        it->lineas.append(i);
    }
    // Lines of inactive lots are still invoiced, since escribeFactura receives the full `ls`; they
    // just have no lot file to remove animals from.
    QList<LoteVendido> activos;
    for (const LoteVendido& v : lotes)
        if (!v.archivo.isEmpty())
            activos << v;

    const QString actual = file(dataDir, "actual.mdb");
    const QString contab = file(dataDir, "contab.mdb");
    const QString muertes = file(dataDir, "Muertes.mdb");
    // At least one lot per group; a step of zero would keep the loop below from advancing.
    const int porGrupo = std::max(1, lotesPorConexion);
    // Each lot is removed in one pass; the emptied lots are archived, and
    // their codes freed, once every lot is done.
    QList<Vaciado> vaciados;
    const QString what = QStringLiteral("la venta de la factura %1 a %2").arg(e.numero.trimmed(), e.cliente.trimmed());

    if (activos.size() <= porGrupo) {
        // The posting opens on actual.mdb, which is why escribeFactura gets "main" as its alias,
        // while the other files are attached.
        posting::Posting p(dataDir, actual, what);
        db::Connection& c = p.db();
        const QString contabAlias = p.attach(contab);
        const QString muertesAlias = p.attach(muertes);
        escribeFactura(c, contabAlias, QStringLiteral("main"), e, ls);
        for (const LoteVendido& v : activos) {
            p.attach(v.archivo);
            retira(c, muertesAlias, [&p](const QString& f) { return p.attach(f); }, v, e.numero, vaciados);
        }
        for (const Vaciado& v : enOrden(vaciados))
            out.archivados << lots::ArchivarLote(p, v.lote->codigo, v.lote->archivo, lots::saleArchive());
        out.booked = p.commit();
        return out;
    }

    QStringList all{actual, contab, muertes};
    for (const LoteVendido& v : activos)
        all << v.archivo;
    // The 3 makes room for actual.mdb, contab.mdb and Muertes.mdb beside the lots: with five lots
    // per group, the first group opens eight files.
    posting::GroupedPosting g(dataDir, all, porGrupo + 3, what);
    // Twelve lots at five per group start at 0, 5 and 10, making groups of five, five and two.
    for (qsizetype from = 0; from < activos.size(); from += porGrupo) {
        const QList<LoteVendido> grupo = activos.mid(from, porGrupo);
        QStringList files{actual, muertes};
        // The invoice rows are written once, in the first group, so later groups do not need
        // contab.mdb.
        if (from == 0)
            files << contab;
        for (const LoteVendido& v : grupo)
            files << v.archivo;
        g.post(files, [&](db::Connection& c, const QHash<QString, QString>& alias) {
            if (from == 0)
                escribeFactura(c, alias.value(contab), QStringLiteral("main"), e, ls);
            const auto aliasOf = [&alias](const QString& f) {
                // Compares real paths because the same file may be spelled differently from the
                // key it was attached under.
                const QString want = paths::real(f);
                for (auto it = alias.cbegin(); it != alias.cend(); ++it)
                    if (paths::real(it.key()) == want)
                        return it.value();
                throw Failure(QStringLiteral("El archivo %1 no está en el grupo que se escribe.").arg(f));
            };
            // Indexes `activos` rather than `grupo`: retira keeps a pointer to the lot, and
            // `grupo` is gone at the end of each pass while the archiving in the last group still
            // needs it.
            for (qsizetype k = from; k < from + grupo.size(); ++k)
                retira(c, alias.value(muertes), aliasOf, activos[k], e.numero, vaciados);
            // "actual.mdb" is in every group: the last one frees the codes.
            if (from + porGrupo >= activos.size())
                for (const Vaciado& v : enOrden(vaciados))
                    out.archivados << lots::ArchivarLote(g, c, dataDir, v.lote->codigo, v.lote->archivo,
                                                         lots::saleArchive());
        });
    }
    // One commit closes the whole set of groups, after the last one has run.
    out.booked = g.commit();
    return out;
}

// ---- The document -------------------------------------------------------

namespace {

QString rule() { return QString(69, u'_'); }

QString etiqueta(const QString& label) { return Calc::espacio(label, 16, 0) + u':'; }

QString dinero(const QVariant& v)
{
    // A cell that is not a number prints as its own text instead of as a zero.
    return isNumeric(v) ? fmt::format(num::of(v), kDinero) : textOf(v);
}

QString lineaDoc(const LineaDoc& l)
{
    // The widths passed here, 14, 20, 6, 12 and 17, add up to 69, the length of rule(). Changing
    // one means adjusting the headings, the totals line and the rule.
    return Calc::Linea()
        .texto(textOf(l.codigo), 14)
        .texto(textOf(l.descripcion), 20)
        .kilos(l.cantidad, 6)
        .cifra(dinero(l.vunitario), 12)
        .cifra(dinero(l.vtotal), 17);
}

}  // namespace

QString textoFactura(const QString& encabezado, const Documento& d)
{
    // Builds the text for both the first printing and the reprint, so the two share one layout.
    // The heading goes in as received, without a line break added after it.
    QString t = encabezado;
    t += etiqueta(QStringLiteral("Factura Número")) + d.numero + kCrLf;
    t += etiqueta(QStringLiteral("Fecha")) + d.fecha + kCrLf;
    t += etiqueta(QStringLiteral("Cliente")) + d.cliente + kCrLf;
    t += etiqueta(QStringLiteral("Forma de pago")) + d.pago + kCrLf;
    // primeraImpresion leaves the days unset for a cash sale, which drops this row.
    if (d.dias)
        t += etiqueta(QStringLiteral("Días crédito")) + *d.dias + kCrLf;
    t += etiqueta(QStringLiteral("Vencimiento")) + d.vencimiento + kCrLf;
    t += kCrLf + kCrLf;
    t += rule() + kCrLf + kCrLf;
    t += Calc::Linea()
             .texto(QStringLiteral("CODIGO"), 14)
             .texto(QStringLiteral("DESCRIPCION"), 23)
             .texto(QStringLiteral("PESO"), 10)
             .texto(QStringLiteral("VUNIT"), 16)
             .literal(QStringLiteral("TOTAL"))
             .text()
         + kCrLf;
    t += rule() + kCrLf + kCrLf;
    for (const LineaDoc& l : d.lineas)
        t += lineaDoc(l) + kCrLf;
    t += rule() + kCrLf + kCrLf;
    // The label's 10 characters and 24 spaces make 34, the width of the code and description
    // columns together, so the kilos and the total fall under their own columns.
    t += Calc::Linea()
             .literal(QStringLiteral("Totales : ") + QString(24, u' '))
             .kilos(d.kilos, 6)
             .literal(QString(12, u' '))
             .cifra(d.total, 17)
             .text()
         + kCrLf;
    t += rule() + kCrLf + kCrLf;
    return t;
}

// Builds the document from the window and the staged lines, without needing the posted rows.
Documento primeraImpresion(const Estado& e, const QList<Linea>& lineas)
{
    Documento d;
    d.numero = e.numero;
    d.fecha = e.fecha;
    d.cliente = e.cliente;
    d.pago = e.contado ? QStringLiteral("Contado") : QStringLiteral("Crédito ");
    if (!e.contado)
        d.dias = e.dias;
    d.vencimiento = dates::show(vencimiento(e));
    d.kilos = e.kilos;
    // Adds the lines with the same totalDe that escribeFactura books, so paper and books show one
    // total.
    d.total = fmt::format(totalDe(lineas), kDinero);
    for (const Linea& l : lineas)
        d.lineas.append({l.codigo, l.descripcion, l.cantidad, l.vunitario, monto(l)});
    return d;
}

namespace {

Posteada posteadaDe(const QSqlRecord& r)
{
    Posteada f;
    f.numero = textOf(r.value(0));
    f.fecha = dates::showText(r.value(1));
    f.cliente = textOf(r.value(2));
    f.valor = dinero(r.value(3));
    f.kilos = textOf(r.value(4));
    f.costo = dinero(r.value(5));
    // Profit is the total less the cost: 500000 sold at a cost of 380000 shows 120000. It is
    // computed from the stored figures, not from the formatted texts above.
    f.utilidad = fmt::format(num::of(r.value(3)) - num::of(r.value(5)), kDinero);
    f.pago = textOf(r.value(6));
    f.dias = textOf(r.value(7));
    f.vencimiento = r.value(8).isNull() ? QString() : dates::showText(r.value(8));
    return f;
}

// posteadaDe reads these columns by position, so their order must match its indexes.
const QString kPosteadas = QStringLiteral("SELECT numero, fecha, cliente, totalfactura, items, totalcosto, "
                                          "formadepago, diascredito, fechavencimiento FROM facturaser");

}  // namespace

QList<Posteada> posteadas(const QString& dataDir)
{
    db::Connection c(file(dataDir, "contab.mdb"));
    QList<Posteada> out;
    for (const QSqlRecord& r : c.rows(kPosteadas + QStringLiteral(" ORDER BY rowid")))
        out << posteadaDe(r);
    return out;
}

std::optional<Posteada> posteada(const QString& dataDir, const QString& numero)
{
    db::Connection c(file(dataDir, "contab.mdb"));
    // If a number was posted more than once, the row added last is the one returned.
    const auto r = c.firstRow(kPosteadas + QStringLiteral(" WHERE trim(numero) = trim(?) ORDER BY rowid DESC LIMIT 1"),
                              {numero});
    if (!r)
        return std::nullopt;
    return posteadaDe(*r);
}

std::optional<Documento> reimpresion(const QString& dataDir, const Posteada& f)
{
    db::Connection c(file(dataDir, "contab.mdb"));
    // nullopt means the table of posted lines is entirely empty. An invoice that merely has no
    // lines of its own still gives a document, with an empty list.
    if (c.value(QStringLiteral("SELECT count(*) FROM factura")).toInt() == 0)
        return std::nullopt;
    Documento d;
    d.numero = f.numero;
    d.fecha = f.fecha;
    d.cliente = f.cliente;
    d.pago = f.pago;
    d.dias = f.dias;
    d.vencimiento = f.vencimiento;
    d.kilos = f.kilos;
    d.total = f.valor;
    // The amounts were rounded by monto when booked, so they are printed as stored, in the order
    // they were written.
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT codigo, descripcion, cantidad, vunitario, vtotal FROM "
                                                     "factura WHERE trim(Nofactura) = trim(?) ORDER BY rowid"),
                                      {f.numero}))
        d.lineas.append({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)});
    return d;
}

}  // namespace venta

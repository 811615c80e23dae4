/*
 * Carries a purchase from its choices to the books and onto paper. Lines pass revisaRenglon, are
 * staged by agrega in `factura` of temp.mdb and are read back by lineas. registra checks the
 * header again, updates the catalogue and calls escribeCompra for the accounts, all in one posting
 * committed at the end. The voucher and the posting both take their amounts from sumasDe, so they
 * agree; the reprint reads the posted tables instead.
 */
#include "compra.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "format.h"
#include "money.h"
#include "numbers.h"
#include "partners.h"
#include "posting.h"
#include "textcells.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace compra {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

using Calc::sql::textOf;

using datadir::file;

// The first column of a query's rows as texts, in row order.
QStringList textos(const QString& path, const QString& sql)
{
    db::Connection c(path);
    QStringList out;
    for (const QSqlRecord& r : c.rows(sql))
        out << textOf(r.value(0));
    return out;
}

// The due date: the invoice's date plus the credit days.
QDate vencimiento(const Estado& e) { return dates::plusDays(e.fecha, e.dias); }

}  // namespace

// ---- Purchase types -----------------------------------------------------

const QList<Catalogo>& tipos()
{
    // Each row ties a type to its database, table, price and stock columns, editor window and the
    // message for an empty table. The column names differ by type: tools keep price and stock in
    // `ValorUnit` and `Cantidad`, feed in `Precio` and `Unidad`. Code further down takes the names
    // from here, so a wrong one would break both the price proposal and the posting.
    static const QList<Catalogo> all{
        {QStringLiteral("Alimentos"), QStringLiteral("Alimentos.mdb"), QStringLiteral("Alimentos"),
         QStringLiteral("Precio"), QStringLiteral("Unidad"), QStringLiteral("Edición_Alimentos"),
         QStringLiteral("Lo siento, no hay alimentos registrados, Crear un código primero")},
        {QStringLiteral("Productos veterinarios"), QStringLiteral("Droga.mdb"), QStringLiteral("Drogas"),
         QStringLiteral("Precio"), QStringLiteral("Existencia"), QStringLiteral("EditDrogas"),
         QStringLiteral("Lo siento, no hay productos veterinarios registrados, Crear un código primero")},
        {QStringLiteral("Inventario de herramientas"), QStringLiteral("Inventario.mdb"),
         QStringLiteral("Herramientas"), QStringLiteral("ValorUnit"), QStringLiteral("Cantidad"),
         QStringLiteral("InvFisico"), QStringLiteral("Lo siento, no hay artículos registrados, Crear un código primero")},
    };
    return all;
}

std::optional<Catalogo> catalogo(const QString& tipo)
{
    // The match is exact, case and accents included, so the text must come from tipos() itself, as
    // the window's list does.
    for (const Catalogo& c : tipos())
        if (c.tipo == tipo)
            return c;
    return std::nullopt;
}

// ---- Opening and choices ----------------------------------------------

QString numeroPropuesto(const QString& dataDir)
{
    db::Connection c(file(dataDir, QStringLiteral("contab.mdb")));
    // With 41 in `last` the proposal is 42. Nothing is written here; the counter moves only when
    // escribeCompra stores the number of a posted purchase.
    return num::text(num::of(c.value(QStringLiteral("SELECT num(compra) FROM last ORDER BY rowid LIMIT 1"))) + 1);
}

QStringList proveedores(const QString& dataDir)
{
    return textos(file(dataDir, QStringLiteral("actual.mdb")),
                  QStringLiteral("SELECT Nombre FROM proveedores ORDER BY rowid"));
}

QString saldoProveedor(const QString& dataDir, const QString& nombre)
{
    db::Connection c(file(dataDir, QStringLiteral("actual.mdb")));
    return num::shown(c.value(
        QStringLiteral("SELECT saldo FROM proveedores WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1"), {nombre}));
}

QStringList items(const QString& dataDir, const Catalogo& cat)
{
    // A table name cannot be bound as a parameter, so it is quoted into the SQL text.
    return textos(file(dataDir, cat.archivo),
                  QStringLiteral("SELECT Nombre FROM %1 ORDER BY rowid").arg(db::quote(cat.tabla)));
}

std::optional<QString> precioPropuesto(const QString& dataDir, const Catalogo& cat, const QString& nombre)
{
    db::Connection c(file(dataDir, cat.archivo));
    // Takes the first row by rowid with the trimmed name, which is the rule registra uses to
    // choose the row whose price and stock it updates.
    const auto r = c.firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1")
                                  .arg(db::quote(cat.precio), db::quote(cat.tabla)),
                              {nombre});
    if (!r)
        return std::nullopt;
    return num::text(num::of(r->value(0)));
}

// ---- "Agregar" ----------------------------------------------------------

std::optional<Rechazo> revisaProveedor(const QString& proveedor, const QString& factura)
{
    // The second argument of a refusal is the name of the control holding the refused value, here
    // the supplier's list.
    if (proveedor.isEmpty())
        return rechazo(QStringLiteral("Por favor entre el proveedor"), QStringLiteral("Combo1"));
    if (factura.isEmpty())
        return rechazo(QStringLiteral("Por favor entre en número de factura"), QStringLiteral("Text7"));
    return std::nullopt;
}

std::optional<Rechazo> revisaRenglon(const Renglon& r)
{
    if (auto x = revisaProveedor(r.proveedor, r.factura))
        return x;
    // The percentage counts only when VAT is ticked; otherwise its field may hold anything.
    if (r.conIva && !num::figure(r.porcentaje, num::Kind::Plain))
        return rechazo(QStringLiteral("Iva Incorrecto"), QStringLiteral("Text6"));
    const auto cantidad = num::figure(r.cantidad, num::Kind::Kilos);
    const auto vunitario = num::figure(r.vunitario, num::Kind::Money);
    // The product has its own test, since a quantity and a price can each be within bounds while
    // their product is not.
    if (!cantidad || !vunitario || !num::fits(*cantidad * *vunitario, num::Kind::Money))
        return rechazo(QStringLiteral("Cantidad Invalida"), QStringLiteral("Text4"));
    // Runs after the test above because it reads both figures, which must hold values by now. For
    // 150 at 16 percent the amount tested is 24.
    if (r.conIva && !num::fits(num::leading(r.porcentaje) * (*cantidad * *vunitario) / 100, num::Kind::Money))
        return rechazo(QStringLiteral("Iva Incorrecto"), QStringLiteral("Text6"));
    // The staged line keeps a date, which the voucher and the posting need.
    if (!dates::isDate(r.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));
    return std::nullopt;
}

std::optional<Sumas> agrega(const QString& dataDir, const Renglon& r)
{
    // Answers nothing, and stages nothing, when the type or the item is unknown. The figures are
    // not checked here: callers must have passed revisaRenglon first.
    const auto cat = catalogo(r.tipo);
    if (!cat)
        return std::nullopt;
    // Declared outside the block so the code outlives the catalogue's connection, which closes
    // before temp.mdb is opened.
    QVariant codigo;
    {
        db::Connection c(file(dataDir, cat->archivo));
        const auto row = c.firstRow(
            QStringLiteral("SELECT Codigo FROM %1 WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1")
                .arg(db::quote(cat->tabla)),
            {r.item});
        if (!row)
            return std::nullopt;
        codigo = row->value(0);
    }
    const double q = num::leading(r.cantidad);
    const double u = num::leading(r.vunitario);
    // The line's amount and its VAT to the cent, as the voucher prints them.
    Sumas s;
    s.subtotal = num::cents(u * q);
    // VAT is taken on the rounded subtotal: 1.25 at 3.33 is 4.1625, kept as 4.16, and 16 percent
    // of that is 0.6656, kept as 0.67.
    s.iva = r.conIva ? num::cents(num::leading(r.porcentaje) * s.subtotal / 100) : 0.0;

    db::Connection temp(file(dataDir, QStringLiteral("temp.mdb")));
    // The staged `numero` joins the purchase number and the invoice: 42 and 881 give "42.881".
    // escribeCompra takes both from Estado instead. Quantity and price are stored as typed, while
    // VAT and amount are the rounded figures.
    temp.write(QStringLiteral("INSERT INTO factura (cliente, numero, fecha, codigo, descripcion, cantidad, vunitario, "
                              "iva, vtotal) VALUES (?,?,?,?,?,?,?,?,?)"),
               {r.proveedor, r.numero + u'.' + r.factura, dates::storeText(r.fecha), codigo, r.item, r.cantidad,
               r.vunitario, s.iva, s.subtotal});
    return s;
}

double Sumas::total() const { return num::cents(subtotal + iva); }

Sumas sumasDe(const QList<LineaCompra>& ls)
{
    Sumas s;
    for (const LineaCompra& l : ls) {
        // Each line is rounded before it is added, so the sum matches the amounts printed line by
        // line. Two stored amounts of 1.004 give 2.00, where rounding only the sum would give
        // 2.01.
        s.subtotal += num::cents(num::of(l.vtotal));
        s.iva += num::cents(num::of(l.iva));
    }
    // Sums of cents, without the residue of binary addition.
    s.subtotal = num::cents(s.subtotal);
    s.iva = num::cents(s.iva);
    return s;
}

Sumas sumas(const QString& dataDir) { return sumasDe(lineas(dataDir)); }

// ---- Posting ------------------------------------------------------------

namespace {

// The checks the voucher and the posting share on the purchase's header.
std::optional<Rechazo> revisaCabecera(const Estado& e)
{
    if (auto r = revisaProveedor(e.proveedor, e.factura))
        return r;
    if (!dates::isDate(e.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));
    return std::nullopt;
}

std::optional<Rechazo> revisaDias(const Estado& e)
{
    // The order matters: the days must be a valid figure before a due date is computed from them.
    // A cash purchase skips both tests.
    if (e.credito && (!num::figure(e.dias, num::Kind::Days) || !vencimiento(e).isValid()))
        return rechazo(QStringLiteral("Días de crédito incorrectos"), QStringLiteral("Text2"));
    return std::nullopt;
}

}  // namespace

std::optional<Rechazo> revisaRegistro(const Estado& e)
{
    if (auto r = revisaCabecera(e))
        return r;
    // Comes after the header check, because the due date is counted from the invoice's date.
    return revisaDias(e);
}

QList<LineaCompra> lineas(const QString& dataDir)
{
    db::Connection c(file(dataDir, QStringLiteral("temp.mdb")));
    QList<LineaCompra> out;
    // The records are built by position, so the order of the selected columns must follow the
    // order of the fields in LineaCompra.
    for (const QSqlRecord& r : c.rows(QStringLiteral(
             "SELECT codigo, descripcion, cantidad, vunitario, iva, vtotal FROM factura ORDER BY rowid")))
        out.append({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)});
    return out;
}

// Writes the purchase to the accounts without committing, which is left to the caller. `contab`
// and `actual` are schema names on the connection, placed directly in the SQL, not file paths.
// Line figures and sums are checked before the first write here; the supplier's running figures
// are checked when they are raised.
void escribeCompra(db::Connection& c, const QString& contab, const QString& actual, const Estado& e,
                   const QList<LineaCompra>& ls)
{
    const QString fecha = dates::iso(dates::parse(e.fecha));
    const QString due = dates::iso(vencimiento(e));
    const QVariant numero = num::whole(e.numero);
    // Figures no farm can have are never booked, whatever path brought them.
    const QString invalida = QStringLiteral("Cantidad Invalida");
    for (const LineaCompra& l : ls) {
        num::require(num::of(l.cantidad), num::Kind::Kilos, invalida);
        num::require(num::of(l.vunitario), num::Kind::Money, invalida);
        num::require(num::of(l.vtotal), num::Kind::Money, invalida);
        num::require(num::of(l.iva), num::Kind::Money, invalida);
    }
    // The books take the sums of the lines, which the voucher prints.
    const Sumas s = sumasDe(ls);
    const double total = num::require(s.total(), num::Kind::Money, invalida);
    num::require(s.iva, num::Kind::Money, invalida);
    num::require(s.subtotal, num::Kind::Money, invalida);
    // Repeats the test of revisaDias for a caller that did not run it: a debt is not booked
    // without a due date.
    if (e.credito && due.isEmpty())
        throw Failure(QStringLiteral("Días de crédito incorrectos"));

    // Only a credit purchase creates a debt. Its `saldo` starts equal to `valor`, the full total
    // with VAT.
    if (e.credito)
        c.write(QStringLiteral("INSERT INTO %1.ctasxpagar (numero, proveedor, fecha, fechavencimiento, valor, factura, "
                               "saldo) VALUES (?,?,?,?,?,?,?)")
                    .arg(contab),
                {numero, e.proveedor, fecha, due, total, e.factura, total});

    const QString lineSql = QStringLiteral("INSERT INTO %1.compra (cliente, numero, fecha, CODIGO, descripcion, "
                                           "cantidad, vunitario, vtotal, totalfactura, iva, nofactura) "
                                           "VALUES (?,?,?,?,?,?,?,?,?,?,?)")
                                .arg(contab);
    // `totalfactura` on each line is the total of the whole purchase, not of the line: lines of
    // 100 and 50 with 24 VAT in all both carry 174. Adding that column over the lines would count
    // the purchase twice.
    for (const LineaCompra& l : ls)
        c.write(lineSql, {e.proveedor, numero, fecha, textOf(l.codigo), l.descripcion, l.cantidad, l.vunitario,
                          num::cents(num::of(l.vtotal)), total, num::cents(num::of(l.iva)), e.factura});

    // The column names mislead: `items` holds the VAT and `totalcosto` the subtotal before VAT.
    // posteada reads them the same way, so the two must change together. A cash purchase stores
    // zero days and a null due date.
    c.write(QStringLiteral("INSERT INTO %1.compraser (NUMERO, fecha, cliente, totalfactura, items, totalcosto, "
                           "diascredito, formadepago, fechavencimiento) VALUES (?,?,?,?,?,?,?,?,?)")
                .arg(contab),
            {numero, fecha, e.proveedor, total, s.iva, s.subtotal,
            e.credito ? num::leading(e.dias) : 0.0,
            e.credito ? QStringLiteral("Credito") : QStringLiteral("Contado"),
            e.credito ? QVariant(due) : QVariant()});

    // The write answers how many rows it changed; zero means `last` is empty, so its first row is
    // inserted.
    if (c.write(QStringLiteral("UPDATE %1.last SET compra = ?").arg(contab), {numero}) == 0)
        c.write(QStringLiteral("INSERT INTO %1.last (compra) VALUES (?)").arg(contab), {numero});

    // A supplier without a row is passed over: the purchase is still booked, and no balance is
    // raised.
    if (const auto r = c.firstRow(QStringLiteral("SELECT rowid, saldo, Acumcompras FROM %1.proveedores "
                                                 "WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1")
                                      .arg(actual),
                                  {e.proveedor})) {
        const partners::Book& book = partners::suppliers();
        const auto raised = [&](const QVariant& stored, const char* field) {
            return num::requireRunning(stored, total, num::Kind::Money,
                                       partners::figureOf(book, QLatin1String(field), e.proveedor));
        };
        // The balance rises only on credit, the accumulated purchases in both cases. With a
        // balance of 500, a purchase of 174 makes it 674 on credit and leaves 500 in cash.
        // `Ultimaventa` takes the date of this purchase.
        c.write(QStringLiteral("UPDATE %1.proveedores SET saldo = ?, Ultimaventa = ?, Acumcompras = ? WHERE rowid = ?")
                    .arg(actual),
                {e.credito ? QVariant(raised(r->value(1), "saldo")) : r->value(1), fecha,
                 raised(r->value(2), "Acumcompras"), r->value(0)});
    }
}

std::optional<Rechazo> registra(const QString& dataDir, const Estado& e)
{
    if (auto r = revisaRegistro(e))
        return r;
    const QList<LineaCompra> ls = lineas(dataDir);
    // Refusals are returned before the posting is opened; problems met after that are thrown.
    if (ls.isEmpty())
        return rechazo(QStringLiteral("No hay nada que facturar"), QString());

    posting::Posting p(dataDir, file(dataDir, QStringLiteral("contab.mdb")),
                       QStringLiteral("la compra de la factura %1 de %2")
                           .arg(e.factura.trimmed(), e.proveedor.trimmed()));
    db::Connection& c = p.db();
    // Attaching the other databases to the posting's connection lets accounts, supplier and stock
    // be written under one commit.
    const QString actual = p.attach(file(dataDir, QStringLiteral("actual.mdb")));

    // Stock and price: each line raises the stock of the first item with its
    // name and sets its price; a name no item has any more changes nothing.
    if (const auto cat = catalogo(e.tipo)) {
        const QString alias = p.attach(file(dataDir, cat->archivo));
        const QString tabla = alias + u'.' + db::quote(cat->tabla);
        const QString find = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE trim(Nombre) = trim(?) ORDER BY rowid "
                                            "LIMIT 1")
                                 .arg(db::quote(cat->existencia), tabla);
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                .arg(tabla, db::quote(cat->existencia), db::quote(cat->precio));
        for (const LineaCompra& l : ls) {
            // The row is read again for each line, so two lines of one item add up: a stock of 10
            // with lines of 5 and 3 becomes 15, then 18. The price of the last such line remains.
            const auto row = c.firstRow(find, {textOf(l.descripcion)});
            if (!row)
                continue;
            const double stock = num::requireSum(row->value(1), num::of(l.cantidad), num::Kind::Kilos,
                                                 num::stockPastMost(textOf(l.descripcion)));
            c.write(update, {num::text(stock), num::text(num::of(l.vunitario)), row->value(0)});
        }
    }

    // "main" is contab.mdb, the database the posting was opened on.
    escribeCompra(c, QStringLiteral("main"), actual, e, ls);
    // Kept last, so a Failure thrown by a stock, line or supplier check leaves the function before
    // the commit.
    p.commit();
    return std::nullopt;
}

// ---- The voucher --------------------------------------------------------

QString lineaEtiqueta(const QString& label, const QString& value)
{
    return Calc::espacio(label, 16, 0) + u':' + value + kCrLf;
}

// The rule is as wide as an item line: 14 + 20 + 6 + 12 + 17 = 69.
QString regla() { return QString(69, u'_'); }

QString titulos()
{
    return QStringLiteral("CODIGO        DESCRIPCION            CANT      VUNIT           TOTAL");
}

QString dinero(const QVariant& v)
{
    const QString t = textOf(v);
    // Text that is not a number is printed as stored, not turned into an amount.
    return num::isNumber(t) ? fmt::format(num::of(v), kDinero) : t;
}

QString lineaItem(const QVariant& codigo, const QVariant& descripcion, const QVariant& cantidad,
                  const QVariant& vunitario, const QVariant& vtotal, Cantidad enCantidad)
{
    Calc::Linea line;
    line.texto(textOf(codigo), 14).texto(textOf(descripcion), 20);
    // Kilos go through their own formatting, while other quantities keep the text as stored; both
    // take the same 6 places, so the columns after them do not shift.
    if (enCantidad == Cantidad::Kilos)
        line.kilos(cantidad, 6);
    else
        line.cifra(textOf(cantidad), 6);
    return line.cifra(dinero(vunitario), 12).cifra(dinero(vtotal), 17).text() + kCrLf;
}

QString lineaTotal(const QString& label, const QString& monto)
{
    // 52 is the width of the four columns before the amount, 14 + 20 + 6 + 12, which puts the
    // totals under the line amounts.
    return Calc::Linea().texto(label, 52).cifra(monto, 17).text() + kCrLf;
}

std::optional<Rechazo> revisaVale(const Estado& e)
{
    if (auto r = revisaCabecera(e))
        return r;
    // Tests the total carried in the state, not the staged lines, so a purchase below 1, such as
    // 0.99, gets no voucher.
    if (!num::isNumber(e.total) || num::leading(e.total) < 1)
        return rechazo(QStringLiteral("No hay nada que facturar"), QString());
    return revisaDias(e);
}

QString cabeceraVale(const QString& encabezado, const Estado& e)
{
    QString t = encabezado;
    t += lineaEtiqueta(QStringLiteral("Compra Número"), e.numero);
    t += lineaEtiqueta(QStringLiteral("Factura Número"), e.factura);
    t += lineaEtiqueta(QStringLiteral("Fecha"), e.fecha);
    t += lineaEtiqueta(QStringLiteral("Proveedor"), e.proveedor);
    // The credit branch prints the days as typed and the due date from vencimiento, the function
    // whose result escribeCompra books. Cash prints the payment detail instead.
    if (e.credito) {
        t += lineaEtiqueta(QStringLiteral("Forma de pago"), QStringLiteral("Crédito a ") + e.dias + QStringLiteral(" Días"));
        t += lineaEtiqueta(QStringLiteral("Vencimiento"), dates::show(vencimiento(e)));
    } else {
        t += lineaEtiqueta(QStringLiteral("Forma de pago"), QStringLiteral("Contado ") + e.detalle);
    }
    t += regla() + kCrLf + kCrLf;
    t += titulos() + kCrLf;
    t += regla() + kCrLf + kCrLf;
    return t;
}

QString vale(const QString& encabezado, const Estado& e, const QString& items,
             const QList<std::pair<QString, QString>>& totales)
{
    // `items` must arrive as finished lines with their own line ends. The totals arrive as plain
    // number texts and are formatted here.
    QString t = cabeceraVale(encabezado, e) + items;
    t += regla() + kCrLf + kCrLf;
    for (const auto& [label, monto] : totales)
        t += lineaTotal(label, fmt::formatText(monto, kDinero));
    t += regla() + kCrLf + kCrLf;
    return t;
}

QString textoVale(const QString& encabezado, const Estado& e, const QList<LineaCompra>& ls)
{
    QString items;
    // The amount is rounded before printing, as sumasDe rounds before adding, so the printed
    // column adds up to the subtotal below it.
    for (const LineaCompra& l : ls)
        items += lineaItem(l.codigo, l.descripcion, l.cantidad, l.vunitario, num::cents(num::of(l.vtotal)));
    // The totals under the lines are their sums, as the posting books them.
    const Sumas s = sumasDe(ls);
    return vale(encabezado, e, items,
                {{QStringLiteral("Subtotal: "), num::text(s.subtotal)},
                 {QStringLiteral("IVA     : "), num::text(s.iva)},
                 {QStringLiteral("Total   : "), num::text(s.total())}});
}

// ---- The reprint --------------------------------------------------------

QStringList compras(const QString& dataDir)
{
    return textos(file(dataDir, QStringLiteral("contab.mdb")),
                  QStringLiteral("SELECT NUMERO FROM compraser ORDER BY rowid"));
}

std::optional<Posteada> posteada(const QString& dataDir, const QString& numero)
{
    db::Connection c(file(dataDir, QStringLiteral("contab.mdb")));
    // If a number was posted more than once, the newest row by rowid is the one shown.
    const auto r = c.firstRow(QStringLiteral("SELECT fecha, cliente, totalcosto, items, totalfactura, formadepago, "
                                             "diascredito, fechavencimiento FROM compraser "
                                             "WHERE trim(NUMERO) = trim(?) ORDER BY rowid DESC LIMIT 1"),
                              {numero});
    if (!r)
        return std::nullopt;
    Posteada f;
    f.fecha = dates::showText(r->value(0));
    f.proveedor = textOf(r->value(1));
    // `valor` comes from `totalcosto` and `iva` from `items`, matching what escribeCompra put
    // there. All three amounts leave here already formatted.
    f.valor = dinero(r->value(2));
    f.iva = dinero(r->value(3));
    f.total = dinero(r->value(4));
    f.pago = textOf(r->value(5));
    f.dias = textOf(r->value(6));
    // A cash purchase has no due date, so the field stays empty and no date is formatted.
    f.vencimiento = textOf(r->value(7)).isEmpty() ? QString() : dates::showText(r->value(7));
    return f;
}

std::optional<QString> reimpresion(const QString& dataDir, const QString& encabezado, const QString& numero,
                                   const Posteada& f)
{
    db::Connection c(file(dataDir, QStringLiteral("contab.mdb")));
    // Answers nothing only when the whole table is empty. A number without lines still gets its
    // heading and totals.
    if (c.value(QStringLiteral("SELECT count(*) FROM compra")).toInt() == 0)
        return std::nullopt;
    QString t = encabezado;
    t += lineaEtiqueta(QStringLiteral("Compra Número"), numero);
    t += lineaEtiqueta(QStringLiteral("Fecha"), f.fecha);
    t += lineaEtiqueta(QStringLiteral("Proveedor"), f.proveedor);
    t += lineaEtiqueta(QStringLiteral("Forma de pago"), f.pago);
    t += lineaEtiqueta(QStringLiteral("Días crédito"), f.dias);
    t += lineaEtiqueta(QStringLiteral("Vencimiento"), f.vencimiento);
    t += kCrLf + kCrLf;
    t += regla() + kCrLf + kCrLf;
    t += QString(33, u' ') + QStringLiteral("COMPRA") + QString(12, u' ') + kCrLf + kCrLf;
    t += regla() + kCrLf + kCrLf;
    t += titulos() + kCrLf;
    t += regla() + kCrLf + kCrLf;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT CODIGO, descripcion, cantidad, vunitario, vtotal FROM "
                                                     "compra WHERE trim(numero) = trim(?) ORDER BY rowid"),
                                      {numero})) {
        // An animal's line holds its kilos, printed as the voucher printed them.
        const Cantidad en = textOf(r.value(1)).trimmed() == kDescripcionAnimal ? Cantidad::Kilos : Cantidad::Unidades;
        t += lineaItem(r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), en);
    }
    t += regla() + kCrLf + kCrLf;
    // These amounts go straight to lineaTotal because posteada has formatted them; vale, by
    // contrast, formats its totals itself.
    t += lineaTotal(QStringLiteral("Subtotal: "), f.valor);
    t += lineaTotal(QStringLiteral("IVA: "), f.iva);
    t += lineaTotal(QStringLiteral("Total compra"), f.total);
    t += regla() + kCrLf + kCrLf;
    return t;
}

}  // namespace compra

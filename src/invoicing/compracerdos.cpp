/*
 * Animals reach the staging table through one insert routine, whether typed singly or generated as
 * a range, and in both cases the checks run before the first write. Staged numbers are compared as
 * numbers, so the text form a line keeps does not matter. Posting reads the staged lines back,
 * adapts them in memory, and writes purchase and lot through one posting object that commits at
 * the end. Weights and prices must have passed validation before the insert, which divides by the
 * weight.
 */
#include "compracerdos.h"

#include "animales.h"
#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "money.h"
#include "numbers.h"
#include "posting.h"

#include <QSqlQuery>
#include <cmath>

namespace compracerdos {
namespace {

using Calc::sql::textOf;
using compra::rechazo;
using datadir::file;

// A weight of 0 would make the price per kilo a division by zero.
bool pesoValido(const QString& peso)
{
    // The empty result is tested first, so text that is no figure never reaches the dereference.
    const auto kilos = num::figure(peso, num::Kind::Kilos);
    return kilos && *kilos != 0;
}

bool precioValido(const QString& precio) { return num::figure(precio, num::Kind::Money).has_value(); }

// An animal's number as every lot keeps one: from 0 to 100000000.
bool numeroValido(double n) { return animales::numeroProblem(n).isEmpty(); }

// The staged animal numbers, read once, as numbers.
QList<double> numerosEnFactura(db::Connection& temp)
{
    QList<double> out;
    for (const QSqlRecord& r : temp.rows(QStringLiteral("SELECT codigo FROM factura ORDER BY rowid")))
        out << num::of(r.value(0));
    return out;
}

// An animal's line: its price to the cent, as the voucher prints it, and the
// price per kilo of that price with every decimal.
void inserta(db::Connection& temp, const Cabecera& h, const QString& codigo, const QString& peso,
             const QString& precio)
{
    // The price is rounded before the division, so the price per kilo agrees with the stored
    // total: 100 for 3 kilos keeps 33.333..., not 33.33. The weight must already have passed
    // pesoValido, or the divisor could be 0.
    const double monto = num::cents(num::leading(precio));
    // The number goes into both codigo and descripcion; valeAnimales prints it from descripcion.
    temp.write(QStringLiteral("INSERT INTO factura (cliente, numero, fecha, codigo, descripcion, cantidad, vunitario, "
                              "vtotal) VALUES (?,?,?,?,?,?,?,?)"),
               {h.proveedor, h.factura, dates::storeText(h.fecha), codigo, codigo, peso,
               monto / num::leading(peso), monto});
}

}  // namespace

std::optional<Rechazo> agregaAnimal(const QString& dataDir, const Cabecera& h, const QString& numero,
                                    const QString& peso, const QString& precio)
{
    if (auto r = compra::revisaProveedor(h.proveedor, h.factura))
        return r;
    // These tests come before the range check because num::leading is then applied only to text
    // accepted as a figure.
    if (!num::figure(numero, num::Kind::Plain) || !pesoValido(peso) || !precioValido(precio))
        return rechazo(QStringLiteral("Cantidad Invalida"), QStringLiteral("Text4"));
    if (!numeroValido(num::leading(numero)))
        return rechazo(animales::kNumeroEquivocado, QStringLiteral("Text8"));
    if (!dates::isDate(h.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));
    db::Connection temp(file(dataDir, QStringLiteral("temp.mdb")));
    // The whole table is searched, whatever supplier or invoice its lines carry.
    if (numerosEnFactura(temp).contains(num::leading(numero)))
        return rechazo(QStringLiteral("Este animal ya lo agregó"), QStringLiteral("Text8"));
    inserta(temp, h, numero, peso, precio);
    return std::nullopt;
}

QList<double> rango(double inicio, double incremento, double cuenta)
{
    QList<double> out;
    double n = inicio;
    // The index is compared with a possibly fractional count: start 10, step 5 and count 3.7 let i
    // reach 2, giving 10, 15 and 20. A count of 0.5 fails at i = 0 and gives an empty list.
    for (int i = 0; i <= cuenta - 1; ++i) {
        out << n;
        n += incremento;
    }
    return out;
}

// For example, 12 becomes " 12" and -3 becomes "-3".
QString codigoRango(double n) { return n < 0 ? num::text(n) : u' ' + num::text(n); }

std::optional<Rechazo> agregaRango(const QString& dataDir, const Cabecera& h, const QString& cuenta,
                                   const QString& inicio, const QString& incremento, const QString& peso,
                                   const QString& precio)
{
    if (auto r = compra::revisaProveedor(h.proveedor, h.factura))
        return r;
    if (!pesoValido(peso) || !precioValido(precio))
        return rechazo(QStringLiteral("Cantidad Invalida"), QStringLiteral("Text4"));
    if (!num::figure(cuenta, num::Kind::Kilos))
        return rechazo(QStringLiteral("Entre un número de animales a agregar"), QStringLiteral("Text6"));
    if (!num::isNumber(inicio))
        return rechazo(QStringLiteral("Entre un número inicial"), QStringLiteral("Text9"));
    // Both are converted before the step is tested, but the range is built only after that test. A
    // step of 0 is accepted when the count is below 2, since at most one number is then generated.
    const double c = num::leading(cuenta);
    const double d = num::leading(incremento);
    // A step of 0 would give every animal of the range the same number.
    if (!num::isNumber(incremento) || (d == 0 && c >= 2))
        return rechazo(QStringLiteral("Entre un incremento en la numeración"), QStringLiteral("Text10"));
    if (!dates::isDate(h.fecha))
        return rechazo(QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"));

    // The range is built in full first, so one number outside the limits refuses all of it before
    // the database is opened.
    const QList<double> ns = rango(num::leading(inicio), d, c);
    for (double n : ns)
        if (!numeroValido(n))
            return rechazo(animales::kNumeroEquivocado, QStringLiteral("Text9"));
    db::Connection temp(file(dataDir, QStringLiteral("temp.mdb")));
    // Read once before any insert, so the range is tested against the earlier lines and not
    // against its own.
    const QList<double> staged = numerosEnFactura(temp);
    for (double n : ns)
        if (staged.contains(n))
            return rechazo(QStringLiteral("En el rango entrado ya existen animales"), QStringLiteral("Text8"));
    // The range's inserts share one transaction and become permanent together at the commit.
    temp.begin();
    for (double n : ns)
        inserta(temp, h, codigoRango(n), peso, precio);
    temp.commit();
    return std::nullopt;
}

Totales totales(const QString& dataDir)
{
    db::Connection temp(file(dataDir, QStringLiteral("temp.mdb")));
    Totales t;
    for (const QSqlRecord& r : temp.rows(QStringLiteral("SELECT cantidad, vtotal FROM factura ORDER BY rowid"))) {
        t.peso += num::of(r.value(0));
        t.total += num::cents(num::of(r.value(1)));
    }
    // Adding cents as doubles can leave a residue, such as 0.1 + 0.2 giving 0.30000000000000004;
    // rounding the sum removes it.
    t.total = num::cents(t.total);
    return t;
}

Resultado registra(const QString& dataDir, const Estado& e, const QString& peso)
{
    Resultado out;
    // The assignment is intended: the refusal is stored in the result and tested in one step.
    if ((out.rechazo = compra::revisaRegistro(e)))
        return out;
    QList<compra::LineaCompra> ls = compra::lineas(dataDir);
    if (ls.isEmpty()) {
        out.rechazo = rechazo(QStringLiteral("No hay nada que facturar"), QString());
        return out;
    }
    // Only the copies in memory change; the staged rows keep the animal number as their
    // description. With VAT at 0, the total from sumasDe is just the sum of the lines' prices.
    for (compra::LineaCompra& l : ls) {
        l.descripcion = compra::kDescripcionAnimal;
        l.iva = QStringLiteral("0");
    }
    // No animal is booked under a number no lot can keep.
    for (const compra::LineaCompra& l : ls)
        if (!animales::numeroProblem(l.codigo).isEmpty()) {
            out.rechazo = rechazo(animales::kNumeroEquivocado, QString());
            return out;
        }
    // The empty purchase was refused above, so this count is at least 1 and can divide the total
    // below.
    out.animales = int(ls.size());
    // The lot's cost is the purchase as booked: the sum of its lines.
    const double total = compra::sumasDe(ls).total();

    // The posting's connection opens on "actual.mdb", which is why escribeCompra receives "main"
    // as its alias, while "contab.mdb" needs an attached one.
    posting::Posting p(dataDir, file(dataDir, QStringLiteral("actual.mdb")),
                       QStringLiteral("la compra de animales de la factura %1 de %2")
                           .arg(e.factura.trimmed(), e.proveedor.trimmed()));
    db::Connection& c = p.db();
    const QString contab = p.attach(file(dataDir, QStringLiteral("contab.mdb")));
    compra::escribeCompra(c, contab, QStringLiteral("main"), e, ls);

    // The lot must be created before it can be attached, because its path comes from this call.
    // Its weight is the caller's figure, while its cost comes from the lines.
    out.lote = lots::CrearLote(p, lots::purchaseLot(e.fecha, out.animales, total, num::leading(peso), e.numero));
    const QString lote = p.attach(out.lote.path);
    const QString fecha = dates::iso(dates::parse(e.fecha));
    // Every animal carries an equal part of the cost, not its own staged price: 1000 over 3
    // animals stores 333.333... in both Costoacum and PrecioAnimal. The share is not rounded.
    const double share = total / out.animales;
    for (const compra::LineaCompra& l : ls)
        c.write(QStringLiteral("INSERT INTO %1.Animales (Numero, Activo, Costoacum, PesoInicial, FechaLlegada, "
                               "PrecioAnimal) VALUES (?, 1, ?, ?, ?, ?)")
                    .arg(lote),
                {textOf(l.codigo), share, l.cantidad, fecha, share});
    // Each animal also gets a first weighing, with the same weight and date as its PesoInicial and
    // FechaLlegada.
    for (const compra::LineaCompra& l : ls)
        c.write(QStringLiteral("INSERT INTO %1.Pesos (Peso, Fecha, Numero) VALUES (?, ?, ?)").arg(lote),
                {l.cantidad, fecha, textOf(l.codigo)});
    // Commit comes last, after the purchase, the animals and their weighings are written; its
    // result travels back to the caller in the lot.
    out.lote.booked = p.commit();
    return out;
}

QString valeAnimales(const QString& encabezado, const Estado& e, const QList<compra::LineaCompra>& ls)
{
    // Expects lines as staged, where descripcion holds the animal number; lines already adapted by
    // registra would print the fixed description instead. Each price is rounded as it is printed.
    QString items;
    for (const compra::LineaCompra& l : ls)
        items += compra::lineaItem(QStringLiteral("Animal No. "), l.descripcion, l.cantidad, l.vunitario,
                                   num::cents(num::of(l.vtotal)), compra::Cantidad::Kilos);
    // The total printed is the sum of the lines printed, as the posting books it.
    return compra::vale(encabezado, e, items, {{QStringLiteral("Total   : "), num::text(compra::sumasDe(ls).total())}});
}

}  // namespace compracerdos

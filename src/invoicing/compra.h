#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

#include "venta.h"

namespace db {
class Connection;
}

// Purchases: the supply purchase built line by line in the staging table
// `factura` of "temp.mdb" and posted to "contab.mdb", "actual.mdb" and the
// catalogue of its type; the purchase voucher and the reprint of a posted
// purchase. Every function takes the data directory; database failures
// throw Failure.
namespace compra {

using venta::kDinero;
using venta::rechazo;
using venta::Rechazo;

// ---- Purchase types -----------------------------------------------------

// One purchase type and the catalogue it buys into.
struct Catalogo {
    QString tipo;     // the type text, compared exactly
    QString archivo;  // the catalogue file
    QString tabla;
    QString precio;   // the unit price field, set by the posting
    QString existencia;  // the stock field, raised by the posting
    QString editor;   // the catalogue editor's window name
    QString vacio;    // the message for an empty catalogue
};

// The three types, in list order.
const QList<Catalogo>& tipos();
// The type whose text is exactly `tipo`; nothing for any other text.
std::optional<Catalogo> catalogo(const QString& tipo);

// ---- Opening and choices ----------------------------------------------

// The number the window proposes: the counter last.compra plus one.
QString numeroPropuesto(const QString& dataDir);
// Every supplier's name, in table order.
QStringList proveedores(const QString& dataDir);
// The balance of the first supplier with the name (trimmed), as stored.
QString saldoProveedor(const QString& dataDir, const QString& nombre);
// The names of a catalogue, in table order.
QStringList items(const QString& dataDir, const Catalogo& cat);
// The unit price of the first item with the name (trimmed), as plain
// decimal text (an empty price is 0); nothing when no item has the name.
std::optional<QString> precioPropuesto(const QString& dataDir, const Catalogo& cat, const QString& nombre);

// ---- "Agregar" ----------------------------------------------------------

struct Renglon {
    QString proveedor;   // Combo1
    QString numero;      // Label18
    QString factura;     // Text7
    QString fecha;       // Text1
    QString tipo;        // Combo2
    QString item;        // Combo3
    QString cantidad;    // Text4
    QString vunitario;   // Text5
    bool conIva = false; // Check1
    QString porcentaje;  // Text6
};

// The first checks of every purchase line and header: the supplier, then
// the supplier's invoice number.
std::optional<Rechazo> revisaProveedor(const QString& proveedor, const QString& factura);

// The checks of "Agregar" once an item is chosen, in their order.
std::optional<Rechazo> revisaRenglon(const Renglon& r);

struct Sumas {
    double subtotal = 0;
    double iva = 0;
    double total() const;  // subtotal plus VAT, to the cent
};

// Stages the line of the first catalogue row with the item's name (trimmed)
// and answers its amounts; nothing is staged, and nothing answered, when no
// row has the name.
std::optional<Sumas> agrega(const QString& dataDir, const Renglon& r);

// The totals of every staged line: the sums of the lines' amounts and of
// their VAT, each to the cent.
Sumas sumas(const QString& dataDir);

// ---- Posting ------------------------------------------------------------

// What the print and the posting read of a purchase window.
struct Estado {
    QString numero;     // Label18
    QString fecha;      // Text1
    QString proveedor;  // Combo1
    QString factura;    // Text7
    QString tipo;       // Combo2
    bool credito = false;  // Option2
    QString dias;       // Text2
    QString detalle;    // Text3
    QString subtotal;   // Label14
    QString iva;        // Label15
    QString total;      // Label11
};

// The refusals of "Registrar", in their order, before anything is written.
std::optional<Rechazo> revisaRegistro(const Estado& e);

// One purchase line as the purchase tables keep it.
struct LineaCompra {
    QVariant codigo, descripcion, cantidad, vunitario, iva, vtotal;
};

// The staged lines, in table order.
QList<LineaCompra> lineas(const QString& dataDir);
// The sums of lines: their amounts (`vtotal`) and their VAT, each to the
// cent; what a purchase books, its voucher prints and its window shows.
Sumas sumasDe(const QList<LineaCompra>& ls);

// Writes a purchase inside a caller's posting: the payable of a credit
// purchase, its lines, its header, the counter last.compra and the
// supplier's figures. `contab` and `actual` are the aliases of "contab.mdb"
// and "actual.mdb" on the connection. The header's VAT, amount before it
// and total, the payable and the supplier's figures are the sums of the
// lines (sumasDe), not the window's figures.
void escribeCompra(db::Connection& c, const QString& contab, const QString& actual, const Estado& e,
                   const QList<LineaCompra>& ls);

// Posts the supply purchase as one whole: the stock and price of every
// bought item in the type's catalogue and the purchase (escribeCompra).
// Refuses as revisaRegistro does, and a purchase without lines.
std::optional<Rechazo> registra(const QString& dataDir, const Estado& e);

// ---- The voucher --------------------------------------------------------

// A labelled header line: the label in 16 characters and a colon.
QString lineaEtiqueta(const QString& label, const QString& value);
// The rule of 69 underscores.
QString regla();
// The heading above the items.
QString titulos();
// What a line's quantity is: units of a supply, printed as they stand, or an
// animal's kilos, printed as kilos are (Calc::kilosCelda).
enum class Cantidad { Unidades, Kilos };
// The description every posted line of a purchase of animals carries.
inline const QString kDescripcionAnimal = QStringLiteral("Animal No.");
// An item line: code, description, quantity, unit value and total.
QString lineaItem(const QVariant& codigo, const QVariant& descripcion, const QVariant& cantidad,
                  const QVariant& vunitario, const QVariant& vtotal, Cantidad enCantidad = Cantidad::Unidades);
// A totals line: the label, blanks to character 52 and the amount (a money
// text) right-aligned in 17 characters.
QString lineaTotal(const QString& label, const QString& monto);
// An amount in the documents' money format; a value that is no number as it stands.
QString dinero(const QVariant& v);

// The checks of the voucher, in their order.
std::optional<Rechazo> revisaVale(const Estado& e);
// The voucher's header part: the company block, the purchase lines, the
// payment lines and the heading between its rules.
QString cabeceraVale(const QString& encabezado, const Estado& e);
// A voucher: the header part, the item lines and the totals between rules,
// each total a label and a window's amount text shown as money.
QString vale(const QString& encabezado, const Estado& e, const QString& items,
             const QList<std::pair<QString, QString>>& totales);
// The supply voucher: the header, one line per staged line and the totals.
QString textoVale(const QString& encabezado, const Estado& e, const QList<LineaCompra>& ls);

// ---- The reprint --------------------------------------------------------

// Every posted purchase number, in table order.
QStringList compras(const QString& dataDir);

// A posted purchase as the reprint window shows it.
struct Posteada {
    QString fecha, proveedor, valor, iva, total, pago, dias, vencimiento;
};
// The values of the last purchase row with the number (trimmed).
std::optional<Posteada> posteada(const QString& dataDir, const QString& numero);

// The reprint's text for a number, with the values shown; nothing when
// "contab.mdb" holds no purchase line at all.
std::optional<QString> reimpresion(const QString& dataDir, const QString& encabezado, const QString& numero,
                                   const Posteada& f);

}  // namespace compra

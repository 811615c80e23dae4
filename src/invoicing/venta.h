#pragma once
#include "posting.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "texthash.h"

// The sales invoice of pigs: its lines wait in the staging table `factura` of
// "temp.mdb" while the invoice window builds it; printing makes its text;
// posting writes it to "contab.mdb", updates the client and removes every
// sold animal from its lot, archiving each lot the sale empties. Every
// function takes the data directory; database failures throw Failure.
namespace venta {

// A refusal: the message and the control that takes the focus (may be empty).
struct Rechazo {
    QString mensaje;
    QString control;
};
// The refusal with the message and the control.
inline Rechazo rechazo(const QString& mensaje, const QString& control) { return {mensaje, control}; }

// The money format of the invoices, their vouchers and their grids.
inline const QString kDinero = QStringLiteral("$#,####0.00;($#,##0)");

// ---- Opening ----------------------------------------------------------

// The number the window proposes: the counter last.factura plus one.
QString numeroPropuesto(const QString& dataDir);
// Empties the staging table.
void vaciaLineas(const QString& dataDir);
// The cost a staged line carries (the grid does not show it); 0 for none.
double costoDeLinea(const QString& dataDir, qint64 rowid);
// Every client's name, in table order.
QStringList clientes(const QString& dataDir);

// ---- A lot picked -----------------------------------------------------

struct AnimalLote {
    QString numero;  // as stored
    bool cria = false;  // registered as a breeding sow or boar
    QString texto() const;  // as listed
};

struct LoteElegido {
    QString archivo;             // the lot's own file, as the index holds it
    QList<AnimalLote> animales;  // table order
    double pesoTotal = 0;        // sum of the latest weights
    QString promedio;            // total over head count, plain text
};

// The first active lot with the code: its animals (breeding stock marked)
// and the total and average of their latest weights; each table is read
// once. Nothing when no active lot has the code; a lot without animals gives
// an empty list.
std::optional<LoteElegido> eligeLote(const QString& dataDir, const QString& codigo);

// The latest weighing of each animal of a lot's file, keyed by the number
// without blanks around it: the row with the latest date, the first row of
// that date; dates on or before 1/1/1650 never count.
texthash::Map<double> ultimosPesos(const QString& lotFile);

// ---- "Agregar" ----------------------------------------------------------

enum class Kilos { UltimoPeso, Individual, Promedio };

struct Pedido {
    QString cliente;   // Combo1
    QString numero;    // Label3
    QString fecha;     // Text1
    QString lote;      // Combo2
    QString archivo;   // the picked lot's file
    std::optional<QStringList> animales;  // numbers as stored, in list order; nothing: the whole lot
    Kilos kilos = Kilos::Promedio;
    QString promedio;  // Text3
    bool tabla = true; // Check2
    QString precio;    // Text2
};

struct Sumas {
    double kilos = 0;
    double total = 0;
    double costo = 0;
    int lineas = 0;
};

// Adds one staging line per chosen animal, in one transaction: its kilos by
// the rule, its amount (to the cent) and price per kilo by the price table or
// the typed price, its cost to the invoice date. `pesoTecleado` answers the weight
// typed for an animal (by its number as stored) under Kilos::Individual.
// An animal already staged on the invoice is not added again; when every
// animal chosen is, the order is refused with kYaFacturados.
// A refusal, or the sums of the lines added.
inline const QString kYaFacturados = QStringLiteral("Los animales escogidos ya están en la factura");
struct Agregado {
    std::optional<Rechazo> rechazo;
    Sumas sumas;
};
// The checks of "Agregar", in their order: a lot, an animal chosen, the
// average weight under its rule, the invoice date.
std::optional<Rechazo> revisaPedido(const Pedido& p);
Agregado agrega(const QString& dataDir, const Pedido& p,
                const std::function<double(const QString& numero)>& pesoTecleado = {});

// ---- Lines ------------------------------------------------------------

struct Linea {
    qint64 rowid = 0;
    QVariant cliente, numero, fecha, codigo, descripcion, cantidad, vunitario, vtotal, lote, animal, costo,
        archivo, comentarios;
};
QList<Linea> lineas(const QString& dataDir);

// "Recalcular": each line's amount becomes its price per kilo times its
// kilos, to the cent; the sums of the lines. A line whose kilos or price is no number
// stops it ("Valor invalido en la factura"), the lines before it rewritten.
struct Recalculo {
    std::optional<Rechazo> rechazo;
    Sumas sumas;
};
Recalculo recalcula(const QString& dataDir);

// ---- Printing and posting -----------------------------------------------

// What the print and the posting read of the invoice window.
struct Estado {
    QString numero;   // Label3
    QString fecha;    // Text1
    QString cliente;  // Combo1
    bool tabla = true;  // Check2
    QString precio;   // Text2
    bool recalcule = false;  // Command8 reads "Recalcule"
    bool contado = true;     // Check4
    QString dias;     // Text4
    QString kilos;    // Label19
    QString total;    // Label20
    QString costo;    // Label25
};

// The checks the print and the posting share, in their order.
std::optional<Rechazo> revisa(const Estado& e);

// Posts the invoice: check of the lines (none; an animal twice) and then, in
// one posting, the header, the receivable of a credit sale, the counter, the
// client, the lines and the removal of the sold animals, one pass per lot,
// with the archive of each emptied lot; the emptied lots' codes are freed in
// the order of the lines that empty them. A sale over more lots than
// `lotesPorConexion` is written in groups, every file copied aside first and
// put back on a failure. Answers a refusal, or the archive files made, in
// the order their codes were freed.
struct Procesado {
    std::optional<Rechazo> rechazo;
    QStringList archivados;
    posting::Booked booked;  // a step after the commit left to the next start
};
Procesado procesa(const QString& dataDir, const Estado& e, int lotesPorConexion = 8);

// An invoice's total: the sum of its lines' amounts, each to the cent
// (num::cents). The invoice, its receivable, the client's figures and the
// printed total take it, so that its printed lines add up to it.
double totalDe(const QList<Linea>& lineas);

// ---- The document -------------------------------------------------------

struct LineaDoc {
    QVariant codigo, descripcion, cantidad, vunitario, vtotal;
};

struct Documento {
    QString numero, fecha, cliente, pago;
    std::optional<QString> dias;  // the days line, when printed
    QString vencimiento;
    QString kilos;   // the kilos total (printed with at most two decimals)
    QString total;   // the amount total as printed (money format)
    QList<LineaDoc> lineas;
};

// The invoice's text after the company block: header lines, rules, headings,
// one line per invoice line and the totals, each line ended by CR LF.
QString textoFactura(const QString& encabezado, const Documento& d);

// The first print's values: the window's and the staging lines; the amounts
// to the cent as the books keep them, the total their sum (totalDe).
Documento primeraImpresion(const Estado& e, const QList<Linea>& lineas);

// A posted invoice as the reprint window shows it.
struct Posteada {
    QString numero, fecha, cliente, valor, kilos, costo, utilidad, pago, dias, vencimiento;
};
// Every posted invoice, in table order.
QList<Posteada> posteadas(const QString& dataDir);
// The values shown for a number: those of the last row with it.
std::optional<Posteada> posteada(const QString& dataDir, const QString& numero);
// The reprint's document: nothing when "contab.mdb" holds no line at all.
std::optional<Documento> reimpresion(const QString& dataDir, const Posteada& f);

}  // namespace venta

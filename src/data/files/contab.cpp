// "contab.mdb"
#include "files.h"

namespace schema {
namespace {

// The bank book's layout, shared by the book and the statement's copy of it.
QList<Field> bankBookFields()
{
    using T = Type;
    return {{"fecha", T::Date},      {"Numero", T::Text}, {"descripcion", T::Text}, {"transaccion", T::Text},
            {"valor", T::Money},     {"saldo", T::Money}, {"Anombre", T::Text},     {"tipo", T::Text}};
}

}  // namespace

File declareContab()
{
    using T = Type;
    return File{.name = "contab.mdb",
                .tables = {
                    // The last numbers used: the invoicing's three counters
                    // and the bank's two (a deposit number is kept as typed).
                    {"last",
                     {{"factura", T::Integer},
                      {"ctasxcobrar", T::Integer},
                      {"compra", T::Integer},
                      {"consignacion", T::Text},
                      {"cheque", T::Number}},
                     true,
                     {0, 0, 0, QStringLiteral("0"), 0}},
                    // The bank book: one row per deposit or cheque in the
                    // order entered, each with the balance after it.
                    {"banco", bankBookFields()},
                    // The bank statement's scratch copy of the rows it lists.
                    {"BancoTemp", bankBookFields()},
                    // Receivables: one row a sale on credit; numero is the
                    // receivable's own number, factura the invoice's.
                    {"ctasxcobrar",
                     {{"numero", T::Integer},
                      {"cliente", T::Text},
                      {"fecha", T::Date},
                      {"fechavencimiento", T::Date},
                      {"valor", T::Money},
                      {"factura", T::Integer},
                      {"saldo", T::Money},
                      {"Formadepago", T::Text}}},
                    // Payables: one row a purchase on credit; factura is the
                    // supplier's own invoice number as typed.
                    {"ctasxpagar",
                     {{"numero", T::Integer},
                      {"proveedor", T::Text},
                      {"fecha", T::Date},
                      {"fechavencimiento", T::Date},
                      {"valor", T::Money},
                      {"factura", T::Text},
                      {"saldo", T::Money},
                      {"Formadepago", T::Text}}},
                    // Sales invoices: one row an invoice; items holds its kilos.
                    {"facturaser",
                     {{"numero", T::Integer},
                      {"fecha", T::Date},
                      {"CLIENTE", T::Text},
                      {"Totalfactura", T::Money},
                      {"items", T::Number},
                      {"totalcosto", T::Money},
                      {"formadepago", T::Text},
                      {"diascredito", T::Number},
                      {"fechavencimiento", T::Date}}},
                    // Sales invoice lines: one row an animal sold, found by Nofactura.
                    {"factura",
                     {{"cliente", T::Text},
                      {"numero", T::Integer},
                      {"fecha", T::Date},
                      {"codigo", T::Text},
                      {"descripcion", T::Text},
                      {"cantidad", T::Number},
                      {"vunitario", T::Money},
                      {"vtotal", T::Money},
                      {"comentarios", T::Text},
                      {"totalfactura", T::Money},
                      {"Nofactura", T::Integer},
                      {"costo", T::Money},
                      {"lote", T::Text},
                      {"animal", T::Text}}},
                    // Purchases: one row a purchase, of supplies or of animals;
                    // items holds its VAT, totalcosto the amount before it.
                    {"compraser",
                     {{"NUMERO", T::Integer},
                      {"fecha", T::Date},
                      {"cliente", T::Text},
                      {"totalfactura", T::Money},
                      {"items", T::Money},
                      {"totalcosto", T::Money},
                      {"diascredito", T::Integer},
                      {"formadepago", T::Text},
                      {"fechavencimiento", T::Date}}},
                    // Purchase lines: one row a line, found by numero; nofactura
                    // is the supplier's own invoice number.
                    {"compra",
                     {{"cliente", T::Text},
                      {"numero", T::Integer},
                      {"fecha", T::Date},
                      {"CODIGO", T::Text},
                      {"descripcion", T::Text},
                      {"cantidad", T::Number},
                      {"vunitario", T::Money},
                      {"vtotal", T::Money},
                      {"totalfactura", T::Money},
                      {"iva", T::Money},
                      {"nofactura", T::Text}}},
                },
                // The books keep their amounts to four decimals.
                .rounding = Rounding::Money};
}

}  // namespace schema

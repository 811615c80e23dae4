// "contab.mdb"
#include "files.h"

namespace schema {

File declareContab()
{
    using T = Type;
    return File{"contab.mdb",
                {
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
                },
                {}};
}

}  // namespace schema

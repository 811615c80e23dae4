/*
 * Describes the insemination products as a catalogue, tying each table column to a form field, and
 * checks typed figures against that same description.
 */
#include "semen.h"

#include "numbers.h"

namespace herd {

const supplies::Catalogue& semenProducts()
{
    using K = supplies::Kind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries that carry a num::Kind are stock and cost, each with its own refusal
    // text.
    static const supplies::Catalogue c{QStringLiteral("actual.mdb"),
                                       QStringLiteral("semen"),
                                       QStringLiteral("semen"),
                                       {
                                           {"Numero", "Label6", K::Number},
                                           {"descripcion", "Text1"},
                                           {"existencia", "Text2", K::Number, num::Kind::Kilos,
                                            QStringLiteral("Valor invalido")},
                                           {"costo", "Text3", K::Number, num::Kind::Money,
                                            QStringLiteral("Valor invalido")},
                                       },
                                       QStringLiteral("descripcion")};
    return c;
}

std::optional<supplies::Refusal> checkSemen(const supplies::Texts& t)
{
    return supplies::checkFigures(semenProducts(), t);
}

}  // namespace herd

#include "semen.h"

#include "numbers.h"

namespace herd {

const supplies::Catalogue& semenProducts()
{
    using K = supplies::Kind;
    static const supplies::Catalogue c{QStringLiteral("actual.mdb"),
                                       QStringLiteral("semen"),
                                       QStringLiteral("semen"),
                                       {
                                           {"Numero", "Label6", K::Number},
                                           {"descripcion", "Text1"},
                                           {"existencia", "Text2", K::Number},
                                           {"costo", "Text3", K::Number},
                                       },
                                       QStringLiteral("descripcion")};
    return c;
}

std::optional<supplies::Refusal> checkSemen(const supplies::Texts& t)
{
    for (const auto& [field, box] : {std::pair{"existencia", "Text2"}, std::pair{"costo", "Text3"}}) {
        const QString typed = t.value(QString::fromLatin1(field));
        if (!typed.trimmed().isEmpty() && !num::isNumber(typed))
            return supplies::Refusal{QStringLiteral("Valor invalido"), QString::fromLatin1(box)};
    }
    return std::nullopt;
}

}  // namespace herd

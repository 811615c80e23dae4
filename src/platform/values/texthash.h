#pragma once
// Lookup tables keyed by text, for walks over many rows. Qt's string hash is
// seeded per process and costs far more than the rest of such a walk; these
// use the standard library's unseeded hash of the UTF-16 text.
#include <QString>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace texthash {

struct Hash {
    size_t operator()(const QString& s) const noexcept
    {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())));
    }
};

// A table by text; value() answers as QHash's does.
template <class T>
class Map : public std::unordered_map<QString, T, Hash> {
public:
    using std::unordered_map<QString, T, Hash>::unordered_map;

    // The value kept under a key; `otherwise` when there is none.
    T value(const QString& key, const T& otherwise = T()) const
    {
        const auto it = this->find(key);
        return it == this->end() ? otherwise : it->second;
    }
};

using Set = std::unordered_set<QString, Hash>;

}  // namespace texthash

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

template <class T>
using Map = std::unordered_map<QString, T, Hash>;
using Set = std::unordered_set<QString, Hash>;

// The value kept under a key; `otherwise` when there is none.
template <class T>
T value(const Map<T>& map, const QString& key, const T& otherwise = T())
{
    const auto it = map.find(key);
    return it == map.end() ? otherwise : it->second;
}

}  // namespace texthash

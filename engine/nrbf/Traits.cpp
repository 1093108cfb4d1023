#include "engine/nrbf/Traits.h"

#include <array>

namespace engine::nrbf {

std::int32_t dictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    // The runtime starts at 3 buckets and, when full, grows to the smallest tabled prime of at
    // least twice the count; this is the sequence that growth walks through.
    static constexpr std::array<std::int32_t, 20> sizes = {
        3,    7,     17,    37,    89,     197,    431,    919,     1931,    4049,
        8419, 17519, 36353, 75431, 156437, 324449, 672827, 1395263, 2893249, 5999471};
    for (std::int32_t s : sizes)
        if (static_cast<std::size_t>(s) >= count) return s;
    return sizes.back();
}

} // namespace engine::nrbf

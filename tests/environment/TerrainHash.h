#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

/// FNV-1a over the bytes of an array: pins a generator's exact output in one number.
template <class T> std::uint64_t bytesHash(const std::vector<T>& v) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    for (std::size_t i = 0; i < v.size() * sizeof(T); ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

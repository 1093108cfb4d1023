#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::nrbf {

/// Little-endian output buffer of the writer.
class ByteSink {
public:
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void i32(std::int32_t v) { raw(&v, 4); }
    template <class T> void prim(T v) {
        if constexpr (std::is_same_v<T, bool>)
            u8(v ? 1 : 0);
        else
            raw(&v, sizeof v);
    }
    /// A length-prefixed string: the UTF-8 byte count in 7-bit groups, then the bytes.
    void str(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        raw(s.data(), s.size());
    }
    void raw(const void* p, std::size_t n) {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + n);
        if (n) std::memcpy(m_bytes.data() + at, p, n);
    }
    void zeros(std::size_t n) { m_bytes.resize(m_bytes.size() + n, 0); }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
    std::vector<std::uint8_t> m_bytes;
};

} // namespace engine::nrbf

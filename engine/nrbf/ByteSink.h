#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::nrbf {

/// Little-endian output buffer of the writer. It writes into a string it can be handed, so a
/// caller that keeps its buffer between streams pays for the memory once.
class ByteSink {
public:
    void u8(std::uint8_t v) { *grow(1) = static_cast<char>(v); }
    void i32(std::int32_t v) { std::memcpy(grow(4), &v, 4); }
    template <class T> void prim(T v) {
        if constexpr (std::is_same_v<T, bool>)
            u8(v ? 1 : 0);
        else
            std::memcpy(grow(sizeof v), &v, sizeof v);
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
        if (n) std::memcpy(grow(n), p, n);
    }
    void zeros(std::size_t n) {
        if (n) std::memset(grow(n), 0, n);
    }
    std::size_t size() const { return m_size; }
    /// The bytes written so far.
    std::vector<std::uint8_t> bytes() const {
        return {m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(m_size)};
    }

    /// Starts over in the given buffer; its old content is overwritten, its memory kept.
    void start(std::string&& buffer) {
        m_buffer = std::move(buffer);
        m_size = 0;
    }
    /// The buffer holding exactly the bytes written; the sink is empty afterwards.
    std::string finish() {
        m_buffer.resize(m_size);
        m_size = 0;
        return std::move(m_buffer);
    }

private:
    static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
    // Every write comes here: the room check stays inline, the growing does not.
    char* grow(std::size_t n) {
        if (m_size + n > m_buffer.size()) [[unlikely]]
            enlarge(n);
        char* at = m_buffer.data() + m_size;
        m_size += n;
        return at;
    }
    [[gnu::noinline]] void enlarge(std::size_t n) {
        m_buffer.resize(std::max({m_size + n, m_buffer.capacity(), 2 * m_buffer.size(), std::size_t(256)}));
    }
    std::string m_buffer; // its size is the room written into; m_size is what holds bytes
    std::size_t m_size = 0;
};

} // namespace engine::nrbf

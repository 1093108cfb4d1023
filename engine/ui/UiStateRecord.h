#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

/// Everything a canvas's layout and drawing read, written as plain words in tree order, so
/// that two frames compare with one comparison: an unchanged record means nothing in the tree
/// needs laying out or drawing again. Transforms, rectangles and layout settings are recorded by
/// value (many are public fields, and tweens and scroll views move transforms directly); what a
/// graphic draws is recorded as its version, which its setters move.
class UiStateRecord {
public:
    void clear() { m_size = 0; }
    bool operator==(const UiStateRecord& o) const {
        // An empty record has no storage, and memcmp may not be given a null pointer even for no bytes.
        return m_size == o.m_size && (m_size == 0 || std::memcmp(m_words.data(), o.m_words.data(),
                                                                 m_size * sizeof(std::uint32_t)) == 0);
    }
    void swap(UiStateRecord& o) noexcept {
        m_words.swap(o.m_words);
        std::swap(m_size, o.m_size);
    }

    std::size_t size() const { return m_size; }
    const std::uint32_t* data() const { return m_words.data(); }
    /// Whether part reads as the words from at on (which must exist).
    bool matchesAt(std::size_t at, const UiStateRecord& part) const {
        return part.m_size == 0 || std::memcmp(m_words.data() + at, part.m_words.data(),
                                               part.m_size * sizeof(std::uint32_t)) == 0;
    }
    /// Writes part over the words from at on (which must exist).
    void overwriteAt(std::size_t at, const UiStateRecord& part) {
        std::copy_n(part.m_words.begin(), part.m_size, m_words.begin() + std::ptrdiff_t(at));
    }

    void add(std::uint32_t v) {
        // The tree is recorded every frame: the words grow rarely, and only the store is hot.
        if (m_size == m_words.size()) [[unlikely]]
            grow();
        m_words[m_size++] = v;
    }
    void add(std::uint64_t v) {
        add(std::uint32_t(v));
        add(std::uint32_t(v >> 32));
    }
    void add(bool v) { add(v ? 1u : 0u); }
    void add(int v) { add(std::uint32_t(v)); }
    void add(float v) { add(std::bit_cast<std::uint32_t>(v)); }
    void add(const void* p) { add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    void add(glm::vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(glm::ivec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const glm::vec4& v) {
        add(v.x);
        add(v.y);
        add(v.z);
        add(v.w);
    }
    void add(const glm::quat& q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }

private:
    [[gnu::noinline]] void grow() { m_words.resize(m_words.empty() ? 256 : m_words.size() * 2); }

    std::vector<std::uint32_t> m_words; // the first m_size hold the record
    std::size_t m_size = 0;
};

} // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <bit>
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
    void clear() { m_words.clear(); }
    bool operator==(const UiStateRecord& o) const {
        // An empty record has no storage, and memcmp may not be given a null pointer even for no bytes.
        return m_words.size() == o.m_words.size() &&
               (m_words.empty() ||
                std::memcmp(m_words.data(), o.m_words.data(), m_words.size() * sizeof(std::uint32_t)) == 0);
    }
    void swap(UiStateRecord& o) noexcept { m_words.swap(o.m_words); }

    void add(std::uint32_t v) { m_words.push_back(v); }
    void add(std::uint64_t v) {
        m_words.push_back(std::uint32_t(v));
        m_words.push_back(std::uint32_t(v >> 32));
    }
    void add(bool v) { m_words.push_back(v ? 1u : 0u); }
    void add(int v) { m_words.push_back(std::uint32_t(v)); }
    void add(float v) { m_words.push_back(std::bit_cast<std::uint32_t>(v)); }
    void add(const void* p) {
        const auto v = std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
        m_words.push_back(std::uint32_t(v));
        m_words.push_back(std::uint32_t(v >> 32));
    }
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
    std::vector<std::uint32_t> m_words;
};

} // namespace engine

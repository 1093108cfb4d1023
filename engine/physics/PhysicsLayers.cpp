/*
 * Each layer has a 32-bit row of the layers it meets, and a change writes both rows of the pair,
 * so either argument order gives the same answer.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {

namespace {
bool inRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
// Outlives the call, since name() returns a reference.
const std::string kNoName;
} // namespace

PhysicsLayers::PhysicsLayers() {
    m_names[kDefault] = "Default";
    m_matrix.fill(kAllLayers);
}

void PhysicsLayers::setName(int layer, std::string name) {
    if (inRange(layer)) m_names[layer] = std::move(name);
}

const std::string& PhysicsLayers::name(int layer) const {
    return inRange(layer) ? m_names[layer] : kNoName;
}

int PhysicsLayers::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, which an empty lookup would match.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (m_names[i] == name) return i;
    return -1;
}

std::uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names)
        if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

bool PhysicsLayers::collides(int a, int b) const {
    if (!inRange(a) || !inRange(b)) return false;
    return (m_matrix[a] >> b) & 1u;
}

void PhysicsLayers::ignoreCollision(int a, int b, bool ignore) {
    if (!inRange(a) || !inRange(b)) return;
    const std::uint32_t before = m_matrix[a];
    if (ignore) {
        // Ignoring 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    } else {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    // Row a alone shows a change, as the rows mirror each other; repeating a setting spares
    // PhysicsWorld a rebuild of its pairs.
    if (m_matrix[a] != before) ++m_version;
}

std::uint32_t PhysicsLayers::collisionMask(int layer) const {
    return inRange(layer) ? m_matrix[layer] : 0;
}

} // namespace engine

/*
 * Keeps a fixed table of area names and costs and turns names into indices and bit masks; indices
 * outside the table get fallbacks.
 */
#include "engine/navigation/NavMeshAreas.h"

#include <algorithm>

namespace engine {

namespace {
bool inRange(int area) {
    return area >= 0 && area < NavMeshAreas::kCount;
}
// name() returns a reference, so its out-of-range answer needs storage that outlives the call.
const std::string kNoName;
} // namespace

NavMeshAreas::NavMeshAreas() {
    m_names[kWalkable] = "Walkable";
    m_costs.fill(1.0f);
}

void NavMeshAreas::set(int area, std::string name, float cost) {
    if (!inRange(area)) return;
    m_names[area] = std::move(name);
    m_costs[area] = std::max(1.0f, cost);
}

const std::string& NavMeshAreas::name(int area) const {
    return inRange(area) ? m_names[area] : kNoName;
}
float NavMeshAreas::cost(int area) const {
    return inRange(area) ? m_costs[area] : 1.0f;
}

int NavMeshAreas::areaFromName(std::string_view name) const {
    // Unnamed areas hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (m_names[i] == name) return i;
    return -1;
}

std::uint32_t NavMeshAreas::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    // Names found at areas 0 and 3 give 1 | 8 = 9.
    for (auto n : names)
        if (int a = areaFromName(n); a >= 0) m |= 1u << a;
    return m;
}

} // namespace engine

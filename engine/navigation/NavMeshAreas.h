#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Named kinds of navigation surface (walkable ground, water, sea bottom...) with their travel
/// costs. An area mask has bit N set for area N; a path only crosses areas in its mask.
class NavMeshAreas {
public:
    /// Detour keeps a polygon's areas as 16 flag bits.
    static constexpr int kCount = 16;
    static constexpr int kWalkable = 0;
    static constexpr std::uint32_t kAllAreas = 0xFFFFu;

    NavMeshAreas();

    /// Names an area and sets its cost (at least 1). Out-of-range indices are ignored.
    void set(int area, std::string name, float cost = 1.0f);
    const std::string& name(int area) const;
    float cost(int area) const;
    /// The area of that name, or -1.
    int areaFromName(std::string_view name) const;
    /// The mask of the named areas; unknown names add nothing.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> m_names;
    std::array<float, kCount> m_costs;
};

} // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 collision layers: their names and which pairs of layers collide. An object's layer is
/// its GameObject::layer(); masks have bit N set for layer N.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    /// Objects on this layer are left out of queries that use the default layers.
    static constexpr int kIgnoreQueries = 2;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsLayers();

    /// Names a layer; an empty name frees it. Out-of-range indices are ignored.
    void setName(int layer, std::string name);
    const std::string& name(int layer) const;
    /// The layer of that name, or -1.
    int nameToLayer(std::string_view name) const;
    /// The mask of the named layers; unknown names add nothing.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;

    /// Whether colliders on layers a and b touch (and trigger each other). All pairs do at first.
    bool collides(int a, int b) const;
    void ignoreCollision(int a, int b, bool ignore = true);
    /// The layers that collide with layer.
    std::uint32_t collisionMask(int layer) const;
    /// Counts changes of which layers collide, for those that keep answers derived from them.
    std::uint64_t version() const { return m_version; }

private:
    std::array<std::string, kCount> m_names;
    std::array<std::uint32_t, kCount> m_matrix;
    std::uint64_t m_version = 0;
};

} // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// The one random source the game draws from; seeded, so a seed replays a run exactly.
/// The number mapping is our own so results do not depend on the standard library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7e55a41e) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    std::uint64_t next();
    /// Integer in [min, max); gives min when max <= min.
    int range(int min, int max);
    /// Float in [min, max] (both ends reachable).
    float range(float min, float max);
    /// Float in [0, 1].
    float value();

private:
    std::uint64_t m_state[4];
};

} // namespace engine

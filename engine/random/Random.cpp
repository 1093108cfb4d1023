/*
 * Spreads one 64-bit seed over four state words, steps them with shifts, xors and rotations, and
 * maps the outputs to int and float ranges; the draws share that state, so changing their order
 * changes the results.
 */
#include "engine/random/Random.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    // x is a reference, so each call moves the seed on and the next state word comes from a new
    // value.
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(std::uint64_t seed) {
    for (auto& s : m_state)
        s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
    std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first, since max - min can overflow an int.
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    // Multiply-shift keeps the bias negligible for spans this small.
    unsigned __int128 product = (unsigned __int128)next() * span;
    // The high 64 bits lie in [0, span): with span 10, a draw of 2^63 gives 5, so max itself never
    // comes out.
    return int(std::int64_t(min) + std::int64_t(product >> 64));
}

// Keeps the top 24 bits, which a float holds exactly; all ones divided by 2^24 - 1 gives exactly
// 1.
float Random::value() { return float(double(next() >> 40) / double((1ull << 24) - 1)); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine

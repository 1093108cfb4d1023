/*
 * Evaluates a cubic Hermite curve through keys. The constructor sorts them once by time, and
 * evaluate() relies on that order for its binary search.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // The sort is stable, so keys sharing a time keep their given order; between the ends, such a
    // pair makes a step to the later key's value.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::easeInOut(float startSlope, float endSlope) {
    return Curve({{0, 0, startSlope, startSlope}, {1, 1, endSlope, endSlope}});
}

float Curve::evaluate(float t) const {
    if (m_keys.empty()) return 0;
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;
    // The returns above leave t strictly between the first and last key, so both hi and hi - 1
    // exist.
    auto hi =
        std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor dt below.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine

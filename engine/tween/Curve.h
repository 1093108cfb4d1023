#pragma once

#include <vector>

namespace engine {

/// A curve through keys with tangents (cubic Hermite between neighbours), for easings and
/// animated values authored as data. Outside the keys it holds the end values.
class Curve {
public:
    struct Key {
        float time;
        float value;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    /// Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Key> keys);
    /// A straight line from (0, 0) to (1, 1) with the given end slopes; (1, 1) is linear.
    static Curve easeInOut(float startSlope = 0, float endSlope = 0);
    static Curve linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

} // namespace engine

#pragma once

#include <string>

namespace engine {

/// A named input axis written by an on-screen control (a stick, a pair of buttons) and read by
/// name through Input like any device axis.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    float value() const { return m_value; }
    /// Clamped to -1..1.
    void update(float value) { m_value = value < -1 ? -1 : (value > 1 ? 1 : value); }

private:
    std::string m_name;
    float m_value = 0;
};

} // namespace engine

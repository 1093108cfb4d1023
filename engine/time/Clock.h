#pragma once

#include <chrono>

namespace engine {

/// A monotonic source of seconds. The game runs on the real one; tests step a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class ManualClock final : public Clock {
public:
    double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};

} // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// Frame timing as game code reads it. Scaled time stops when the time scale is 0; unscaled
/// and real time always run.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A frame never advances game time by more than this, so a stall does not run hundreds of
    /// fixed steps at once.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return m_inFixedStep ? kFixedDeltaTime : m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    /// Scaled seconds since start (the fixed-step time while inside a fixed step).
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double fixedTime() const { return m_fixedTime; }
    double unscaledTime() const { return m_unscaledTime; }
    double realtimeSinceStartup() const { return m_realtime; }
    std::int64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

    /// Sets the clock reading the first frame's delta is measured from.
    void start(double clockNow) { m_lastClock = clockNow; }
    /// Called by the engine once a frame with the clock's reading.
    void beginFrame(double clockNow);
    /// True while another fixed step is due this frame; advances the fixed clock when it is.
    bool nextFixedStep();
    void endFixedSteps() { m_inFixedStep = false; }

private:
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_timeScale = 1;
    double m_time = 0;
    double m_fixedTime = 0;
    double m_unscaledTime = 0;
    double m_realtime = 0;
    double m_lastClock = -1;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

} // namespace engine

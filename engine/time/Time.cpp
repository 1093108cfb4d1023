#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double clockNow) {
    double raw = m_lastClock < 0 ? 0.0 : std::max(0.0, clockNow - m_lastClock);
    m_lastClock = clockNow;
    m_realtime = clockNow;
    m_unscaledDeltaTime = float(raw);
    m_unscaledTime += raw;
    double clamped = std::min(raw, double(kMaximumDeltaTime));
    m_deltaTime = float(clamped * m_timeScale);
    m_time += m_deltaTime;
    ++m_frameCount;
}

bool Time::nextFixedStep() {
    // Fixed steps catch the fixed clock up with scaled time; a tiny tolerance keeps 0.02 steps
    // from losing one to rounding.
    if (m_fixedTime + kFixedDeltaTime > m_time + 1e-7) {
        m_inFixedStep = false;
        return false;
    }
    m_fixedTime += kFixedDeltaTime;
    m_inFixedStep = true;
    return true;
}

} // namespace engine

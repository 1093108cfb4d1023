/*
 * Drives one tween along its own timeline. Time enters through advance(), but gotoTime() does the
 * work: it reads start values once the delay is over, splits the position into a loop and a
 * fraction, reports finished loops, applies the eased value and completes. The virtual hooks
 * supply what is being changed. Callbacks may kill the tween, so m_killed is tested again after
 * them.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"

#include <cmath>

namespace engine {

Tween& Tween::setEase(Ease e) {
    m_ease = e;
    // ease() prefers m_curve, so a curve set earlier must be dropped for the enum to count.
    m_curve = nullptr;
    return *this;
}
Tween& Tween::setEase(std::function<float(float)> curve) {
    m_curve = std::move(curve);
    return *this;
}
Tween& Tween::setDelay(float s) {
    m_delay = s > 0 ? s : 0;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    // Zero becomes one loop, and each negative count becomes -1, the mark for endless.
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
    return *this;
}
Tween& Tween::setUnscaled(bool u) {
    m_unscaled = u;
    return *this;
}
Tween& Tween::setRelative(bool r) {
    m_relative = r;
    return *this;
}
Tween& Tween::from() {
    m_from = true;
    return *this;
}
Tween& Tween::setTarget(const Object* target) {
    m_target = target;
    // The token is shared, so targetGone() can still read it after the target itself is gone.
    m_targetLife = target ? target->lifeToken() : nullptr;
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    m_onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    m_onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    m_onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    m_onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    m_onKill = std::move(fn);
    return *this;
}

float Tween::fullDuration() const {
    // A delay of 0.5 and three loops of 2 give 6.5.
    return m_loops < 0 ? std::numeric_limits<float>::infinity() : m_delay + m_duration * float(m_loops);
}

float Tween::ease(float t) const {
    return m_curve ? m_curve(t) : evaluateEase(m_ease, t);
}

void Tween::advance(float dt) {
    if (!m_playing || m_killed || m_completed) return;
    gotoTime(m_position + dt);
}

void Tween::restart() {
    if (m_killed) return;
    // A tween that has already started keeps m_started, so its captured start values stay and
    // onStart does not run again.
    gotoTime(0);
    m_completed = false;
    m_completedLoops = 0;
    m_playing = true;
}

void Tween::gotoTime(float p) {
    if (m_killed) return;
    // Checked first, because the hooks below may read from or write to the target.
    if (targetGone()) {
        kill();
        return;
    }
    // Hold a reference: a callback may kill the tween and drop its last owner.
    auto self = shared_from_this();
    const float full = fullDuration();
    p = std::clamp(p, 0.0f, full);
    const bool backwards = p < m_position;
    m_position = p;
    if (backwards && p < full) m_completed = false;
    if (p < m_delay) {
        // Before the first start nothing is applied, so the delay leaves the value untouched. Once
        // started, moving back into the delay shows the start value again.
        if (m_started) {
            apply(ease(0), 0);
            rewound();
        }
        m_completed = false;
        m_completedLoops = 0;
        return;
    }
    if (!m_started) {
        m_started = true;
        capture();
        // Must follow capture(), which reads the start and resolves a relative end. With a current
        // value of 3 and a given 10, the swap makes it run from 10 to 3.
        if (m_from) reverse();
        if (m_onStart) m_onStart();
        if (m_killed) return;
    }
    const float local = p - m_delay;
    int loop;
    float t;
    // Avoids dividing by zero: a tween without length goes straight to the end of its last loop.
    if (m_duration <= 0) {
        loop = m_loops < 0 ? 0 : m_loops - 1;
        t = 1;
    } else {
        loop = int(std::floor(local / m_duration));
        t = (local - float(loop) * m_duration) / m_duration;
        // With three loops of 2, position 6 would give loop 3 at its start; it is held at loop 2
        // with t = 1 instead.
        if (m_loops >= 0 && loop >= m_loops) {
            loop = m_loops - 1;
            t = 1;
        }
    }
    // Lowering the count lets the step callbacks run again when the tween next moves forward.
    if (backwards && loop < m_completedLoops) {
        m_completedLoops = loop;
        m_completed = false;
    }
    // A long frame may cross several loops, and each is reported. The last loop is not counted
    // here but at completion below.
    while (m_completedLoops < loop) {
        ++m_completedLoops;
        // A new restart loop begins from the start again (children of sequences included).
        if (m_loopType == LoopType::Restart) rewound();
        if (m_onStepComplete) m_onStepComplete();
        if (m_killed) return;
    }
    const bool odd = (loop % 2) != 0;
    // Progress is mirrored before easing, so the way back retraces the same values.
    const float shown = (m_loopType == LoopType::Yoyo && odd) ? 1 - t : t;
    apply(ease(shown), loop);
    if (m_onUpdate) m_onUpdate();
    if (m_killed) return;
    // The m_completed test keeps completion from running again while the position stays at the
    // end.
    if (m_loops >= 0 && p >= full && !m_completed) {
        m_completed = true;
        m_completedLoops = m_loops;
        if (m_onStepComplete) m_onStepComplete();
        if (m_onComplete && !m_killed) m_onComplete();
    }
}

void Tween::kill(bool complete) {
    if (m_killed) return;
    if (complete && !targetGone()) {
        if (m_loops < 0) {
            // The end of the loop it is in.
            const float local = std::max(0.0f, m_position - m_delay);
            // With no delay, a duration of 2 and position 5, loopEnd is 6 and m_loops becomes 3,
            // giving a finite end to jump to.
            const float loopEnd = m_duration > 0 ? (std::floor(local / m_duration) + 1) * m_duration : 0;
            m_loops = m_duration > 0 ? int(loopEnd / m_duration) : 1;
        }
        gotoTime(fullDuration());
    }
    // Set before the callback, so a kill() from inside onKill returns at once.
    m_killed = true;
    if (m_onKill) m_onKill();
}

} // namespace engine

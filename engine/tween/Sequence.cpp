/*
 * Plays child tweens and callbacks from one local clock. Adding items extends m_duration, which
 * the base Tween uses for delay, loops and easing; the base then calls apply() with progress,
 * which is turned back into local seconds and passed to each child as a position. m_local
 * remembers the last position, so apply() can tell forward from backward movement.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Sequence::span(const Tween& t) {
    const float full = t.fullDuration();
    // An endless tween inside a sequence plays one loop.
    return std::isinf(full) ? t.delay() + t.duration() : full;
}

void Sequence::add(float at, const TweenRef& tween) {
    if (!tween) return;
    // The flag makes Tweens stop advancing this tween, as only the sequence may move it now.
    tween->m_inSequence = true;
    m_items.push_back({tween, nullptr, at});
    m_duration = std::max(m_duration, at + span(*tween));
}

Sequence& Sequence::append(const TweenRef& tween) {
    // Remembered for join(). After appending 2 seconds and joining 3, both start at 0 and the next
    // append starts at 3.
    m_lastAppendAt = m_duration;
    add(m_duration, tween);
    return *this;
}

Sequence& Sequence::insert(float at, const TweenRef& tween) {
    add(std::max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::join(const TweenRef& tween) {
    add(m_lastAppendAt, tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    m_duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    return insertCallback(m_duration, std::move(fn));
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    m_items.push_back({nullptr, std::move(fn), std::max(0.0f, at)});
    m_duration = std::max(m_duration, at);
    return *this;
}

void Sequence::apply(float p, int) {
    const float local = p * m_duration;
    if (local < m_local) {
        // Running backwards (a yoyo loop): children unwind in reverse order.
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if (it->tween) {
                // Children that never started are left alone, as gotoTime() would capture their
                // start values too early.
                if (it->tween->m_started)
                    it->tween->gotoTime(std::clamp(local - it->at, 0.0f, span(*it->tween)));
            } else if (it->at > local) {
                // Moving back past a callback does not call it, but arms it for the next forward
                // pass.
                it->fired = false;
            }
        }
    } else {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            Item& item = m_items[i];
            if (item.at > local) continue;
            if (item.tween)
                item.tween->gotoTime(std::min(local - item.at, span(*item.tween)));
            else if (!item.fired) {
                // Set before the call, so moving the sequence from inside the callback does not
                // fire it again.
                item.fired = true;
                item.callback();
            }
            // A child or callback may have killed the sequence; the remaining items must then not
            // run.
            if (!isActive()) return;
        }
    }
    m_local = local;
}

void Sequence::rewound() {
    // Last to first, so when several children drive the same value, the earliest one's start value
    // is written last.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->tween && it->tween->m_started) it->tween->gotoTime(0);
        it->fired = false;
    }
    m_local = 0;
}

} // namespace engine

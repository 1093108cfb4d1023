#pragma once

#include "engine/objects/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>

namespace engine {

class Sequence;
class Tweens;

enum class LoopType {
    Restart,     ///< each loop starts again from the start value
    Yoyo,        ///< every other loop runs backwards
    Incremental, ///< each loop continues from where the last ended
};

/// A value changing over time: an optional delay, then loops of a duration, eased. Start values
/// are read when the delay ends ("from where it is at that moment"). Setters return the tween
/// for chaining; callbacks may create or kill tweens.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& setEase(Ease e);
    Tween& setEase(std::function<float(float)> curve);
    Tween& setDelay(float seconds);
    /// -1 loops forever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled time, so it moves while the game is paused.
    Tween& setUnscaled(bool unscaled = true);
    /// The end value is an offset from the start value.
    Tween& setRelative(bool relative = true);
    /// Plays from the given value towards the one there at the start.
    Tween& from();
    Tween& setTarget(const Object* target);
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    /// Stops the tween for good; with complete, it first jumps to its end (the end of the
    /// current loop for an endless one) and runs its completion.
    void kill(bool complete = false);
    void pause() { m_playing = false; }
    void play() { m_playing = true; }
    /// Back to the start (delay included) and playing.
    void restart();

    bool isActive() const { return !m_killed; }
    bool isPlaying() const { return m_playing && !m_killed && !m_completed; }
    bool isComplete() const { return m_completed; }
    bool unscaled() const { return m_unscaled; }
    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    int completedLoops() const { return m_completedLoops; }
    /// Delay plus every loop; infinite for endless loops.
    float fullDuration() const;
    /// Time since the tween started, delay included.
    float elapsed() const { return m_position; }
    const Object* target() const { return m_target; }
    bool targetGone() const { return m_targetLife && !m_targetLife->alive; }

    /// Moves to a point of the tween's own timeline, applying the value and running the
    /// callbacks passed on the way forward.
    void gotoTime(float position);
    void advance(float dt);

protected:
    explicit Tween(float duration) : m_duration(duration > 0 ? duration : 0) {}
    /// Reads the start values (once, when the delay first ends).
    virtual void capture() {}
    /// Sets the value for eased progress p of a loop (loop counts from 0).
    virtual void apply(float p, int loop) = 0;
    /// Swaps start and end for from().
    virtual void reverse() {}
    /// Sequences reset their children when their own time runs backwards.
    virtual void rewound() {}
    bool incremental() const { return m_loopType == LoopType::Incremental; }

    float m_duration;

private:
    friend class Sequence;
    friend class Tweens;
    float ease(float t) const;

    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    std::function<float(float)> m_curve;
    bool m_unscaled = false;
    bool m_from = false;
    bool m_playing = true;
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_inSequence = false;
    float m_position = 0;
    int m_completedLoops = 0;
    const Object* m_target = nullptr;
    std::shared_ptr<LifeToken> m_targetLife;
    std::function<void()> m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;

protected:
    bool m_relative = false;
};

using TweenRef = std::shared_ptr<Tween>;

/// A tween of any value through a setter, from a start read by a getter.
template <class T> class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

protected:
    void capture() override {
        m_start = m_get();
        if (m_relative) m_end = m_start + m_end;
    }
    void reverse() override { std::swap(m_start, m_end); }
    void apply(float p, int loop) override {
        // Incremental loops carry on from the end of the previous one.
        const T step = m_end - m_start;
        const T base = m_start + step * float(loopsCarried(loop));
        m_set(base + step * p);
    }

private:
    int loopsCarried(int loop) const { return incremental() ? loop : 0; }

    Getter m_get;
    Setter m_set;
    T m_start{};
    T m_end;
};

} // namespace engine

#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

/// Tweens and calls laid out on one timeline: appended one after another, inserted at a time,
/// joined to the last appended one, with intervals between. The sequence owns its tweens; it
/// loops, eases, delays and is killed as one. Fill it before it starts.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { setEase(Ease::Linear); }

    Sequence& append(const TweenRef& tween);
    Sequence& insert(float at, const TweenRef& tween);
    /// Runs alongside the last appended tween.
    Sequence& join(const TweenRef& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

protected:
    void apply(float p, int loop) override;
    void rewound() override;

private:
    struct Item {
        TweenRef tween;
        std::function<void()> callback;
        float at = 0;
        bool fired = false;
    };
    static float span(const Tween& t);
    void add(float at, const TweenRef& tween);

    std::vector<Item> m_items;
    float m_lastAppendAt = 0;
    float m_local = 0;
};

using SequenceRef = std::shared_ptr<Sequence>;

} // namespace engine

/*
 * Creates tweens for transforms, UI elements and plain values, and advances them once a frame. The
 * factory functions wrap a getter and a setter in a tween, tie it to a target and hand it to
 * add(). step() then moves each live tween by scaled or unscaled time and kills it once complete.
 * Killing only marks a tween; step() removes marked ones at its end, together with those that have
 * since joined a sequence. Tweens created during a step wait in m_added until it is over, so the
 * list being walked does not grow.
 */
#include "engine/tween/Tweens.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

/// A tween whose value is a function of progress alone, added to the start value (punch,
/// shake, path): it ignores easing and ends where the function ends.
class OffsetTween : public Tween {
public:
    using Fn = std::function<glm::vec3(float t)>;
    OffsetTween(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, Fn offset,
                float duration)
        : Tween(duration), m_get(std::move(get)), m_set(std::move(set)), m_offset(std::move(offset)) {
        // apply() receives eased progress and the default ease is OutQuad; Linear hands the offset
        // function plain progress.
        setEase(Ease::Linear);
    }
    std::function<void(glm::vec3 start)> onCapture;

protected:
    void capture() override {
        m_start = m_get();
        // Runs before the first apply(), so the callback can prepare data that m_offset needs, as
        // path() does.
        if (onCapture) onCapture(m_start);
    }
    // There is no end value and the loop index is unused, so from() and setRelative() change
    // nothing and Incremental loops repeat like Restart.
    void apply(float p, int) override { m_set(m_start + m_offset(p)); }

private:
    std::function<glm::vec3()> m_get;
    std::function<void(const glm::vec3&)> m_set;
    Fn m_offset;
    glm::vec3 m_start{0};
};

// Transform tweens are registered under the game object, so kill() and isTweening() must be given
// that object, not the Transform.
const Object* targetOf(Transform& t) {
    return &t.gameObject();
}
} // namespace

// Shakes draw from their own source, seeded from the run's seed, so installing tweens does not
// shift the game's random sequence.
Tweens::Tweens(Engine& engine) : m_engine(engine), m_random(engine.config().seed ^ 0x5eed7ee4u) {}

// Creates the system on first use. The engine takes ownership, so the result is looked up again
// rather than kept from before the move.
Tweens& Tweens::of(Engine& engine) {
    if (auto* t = engine.system<Tweens>()) return *t;
    engine.addSystem(std::make_unique<Tweens>(engine));
    return *engine.system<Tweens>();
}

void Tweens::beginFrame(Engine& e) {
    // The scaled delta is capped by Time, the unscaled one is not: after a long stall, unscaled
    // tweens jump ahead by the whole gap.
    step(e.time().deltaTime(), e.time().unscaledDeltaTime());
}

void Tweens::step(float scaledDt, float unscaledDt) {
    // While this is set, add() sends tweens made by callbacks to m_added; they first move on the
    // next step.
    m_stepping = true;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        TweenRef t = m_tweens[i]; // kept alive through its callbacks
        // A sequence moves its own children; advancing them here as well would move them twice.
        if (t->m_inSequence || !t->isActive()) continue;
        if (t->targetGone()) {
            // Killed without completing: the end value is not applied, but onKill still runs.
            t->kill();
            continue;
        }
        t->advance(t->unscaled() ? unscaledDt : scaledDt);
        // A killed tween cannot be restarted. An onComplete that calls restart() has already
        // cleared the flag here, so that tween lives on.
        if (t->isComplete()) t->kill();
    }
    m_stepping = false;
    // Tweens that were appended to a sequence after creation also leave the list here; the
    // sequence holds its own reference.
    std::erase_if(m_tweens, [](const TweenRef& t) { return !t->isActive() || t->m_inSequence; });
    for (auto& t : m_added)
        m_tweens.push_back(std::move(t));
    m_added.clear();
}

TweenRef Tweens::add(TweenRef tween) {
    if (tween) (m_stepping ? m_added : m_tweens).push_back(tween);
    return tween;
}

// The getter is only stored here and runs in capture(). Two moves appended to a sequence therefore
// chain: the second starts from where the first left the object.
template <class T>
TweenRef Tweens::make(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
                      const Object* target) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration);
    t->setTarget(target);
    return add(t);
}

// The lambdas hold the Transform by reference. The game object is the target, and gotoTime() kills
// the tween before calling either lambda once that object's life token is no longer alive.
TweenRef Tweens::move(Transform& t, glm::vec3 to, float d) {
    return make<glm::vec3>([&t] { return t.position(); }, [&t](const glm::vec3& v) { t.setPosition(v); }, to,
                           d, targetOf(t));
}
TweenRef Tweens::localMove(Transform& t, glm::vec3 to, float d) {
    return make<glm::vec3>([&t] { return t.localPosition(); },
                           [&t](const glm::vec3& v) { t.setLocalPosition(v); }, to, d, targetOf(t));
}
TweenRef Tweens::localMoveY(Transform& t, float to, float d) {
    return make<float>([&t] { return t.localPosition().y; },
                       [&t](const float& y) {
                           // The position is read afresh on each update and only y replaced, so x
                           // and z can be changed by others meanwhile.
                           glm::vec3 p = t.localPosition();
                           p.y = y;
                           t.setLocalPosition(p);
                       },
                       to, d, targetOf(t));
}
TweenRef Tweens::scale(Transform& t, glm::vec3 to, float d) {
    return make<glm::vec3>([&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.setLocalScale(v); },
                           to, d, targetOf(t));
}

TweenRef Tweens::localRotate(Transform& t, glm::vec3 degrees, float d) {
    // Tweens the Euler angles themselves, so a turn of 360 degrees goes all the way round.
    return make<glm::vec3>([&t] { return t.localEulerAngles(); },
                           [&t](const glm::vec3& v) { t.setLocalEulerAngles(v); }, degrees, d, targetOf(t));
}

TweenRef Tweens::punch(Transform& t, glm::vec3 amount, float duration, int vibrato, float elasticity,
                       std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set) {
    // At least one half-wave is needed, or the sine would stay at 0 and nothing would move.
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // A sine of vibrato half-waves that shrinks to 0 at the end, with its negative swings scaled
    // by elasticity. With amount 10, vibrato 4 and elasticity 0.5, p = 0.125 gives 8.75 and p =
    // 0.375 gives -3.125. Elasticity 0 removes the swing to the other side.
    auto fn = [amount, vibrato, elasticity](float p) {
        const float wave = std::sin(p * kPi * float(vibrato));
        return amount * (1 - p) * (wave < 0 ? wave * elasticity : wave);
    };
    auto tw = std::make_shared<OffsetTween>(std::move(get), std::move(set), fn, duration);
    tw->setTarget(targetOf(t));
    return add(tw);
}

TweenRef Tweens::punchPosition(Transform& t, glm::vec3 p, float d, int v, float e) {
    return punch(
        t, p, d, v, e, [&t] { return t.localPosition(); },
        [&t](const glm::vec3& x) { t.setLocalPosition(x); });
}
// The punch is added to the scale, not multiplied: 0.2 on a scale of 2 stays below 2.2.
TweenRef Tweens::punchScale(Transform& t, glm::vec3 p, float d, int v, float e) {
    return punch(
        t, p, d, v, e, [&t] { return t.localScale(); }, [&t](const glm::vec3& x) { t.setLocalScale(x); });
}
TweenRef Tweens::punchRotation(Transform& t, glm::vec3 p, float d, int v, float e) {
    return punch(
        t, p, d, v, e, [&t] { return t.localEulerAngles(); },
        [&t](const glm::vec3& x) { t.setLocalEulerAngles(x); });
}

// Builds a list of offsets, one per jolt, that the tween later runs through. Vibrato counts jolts
// per second: 10 over 0.5 seconds gives 5. Looping or restarting the tween repeats the same jolts,
// and each call takes further values from m_random, so the order of shake calls affects the
// result.
TweenRef Tweens::shake(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                       bool fadeOut, std::function<glm::vec3()> get,
                       std::function<void(const glm::vec3&)> set) {
    // The jolts are drawn now from the engine's seeded source, so a seed replays them.
    const int n = std::max(1, int(std::round(float(std::max(1, vibrato)) * duration)));
    auto points = std::make_shared<std::vector<glm::vec3>>();
    points->reserve(std::size_t(n) + 2);
    // The list begins and ends with a zero offset, so the shake leaves from the start value and
    // returns to it.
    points->push_back(glm::vec3(0));
    glm::vec3 dir(1, 0, 0);
    // At 0 each jolt goes opposite to the last, back and forth along x; at 180 the direction is
    // fully random, and 90 blends both equally.
    const float mix = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    for (int i = 0; i < n; ++i) {
        glm::vec3 r(m_random.range(-1.0f, 1.0f), m_random.range(-1.0f, 1.0f), m_random.range(-1.0f, 1.0f));
        // A vector this short has no usable direction to normalise, so a fixed one takes its
        // place.
        if (glm::length(r) < 1e-4f) r = glm::vec3(0, 1, 0);
        // The tiny addition keeps the sum from being zero when the two parts cancel, as at mix 0.5
        // with a random direction equal to dir.
        dir = glm::normalize(-dir * (1 - mix) + glm::normalize(r) * mix + glm::vec3(1e-6f));
        // With 5 jolts the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1 - float(i) / float(n) : 1;
        // Strength applies per axis, so an axis with strength 0 stays still.
        points->push_back(dir * strength * fade);
    }
    points->push_back(glm::vec3(0));
    auto fn = [points](float p) {
        const float f = p * float(points->size() - 1);
        // Capped so that i + 1 exists at p = 1. With 7 points, p = 0.25 gives 1.5, halfway between
        // points 1 and 2; p = 1 gives segment 5 with fraction 1, the last point.
        const std::size_t i = std::min(points->size() - 2, std::size_t(f));
        return glm::mix((*points)[i], (*points)[i + 1], f - float(i));
    };
    auto tw = std::make_shared<OffsetTween>(std::move(get), std::move(set), fn, duration);
    tw->setTarget(targetOf(t));
    return add(tw);
}

TweenRef Tweens::shakePosition(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    return shake(
        t, d, s, v, r, f, [&t] { return t.localPosition(); },
        [&t](const glm::vec3& x) { t.setLocalPosition(x); });
}
TweenRef Tweens::shakeRotation(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    return shake(
        t, d, s, v, r, f, [&t] { return t.localEulerAngles(); },
        [&t](const glm::vec3& x) { t.setLocalEulerAngles(x); });
}
TweenRef Tweens::shakeScale(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    return shake(
        t, d, s, v, r, f, [&t] { return t.localScale(); }, [&t](const glm::vec3& x) { t.setLocalScale(x); });
}

TweenRef Tweens::path(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type) {
    // The polyline (with curves sampled) is built when the tween starts, from the position then.
    auto line = std::make_shared<std::vector<glm::vec3>>();
    // Distance along the line up to each point, index for index with line. Both vectors are
    // shared: onCapture fills them and fn reads them.
    auto lengths = std::make_shared<std::vector<float>>();
    auto fn = [line, lengths](float p) {
        // Without waypoints the line holds only the start, so the object stays where it is.
        if (line->size() < 2) return glm::vec3(0);
        // Progress is measured in distance, not in points, which keeps the speed even over
        // segments of different length.
        const float want = p * lengths->back();
        auto it = std::lower_bound(lengths->begin(), lengths->end(), want);
        // The lower limit matters at p = 0, where the search finds index 0 and i - 1 would not
        // exist. With lengths 0, 3, 4 and p = 0.5, want is 2, i is 1 and f is 2/3.
        const std::size_t i =
            std::clamp<std::size_t>(std::size_t(it - lengths->begin()), 1, line->size() - 1);
        const float seg = (*lengths)[i] - (*lengths)[i - 1];
        // Two equal points in a row make a segment of length 0, which must not be divided by.
        const float f = seg > 0 ? (want - (*lengths)[i - 1]) / seg : 1;
        // OffsetTween adds the start position back, so the first point is subtracted here and the
        // waypoints act as absolute positions.
        return glm::mix((*line)[i - 1], (*line)[i], f) - line->front();
    };
    auto tw = std::make_shared<OffsetTween>([&t] { return t.position(); },
                                            [&t](const glm::vec3& x) { t.setPosition(x); }, fn, duration);
    tw->onCapture = [line, lengths, waypoints = std::move(waypoints), type](glm::vec3 start) {
        std::vector<glm::vec3> pts{start};
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        line->clear();
        // A start and a single waypoint have no neighbours to bend towards, so they make a
        // straight line for either type.
        if (type == PathType::Linear || pts.size() < 3) {
            *line = pts;
        } else {
            constexpr int kSamples = 16;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                // Catmull-Rom spline from p1 to p2, with p0 and p3 shaping the tangents. At the
                // two ends the missing neighbour is replaced by the end point itself.
                const glm::vec3 p0 = pts[i > 0 ? i - 1 : i], p1 = pts[i], p2 = pts[i + 1],
                                p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
                // Each span leaves out its own end, because the next span starts with that point.
                // Three points give 2 * 16 samples, plus the final point added after the loop.
                for (int s = 0; s < kSamples; ++s) {
                    const float u = float(s) / kSamples, u2 = u * u, u3 = u2 * u;
                    line->push_back(0.5f * (2.0f * p1 + (p2 - p0) * u +
                                            (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
                }
            }
            line->push_back(pts.back());
        }
        // Starts again from a single 0, so lengths ends with as many entries as line.
        lengths->assign(1, 0.0f);
        for (std::size_t i = 1; i < line->size(); ++i)
            lengths->push_back(lengths->back() + glm::length((*line)[i] - (*line)[i - 1]));
    };
    tw->setTarget(targetOf(t));
    return add(tw);
}

// The target here is the RectTransform itself, unlike the Transform tweens above, so kill() must
// be given that component.
TweenRef Tweens::anchorMove(RectTransform& r, glm::vec2 to, float d) {
    return make<glm::vec2>([&r] { return r.anchoredPosition(); },
                           [&r](const glm::vec2& v) { r.setAnchoredPosition(v); }, to, d, &r);
}
TweenRef Tweens::sizeDelta(RectTransform& r, glm::vec2 to, float d) {
    return make<glm::vec2>([&r] { return r.sizeDelta(); }, [&r](const glm::vec2& v) { r.setSizeDelta(v); },
                           to, d, &r);
}
TweenRef Tweens::fade(Graphic& g, float alpha, float d) {
    return make<float>([&g] { return g.colour().a; },
                       [&g](const float& a) {
                           // Reads the current colour on each update and changes only alpha, so
                           // another tween may animate red, green and blue at the same time.
                           glm::vec4 c = g.colour();
                           c.a = a;
                           g.setColour(c);
                       },
                       alpha, d, &g);
}
TweenRef Tweens::fade(CanvasGroup& g, float alpha, float d) {
    return make<float>([&g] { return g.alpha(); }, [&g](const float& a) { g.setAlpha(a); }, alpha, d, &g);
}
// Writes alpha too, so when a fade runs on the same graphic, whichever is stepped later decides
// alpha.
TweenRef Tweens::colour(Graphic& g, glm::vec4 to, float d) {
    return make<glm::vec4>([&g] { return g.colour(); }, [&g](const glm::vec4& c) { g.setColour(c); }, to, d,
                           &g);
}
TweenRef Tweens::fill(UiImage& image, float amount, float d) {
    return make<float>([&image] { return image.fillAmount(); },
                       [&image](const float& f) { image.setFillAmount(f); }, amount, d, &image);
}

// There is no target, so kill(target) does not reach this tween and nothing ends it when the
// captured data goes away; the caller must keep that valid or kill the tween.
TweenRef Tweens::value(std::function<float()> get, std::function<void(const float&)> set, float to, float d) {
    return make<float>(std::move(get), std::move(set), to, d, nullptr);
}
TweenRef Tweens::value(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       glm::vec3 to, float d) {
    return make<glm::vec3>(std::move(get), std::move(set), to, d, nullptr);
}

// The sequence has no length, only a callback at 0. While the delay runs gotoTime() returns early;
// once it is over the callback fires, and the tween completes in the same step. The wait uses
// scaled time unless setUnscaled() is called on the result.
TweenRef Tweens::delayedCall(float delay, std::function<void()> fn) {
    auto s = std::make_shared<Sequence>();
    s->appendCallback(std::move(fn));
    s->setDelay(delay);
    return add(s);
}

// Registered while still empty. A step before it is filled would complete and kill it as a tween
// without length, so add its items right after creating it.
SequenceRef Tweens::sequence() {
    auto s = std::make_shared<Sequence>();
    add(s);
    return s;
}

// Only marks tweens, so indices stay valid even inside step(). Children of sequences are skipped
// although they may have this target, and a null target kills nothing.
int Tweens::kill(const Object* target, bool complete) {
    int n = 0;
    for (auto* list : {&m_tweens, &m_added})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The copied reference and the size check on each pass matter because callbacks run by
            // kill() may add tweens to the list.
            TweenRef t = (*list)[i];
            if (t->isActive() && !t->m_inSequence && target && t->target() == target) {
                t->kill(complete);
                ++n;
            }
        }
    return n;
}

// Tweens that callbacks add during the sweep land in a list still being walked, so they are killed
// as well.
int Tweens::killAll(bool complete) {
    int n = 0;
    for (auto* list : {&m_tweens, &m_added})
        for (std::size_t i = 0; i < list->size(); ++i) {
            TweenRef t = (*list)[i];
            if (t->isActive() && !t->m_inSequence) {
                t->kill(complete);
                ++n;
            }
        }
    return n;
}

// Paused tweens count too, as isActive() only rules out killed ones. Tweens inside a sequence are
// not seen.
bool Tweens::isTweening(const Object* target) const {
    for (auto* list : {&m_tweens, &m_added})
        for (const auto& t : *list)
            if (t->isActive() && !t->m_inSequence && t->target() == target) return true;
    return false;
}

// A sequence counts as one, and killed tweens still waiting for removal are left out.
std::size_t Tweens::count() const {
    std::size_t n = 0;
    for (auto* list : {&m_tweens, &m_added})
        for (const auto& t : *list)
            n += (t->isActive() && !t->m_inSequence) ? 1 : 0;
    return n;
}

} // namespace engine

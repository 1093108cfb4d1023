#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class UiImage;

enum class PathType { Linear, CatmullRom };

/// Runs every tween once a frame, before the components' Update: scaled ones on game time (they
/// stand still at time scale 0), unscaled ones on real time. Makes the usual tweens of
/// transforms and interface elements; each targets its object, so killing by target (or
/// destroying the target) stops it. A new tween starts on the next frame.
class Tweens : public EngineSystem {
public:
    explicit Tweens(Engine& engine);
    static Tweens& of(Engine& engine);

    void beginFrame(Engine&) override;
    /// Steps every tween by these deltas (the frame does this itself).
    void step(float scaledDt, float unscaledDt);

    // Transforms ----------------------------------------------------------------------------
    TweenRef move(Transform& t, glm::vec3 to, float duration);
    TweenRef localMove(Transform& t, glm::vec3 to, float duration);
    TweenRef localMoveY(Transform& t, float to, float duration);
    TweenRef scale(Transform& t, glm::vec3 to, float duration);
    TweenRef scale(Transform& t, float to, float duration) { return scale(t, glm::vec3(to), duration); }
    /// Local rotation by Euler angles in degrees (relative: turns by them).
    TweenRef localRotate(Transform& t, glm::vec3 degrees, float duration);
    /// Springs out by the punch and back to the start, vibrato times, overshooting back by
    /// elasticity (0..1).
    TweenRef punchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenRef punchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    TweenRef punchRotation(Transform& t, glm::vec3 degrees, float duration, int vibrato = 10,
                           float elasticity = 1);
    /// Random jolts within the strength, vibrato per second, each turned up to randomness
    /// degrees away from straight back; fading out shrinks them towards the end.
    TweenRef shakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
    TweenRef shakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
    TweenRef shakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    /// Through the waypoints from where it is, at an even speed along the path.
    TweenRef path(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                  PathType type = PathType::Linear);

    // Interface -----------------------------------------------------------------------------
    TweenRef anchorMove(RectTransform& r, glm::vec2 to, float duration);
    TweenRef sizeDelta(RectTransform& r, glm::vec2 to, float duration);
    TweenRef fade(Graphic& g, float alpha, float duration);
    TweenRef fade(CanvasGroup& g, float alpha, float duration);
    TweenRef colour(Graphic& g, glm::vec4 to, float duration);
    TweenRef fill(UiImage& image, float amount, float duration);

    // General -------------------------------------------------------------------------------
    TweenRef value(std::function<float()> get, std::function<void(const float&)> set, float to,
                   float duration);
    TweenRef value(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 to,
                   float duration);
    /// Calls fn after the delay.
    TweenRef delayedCall(float delay, std::function<void()> fn);
    SequenceRef sequence();
    /// Adds a tween made elsewhere.
    TweenRef add(TweenRef tween);

    /// Kills every tween of the target; returns how many.
    int kill(const Object* target, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(const Object* target) const;
    std::size_t count() const;

private:
    template <class T>
    TweenRef make(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
                  const Object* target);
    TweenRef shake(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                   bool fadeOut, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set);
    TweenRef punch(Transform& t, glm::vec3 amount, float duration, int vibrato, float elasticity,
                   std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set);

    Engine& m_engine;
    Random m_random;
    std::vector<TweenRef> m_tweens;
    std::vector<TweenRef> m_added; // made during a step; they join the next one
    bool m_stepping = false;
};

} // namespace engine

#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UiImage;
} // namespace engine

/// A marker of a world object on the HUD: an icon over the object while it is on screen, slid to
/// the screen border in its direction while it is not, with an optional countdown. It grows in and
/// shrinks out rather than popping, and destroys itself when its object is gone. Runs on the game
/// clock: a shrunk marker is looked at once a second, a shown one about 62 times.
class UIIndicator : public engine::Component {
public:
    enum class BorderCheck { ShowOnlyOffscreen = 0, ShowOnlyInFront = 1, ShowAlways = 2 };
    enum class TraceCheck { NoTraceCheck = 0, OnlyVisible = 1, OnlyHided = 2 };

    static constexpr float FAST_UPDATE_TIMING = 1.f / 62;
    static constexpr float SLOW_UPDATE_TIMING = 1;
    static constexpr float TRACE_UPDATE_TIMING = 0.6f;

    /// The tracked object's settings; without them the marker shows only while off screen.
    bool hasOwner = false;
    BorderCheck borderOptions = BorderCheck::ShowOnlyOffscreen;
    TraceCheck traceOptions = TraceCheck::NoTraceCheck;

    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Text> timerText;
    int lastUpdatedTimer = 0;
    float offsetY = 0;
    bool trackByMinDistance = false;
    float minDistanceValue = 0;
    engine::Ref<engine::GameObject> minDistanceTarget;
    bool fadeByDistance = false;
    float maxDistanceValue = 0;
    engine::Ref<engine::GameObject> fadeDistanceTarget;

    /// Shows the countdown while seconds > 0.
    void SetTimer(float seconds);
    bool IsTimerActive() const { return lastUpdatedTimer > 0; }
    engine::UiImage* image() const { return m_image.get(); }
    /// The marker child's scale: 0 hidden, 1 fully shown.
    float scale() const { return m_scale; }

    /// "m:ss": 125.7 gives "2:05".
    static std::string SecondsToText(float seconds);
    /// Where two infinite lines cross; none when they are parallel.
    static std::optional<glm::vec2> LineIntersectionPoint(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1,
                                                          glm::vec2 b2);
    /// A point inside the screen less the half size: unchanged (none) when no border is crossed,
    /// else the border point on the line from the centre, nearest to the centre, clamped.
    static std::optional<glm::vec2> AdjustToFitInsideScreen(glm::vec2 position, glm::vec2 half,
                                                            glm::vec2 screen);

    void Start() override;
    void Update() override;

private:
    void tick(float dt);
    void grow(bool up, float dt);
    bool hiddenFromCamera();

    engine::Ref<engine::GameObject> m_marker;
    engine::Ref<engine::UiImage> m_image;
    float m_scale = 0;
    float m_untilTick = 0;
    float m_sinceTick = 0;
    double m_lastTraceTime = -1e9;
    bool m_lastTraceResult = false;
};

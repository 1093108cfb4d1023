/*
 * Places a HUD marker for a world object and animates its size. Update sums frame time and hands
 * it to tick, which projects the target onto the canvas, pulls the point inside the border if
 * needed, decides whether the marker is wanted and passes the answer to grow. The scale that grow
 * leaves then sets the wait until the next tick. This component's own object is moved, while its
 * first child, found in Start, is scaled and switched, so updates go on while the marker is
 * hidden.
 */
#include "hud/UIIndicator.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// An inactive object counts as absent, so tick destroys the marker when a distance target is
// merely switched off.
bool present(const engine::Ref<engine::GameObject>& o) {
    return o.get() && o->activeInHierarchy();
}
} // namespace

std::string UIIndicator::SecondsToText(float seconds) {
    // Minutes are not carried into hours: 3725 gives "62:05".
    const long long whole = static_cast<long long>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", whole / 60, whole % 60);
    return buf;
}

std::optional<glm::vec2> UIIndicator::LineIntersectionPoint(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1,
                                                            glm::vec2 b2) {
    // Each line is written as A*x + B*y = C and the pair is solved by determinants. The edge
    // (0,0)-(0,600) and the line (400,300)-(-400,100) give D = 480000 and the point (0, 200).
    const float A1 = a2.y - a1.y, B1 = a1.x - a2.x, C1 = A1 * a1.x + B1 * a1.y;
    const float A2 = b2.y - b1.y, B2 = b1.x - b2.x, C2 = A2 * b1.x + B2 * b1.y;
    const float D = A1 * B2 - A2 * B1;
    // D is also 0 when the two points of one line coincide, as its A and B are then both 0.
    if (D == 0) return std::nullopt;
    return glm::vec2((B2 * C1 - B1 * C2) / D, (A1 * C2 - A2 * C1) / D);
}

std::optional<glm::vec2> UIIndicator::AdjustToFitInsideScreen(glm::vec2 p, glm::vec2 half, glm::vec2 screen) {
    const glm::vec2 c = screen * 0.5f;
    // The order must match edges below: x = 0, y = 0, x = width, y = height. A point exactly on
    // the inset limit counts as inside.
    const bool crossed[4] = {p.x<half.x, p.y<half.y, p.x> screen.x - half.x, p.y> screen.y - half.y};
    const glm::vec2 edges[4][2] = {{{0, 0}, {0, screen.y}},
                                   {{0, 0}, {screen.x, 0}},
                                   {{screen.x, 0}, {screen.x, screen.y}},
                                   {{0, screen.y}, {screen.x, screen.y}}};
    std::optional<glm::vec2> best;
    float bestDistance = 0;
    for (int i = 0; i < 4; ++i) {
        if (!crossed[i]) continue;
        auto point = LineIntersectionPoint(edges[i][0], edges[i][1], c, p);
        if (!point) continue;
        const float d = glm::length(*point - c);
        // Beyond a corner two edges are crossed, and the nearer crossing is where the line leaves
        // the screen. On 800x600, p = (1200, 1000) meets x = 800 at y = 650, outside, but y = 600
        // at x = 743, which wins.
        if (!best || d < bestDistance) best = point, bestDistance = d;
    }
    if (!best) return std::nullopt;
    // Moves the border point inward so the whole marker fits: (0, 200) with a half size of 20
    // becomes (20, 200). The marker must not be larger than the screen, since clamp needs low <=
    // high.
    return glm::vec2(std::clamp(best->x, half.x, screen.x - half.x),
                     std::clamp(best->y, half.y, screen.y - half.y));
}

void UIIndicator::Start() {
    engine::Transform& t = gameObject().transform();
    if (t.childCount() > 0) {
        engine::Transform* child = t.child(0);
        m_marker = &child->gameObject();
        child->setLocalPosition({0, offsetY, 0});
        // Matches the initial m_scale of 0; grow switches the child on once the scale rises.
        child->setLocalScale({0, 0, 1});
        child->gameObject().setActive(false);
        m_image = child->gameObject().getComponentInChildren<engine::UiImage>(true);
    }
    if (engine::Text* label = timerText.get()) label->gameObject().setActive(false);
    // The next Update ticks at once instead of waiting out an interval.
    m_untilTick = 0;
}

void UIIndicator::SetTimer(float seconds) {
    engine::Text* label = timerText.get();
    // Without a label lastUpdatedTimer stays as it was, so tick sees no countdown from this call.
    if (!label) return;
    const int whole = int(std::floor(seconds));
    // The text is rebuilt only when the whole second changes: 12.9 and then 12.1 both leave
    // "0:12".
    if (seconds > 0 && whole != lastUpdatedTimer) {
        lastUpdatedTimer = whole;
        label->setText(SecondsToText(seconds));
    }
    label->gameObject().setActive(seconds > 0);
}

void UIIndicator::Update() {
    const float dt = engine().time().deltaTime();
    m_sinceTick += dt;
    m_untilTick -= dt;
    if (m_untilTick > 0) return;
    // The whole time since the last tick is passed on, so the speed of growing does not depend on
    // the tick rate.
    const float step = m_sinceTick;
    m_sinceTick = 0;
    tick(step);
    m_untilTick = m_scale > 0 ? FAST_UPDATE_TIMING : SLOW_UPDATE_TIMING;
}

void UIIndicator::grow(bool up, float dt) {
    // Growing from 0 to 1 takes a third of a second of summed time, shrinking back a full second.
    m_scale = up ? std::min(1.f, m_scale + 3 * dt) : std::max(0.f, m_scale - 1 * dt);
    if (engine::GameObject* marker = m_marker.get()) {
        marker->transform().setLocalScale({m_scale, m_scale, 1});
        marker->setActive(m_scale > 0);
    }
}

bool UIIndicator::hiddenFromCamera() {
    const double now = engine().time().time();
    if (now - m_lastTraceTime < TRACE_UPDATE_TIMING) return m_lastTraceResult;
    // Stored before the early returns, so their answer is also kept for TRACE_UPDATE_TIMING.
    m_lastTraceTime = now;
    // Hidden is the default: it stands when something needed is absent or the ray hits nothing.
    m_lastTraceResult = true;
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine().system<engine::PhysicsWorld>();
    engine::GameObject* target = targetObject.get();
    if (!camera || !world || !target) return m_lastTraceResult;
    const glm::vec3 from = target->transform().position();
    const glm::vec3 to = camera->gameObject().transform().position() - from;
    // A zero vector has no direction to normalize.
    if (glm::length(to) <= 0) return m_lastTraceResult;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layers = engine::PhysicsLayers::kAllLayers & ~1u;
    // The ray runs from the target to the camera, with layer 0 masked out. The target counts as
    // seen only if the hit carries the camera's tag.
    if (world->raycast({from, glm::normalize(to)}, engine::PhysicsWorld::kUnlimited, hit, filter))
        m_lastTraceResult = hit.tag() != "MainCamera";
    return m_lastTraceResult;
}

void UIIndicator::tick(float dt) {
    engine::GameObject* target = targetObject.get();
    if (!target) return engine().destroy(&gameObject());
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    auto* parent = gameObject().transform().parent();
    auto* canvas = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!rect || !canvas || !camera) return;

    // Into camera space, at least a unit in front, and back: a target behind the camera keeps its
    // side, so its marker still points the way to turn.
    const engine::Transform& cam = camera->gameObject().transform();
    glm::vec3 local = glm::inverse(cam.rotation()) * (target->transform().position() - cam.position());
    // A target at (5, 0, -10) in camera space becomes (5, 0, 1) and keeps its x.
    local.z = std::max(local.z, 1.f);
    const glm::vec3 viewport = camera->worldToViewportPoint(cam.position() + cam.rotation() * local);
    const glm::vec2 size = canvas->rect().size;
    // Viewport 0..1 becomes an offset from the canvas centre: 0.75 on a width of 800 gives 200.
    glm::vec2 pos{viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};

    if (trackByMinDistance && minDistanceValue > 0) {
        if (!present(minDistanceTarget)) return engine().destroy(&gameObject());
        // Too near shrinks the marker before the countdown is looked at, so a running timer does
        // not hold it here.
        if (glm::length(minDistanceTarget->transform().position() - target->transform().position()) <
            minDistanceValue) {
            rect->setAnchoredPosition(pos);
            return grow(false, dt);
        }
    }
    const glm::vec2 half = rect->sizeDelta() * 0.5f;
    // The fit works from the screen corner, so half the canvas is added before and taken off
    // after.
    const auto fitted = AdjustToFitInsideScreen(pos + size * 0.5f, half, size);
    const bool offScreen = fitted.has_value();
    if (fitted) pos = *fitted - size * 0.5f;
    rect->setAnchoredPosition(pos);

    bool wanted = offScreen;
    if (hasOwner) {
        wanted = borderOptions == BorderCheck::ShowAlways ||
                 (borderOptions == BorderCheck::ShowOnlyOffscreen) == offScreen;
        // The trace can only withdraw a wanted marker, never add one.
        if (traceOptions != TraceCheck::NoTraceCheck) {
            const bool hidden = hiddenFromCamera();
            if ((hidden && traceOptions == TraceCheck::OnlyVisible) ||
                (!hidden && traceOptions == TraceCheck::OnlyHided))
                wanted = false;
        }
    }
    // A running countdown overrides the border and trace rules, but the fade distance below still
    // applies.
    if (!wanted && lastUpdatedTimer <= 0) return grow(false, dt);
    if (fadeByDistance && maxDistanceValue > 0) {
        if (!present(fadeDistanceTarget)) return engine().destroy(&gameObject());
        return grow(glm::length(fadeDistanceTarget->transform().position() - target->transform().position()) <
                        maxDistanceValue,
                    dt);
    }
    grow(true, dt);
}

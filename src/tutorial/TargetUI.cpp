/*
 * Guides the player to a world point, choosing on each fixed update between an edge marker and an
 * animated picture. SetTargetPosition stores the point and turns the guide on; FixedUpdate
 * projects the point through the main camera and handles it as behind, in view or off to a side.
 * The frame routine runs beside it while the target is in view, and m_framesRunning keeps it to
 * one copy. Disable ends everything, whether called from outside or by FixedUpdate on arrival.
 */
#include "tutorial/TargetUI.h"

#include "core/WorldEvents.h"
#include "player/UserControlPerson.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Verdane::Interface::Game::Tutorial {

void TargetUI::Start() {
    showWorldSprite(false);
    // A target may be set before Start runs, and it must not be hidden again here.
    if (!m_shown) Disable();
}

glm::vec3 TargetUI::player() const {
    if (playerPosition) return playerPosition();
    const UserControlPerson* p = UserControlPerson::instance();
    return p ? p->position() : glm::vec3(0);
}

void TargetUI::SetTargetPosition(glm::vec3 position, TargetAnimationType type) {
    m_targetPosition = position;
    m_shown = true;
    if (engine::RectTransform* m = marker.get()) m->gameObject().setActive(true);
    _animationType = type;
}

void TargetUI::Disable() {
    m_shown = false;
    if (engine::RectTransform* m = marker.get()) m->gameObject().setActive(false);
    showWorldSprite(false);
    // The handle means something only while the flag is set, so the flag guards the stop and is
    // cleared with it.
    if (m_framesRunning) stopRoutine(m_frames);
    m_framesRunning = false;
}

void TargetUI::showWorldSprite(bool on) {
    if (engine::UiImage* a = AxeTarget.get()) a->gameObject().setActive(on);
}

const std::vector<engine::SpriteRef>& TargetUI::frames() const {
    switch (_animationType) {
    case TargetAnimationType::Leaf:
        return LeafAnimationSprites;
    case TargetAnimationType::Spear:
        return SpearAnimationSprites;
    default:
        return AxeAnimationSprites;
    }
}

engine::Routine TargetUI::frameRoutine() {
    for (;;) {
        // The list is chosen once per pass, so a new animation type shows from the next pass on.
        for (const engine::SpriteRef& frame : frames()) {
            if (engine::UiImage* a = AxeTarget.get(); a && frame) a->setSprite(frame);
            co_await engine::waitRealSeconds(0.03f);
        }
        // This wait also lets the routine yield when the frame list is empty; without it the outer
        // loop would spin forever.
        co_await engine::waitRealSeconds(0.1f);
    }
}

void TargetUI::FixedUpdate() {
    if (!m_shown) return;
    engine::RectTransform* canvas = mainCanvas.get();
    engine::RectTransform* m = marker.get();
    engine::Camera* camera = engine::Camera::main();
    // Without a canvas, marker or camera the whole update is skipped, the arrival check included,
    // so the target stays on.
    if (!canvas || !m || !camera) return;
    const glm::vec2 size = canvas->rect().size;
    const float width = size.x, height = size.y;
    const engine::Transform& cam = camera->gameObject().transform();
    const glm::vec3 viewport = camera->worldToViewportPoint(m_targetPosition);
    // Viewport coordinates run from 0 to 1 across the view, so scaling by the canvas size gives
    // canvas units: 0.5 on an 800 wide canvas is 400.
    const glm::vec2 s{viewport.x * width, viewport.y * height};
    const float d = glm::length(player() - m_targetPosition);

    float upDown = 1;
    // A negative dot product puts the target behind the camera's plane. This case is handled
    // before inside, because a point behind can still project to coordinates within the screen.
    const bool behind = glm::dot(cam.forward(), m_targetPosition - cam.position()) < 0;
    const bool inside = s.x >= 0 && s.y >= 0 && s.x <= width && s.y <= height;
    if (behind) {
        if (engine::UiImage* icon = markerIcon.get(); icon && upDownSprite) icon->setSprite(upDownSprite);
        const float h = m->sizeDelta().x * 0.5f * down_scale;
        // Behind the camera the projected point is mirrored; pinned to the edge nearer the target.
        float y = 0;
        if (cam.position().y <= m_targetPosition.y) {
            y = height;
            upDown = -1;
        }
        // h is half the marker's scaled width and keeps it clear of the border. The inner max
        // keeps the upper bound from dropping below h on a tiny canvas, which std::clamp does not
        // allow.
        const float x = std::clamp(-s.x, h, std::max(h, width - h));
        y = std::clamp(y, h, std::max(h, height - h));
        // The marker shrinks with the camera's distance: with the default sizes, 40 units give 50
        // - 10 = 40, and from 100 units on it stays at 25.
        const float sz = std::clamp(maxSize - 0.25f * glm::length(cam.position() - m_targetPosition), minSize, maxSize);
        m->setSizeDelta({sz, sz});
        const glm::vec2 mirrored{-s.x, -s.y};
        const bool mirroredInside = mirrored.x >= 0 && mirrored.y >= 0 && mirrored.x <= width && mirrored.y <= height;
        // The marker turns from its pinned place towards the mirrored point, and stays unturned
        // when that point lies on the canvas.
        const float angle =
            mirroredInside ? 0.0f : glm::degrees(std::atan2(-s.y - y, -s.x - x)) * upDown;
        m->gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
        m->setAnchoredPosition({x, y});
        showWorldSprite(false);
        m->gameObject().setActive(true);
    } else if (inside) {
        m->gameObject().setActive(false);
        showWorldSprite(true);
        if (engine::UiImage* a = AxeTarget.get()) {
            // The picture stands just before the target on the player's side, a little raised.
            const float f = std::clamp(d / 10, 5.0f, 20.0f);
            glm::vec3 u = player() - m_targetPosition;
            // A player standing on the target gives a zero vector, which normalize would divide by
            // zero.
            u = glm::length(u) > 1e-4f ? glm::normalize(u) : glm::vec3(0);
            const glm::vec3 at = m_targetPosition + u * 2.0f * f + glm::vec3(0, 1, 0) * 0.5f * f;
            const glm::vec3 v = camera->worldToViewportPoint(at);
            if (auto* r = a->gameObject().getComponent<engine::RectTransform>()) {
                r->setAnchoredPosition({v.x * width, v.y * height});
                const float scale = _animationType == TargetAnimationType::Spear ? f / 2 : f;
                r->gameObject().transform().setLocalScale(glm::vec3(scale / 10, scale / 10, 1));
            }
        }
        // This branch runs on every fixed update in view, so the routine is started only on the
        // first.
        if (!m_framesRunning) {
            m_frames = startRoutine(frameRoutine());
            m_framesRunning = true;
        }
    } else {
        if (m_framesRunning) stopRoutine(m_frames);
        m_framesRunning = false;
        showWorldSprite(false);
        m->gameObject().setActive(true);
        if (engine::UiImage* icon = markerIcon.get(); icon && arrowSprite) icon->setSprite(arrowSprite);
        // Off to a side in front: at the edge where the target lies, pointing at it.
        const float h = m->sizeDelta().x * 0.5f * down_scale;
        const glm::vec2 c{width / 2, height / 2};
        glm::vec2 dir = s - c;
        // k is the share of dir that reaches the inset edge, taken from whichever axis gets there
        // first. On an 800 by 600 canvas with h = 25 and s = (1000, 300), dir is (600, 0), k is
        // 375 / 600 = 0.625 and the marker lands at (775, 300). The 1e9 takes an axis with almost
        // no offset out of the choice and avoids dividing by zero.
        const float k = std::min(std::abs(dir.x) > 1e-3f ? (c.x - h) / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-3f ? (c.y - h) / std::abs(dir.y) : 1e9f);
        m->setAnchoredPosition(c + dir * std::min(k, 1.0f));
        m->gameObject().transform().setLocalRotation(
            glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1)));
    }
    if (engine::Text* t = textDist.get()) {
        char buf[32];
        // The label shows a tenth of the world distance: 250 units read "25.00".
        std::snprintf(buf, sizeof buf, "%.2f", d / 10);
        t->setText(buf);
        // The label stays upright whichever way the marker turns.
        t->gameObject().transform().setRotation(glm::quat(1, 0, 0, 0));
    }
    if (engine::RectTransform* holder = textParent.get())
        holder->gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    // The arrival check comes last because the branches above switch the marker or picture on
    // again; Disable must have the final say.
    if (d < MIN_DIST) {
        if (_animationType == TargetAnimationType::Spear) WorldEvents::TargetFind();
        Disable();
    }
}

} // namespace Verdane::Interface::Game::Tutorial

/*
 * Animates one water material in fixed steps. Start swaps the assigned material for a private copy
 * and hands it to the renderers; after that FixedUpdate passes its step length to Step, which
 * writes offsets, channel masks and textures into that copy. LoadTexture supplies the frame lists
 * that Step flips through. Shader keywords are global to the renderer, so Start sets them and
 * OnDestroy switches the edge-blend pair over again. The child script stands apart and records
 * whether its own tile was drawn.
 */
#include "environment/WaterPlusScript.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <string>

namespace {

// Walks the whole subtree and replaces the shared material on each mesh renderer, whatever it held
// before. Objects without a renderer are passed through, so their children still get it.
void shareMaterial(engine::Transform& t, const std::shared_ptr<engine::Material>& m) {
    if (auto* r = t.gameObject().getComponent<engine::MeshRenderer>()) r->setSharedMaterial(m);
    for (engine::Transform* child : t.children())
        shareMaterial(*child, m);
}

void setKeyword(engine::Renderer* r, std::string_view k, bool on) {
    if (!r) return;
    if (on)
        r->enableGlobalKeyword(k);
    else
        r->disableGlobalKeyword(k);
}

} // namespace

bool WaterPlusScript::LoadTexture(const std::function<TexturePtr(std::string_view)>& find) {
    normalmapAnimation.clear();
    dudvfoamAnimation.clear();
    for (int i = 0; i < 60; ++i) {
        char hm[16], foam[16];
        std::snprintf(hm, sizeof hm, "water_hm%02d", i);
        std::snprintf(foam, sizeof foam, "dudv_foam%02d", i);
        TexturePtr a = find(hm);
        // The foam frame is looked up only once the height frame exists, so the log names the
        // first one not found. Both are pushed together below, which keeps the lists equal in
        // length even when loading stops early.
        TexturePtr b = a ? find(foam) : nullptr;
        if (!a || !b) {
            engine::Log::error("water: no texture {}", a ? foam : hm);
            animatedNormalmaps = false;
            return false;
        }
        normalmapAnimation.push_back(std::move(a));
        dudvfoamAnimation.push_back(std::move(b));
    }
    return true;
}

void WaterPlusScript::Start() {
    if (waterMaterial) {
        // Step writes to the material many times a second, so it works on a copy and leaves the
        // assigned material unchanged. The pointer must be replaced before sharing, or the
        // renderers would show a material that Step does not touch.
        waterMaterial = std::make_shared<engine::Material>(*waterMaterial);
        shareMaterial(transform(), waterMaterial);
    }
    causticsAnimationFrame = 0;
    normalmapAnimationFrame = 0;
    anisoDirAnimationOffset = glm::vec2(0);
    engine::Renderer* r = engine().system<engine::Renderer>();
    setKeyword(r, "WATER_EDGEBLEND_OFF", false);
    setKeyword(r, "WATER_EDGEBLEND_ON", true);
    setKeyword(r, "FLOWMAP_ANIMATION_ON", false);
    setKeyword(r, "FLOWMAP_ANIMATION_OFF", true);
    // The brightest directional light, the first found winning ties.
    const engine::Light* brightest = nullptr;
    for (const engine::Light* l : engine::Light::allLights())
        if (!brightest || l->intensity > brightest->intensity) brightest = l;
    if (brightest) {
        const glm::vec3 L = brightest->transform().forward();
        const glm::vec3 U = transform().up();
        // Removes the part of the light direction along the water's up axis, leaving its heading
        // in the surface. L = (0, -0.6, 0.8) with U = (0, 1, 0) gives (0, 0, 0.8), normalized to
        // (0, 0, 1). A light straight along U leaves nothing to normalize, hence the zero vector
        // and a highlight that stays put.
        const glm::vec3 p = L - U * glm::dot(U, L);
        projectedLightDir = glm::dot(p, p) > 1e-12f ? glm::normalize(p) : glm::vec3(0);
    }
}

void WaterPlusScript::OnDestroy() {
    engine::Renderer* r = engine().system<engine::Renderer>();
    setKeyword(r, "WATER_EDGEBLEND_ON", false);
    setKeyword(r, "WATER_EDGEBLEND_OFF", true);
}

void WaterPlusScript::FixedUpdate() {
    Step(float(engine().time().fixedDeltaTime()));
}

void WaterPlusScript::Step(float dt) {
    engine::Material* m = waterMaterial.get();
    if (!m) return;
    // The sea moves whatever the sound volume is set to.
    glm::vec2 d = velocity * dt;
    // Takes off one unit of length at a time until at most 1 is left: (2.5, 0) becomes (1.5, 0),
    // then (0.5, 0). The test also keeps normalize away from a zero vector.
    while (glm::dot(d, d) > 1)
        d -= glm::normalize(d);
    const glm::vec2 o = m->mainTextureOffset() + d;
    m->setMainTextureOffset(o);
    // The x and y of the stored vector are kept and only z and w take the new offset, so the
    // normal map scrolls together with the main texture.
    const glm::vec4 st = m->properties().getVector("_Normalmap_ST", {1, 1, 0, 0});
    m->setVector("_Normalmap_ST", {st.x, st.y, o.x, o.y});

    anisoDirAnimationOffset += glm::vec2(projectedLightDir.x, projectedLightDir.z) * dt * 0.01f;
    m->setVector("anisoDirAnimationOffset", {anisoDirAnimationOffset.x, anisoDirAnimationOffset.y, 0, 0});

    // The frame runs from 0 to 47: the low part picks one of 16 tiles, the high part the colour
    // channel. Frame 21 is tile 5, at offset (0.25, 0.25), in channel 1, the green mask.
    const int f = causticsAnimationFrame;
    const int tile = f % 16;
    m->setVector("causticsOffsetAndScale", {float(tile % 4) * 0.25f, float(tile / 4) * 0.25f, 0.25f, 0.25f});
    const int channel = f / 16;
    m->setVector("causticsAnimationColorChannel", channel == 1   ? glm::vec4(0, 1, 0, 0)
                                                  : channel == 2 ? glm::vec4(0, 0, 1, 0)
                                                                 : glm::vec4(1, 0, 0, 0));
    causticsAnimationTime += dt;
    // The timer restarts from zero, so a step advances at most one frame. With steps of 0.02 s the
    // frame changes on every second step.
    if (causticsAnimationTime >= 0.04f) {
        causticsAnimationFrame = (causticsAnimationFrame + 1) % 48;
        causticsAnimationTime = 0;
    }

    if (animatedNormalmaps) {
        normalmapAnimationTime += dt;
        if (normalmapAnimationTime >= 0.04f) {
            // The index moves on before the textures are set, so the first pair this shows is
            // frame 1, and frame 0 comes after 59. The size checks below leave the material's own
            // maps in place when the lists are empty.
            normalmapAnimationFrame = (normalmapAnimationFrame + 1) % 60;
            normalmapAnimationTime = 0;
            const auto i = std::size_t(normalmapAnimationFrame);
            if (i < normalmapAnimation.size()) m->setTexture("_NormalMap", normalmapAnimation[i]);
            if (i < dudvfoamAnimation.size()) m->setTexture("_DUDVFoamMap", dudvfoamAnimation[i]);
        }
    }
}

void WaterPlusChildScript::LateUpdate() {
    const auto* r = gameObject().getComponent<engine::MeshRenderer>();
    const engine::Renderer* renderer = engine().system<engine::Renderer>();
    // Visible means drawn in the frame the renderer is counting now. While that count is still 0,
    // or without a mesh renderer or a render system, the answer is no.
    isVisible =
        r && renderer && renderer->frameIndex() > 0 && r->lastVisibleFrame() == renderer->frameIndex();
}

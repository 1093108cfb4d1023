/*
 * Draws two depth maps along the light and publishes them for the shaders, as long as the stored
 * quality level is 2 or more. Start picks the target and the shaders, and the first LateUpdate
 * makes both cameras and turns the shadow keyword on. From then on each LateUpdate decides from
 * the view direction and the frame number which maps are due, and renderMap draws those. A map's
 * texture is made on its first draw. OnDestroy takes back the keyword and the published maps.
 */
#include "environment/ShadowsCreator.h"

#include "environment/AtmosphereCreator.h"
#include "environment/RTBaker.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kOn = "DYN_SHADOW_ON";
constexpr const char* kOff = "DYN_SHADOW_OFF";

engine::Ref<ShadowsCreator>& current() {
    static engine::Ref<ShadowsCreator> instance;
    return instance;
}

// Switches the two keywords as a pair, so that one is on and the other off. Without a renderer
// nothing is switched.
void switchKeywords(engine::Renderer* r, bool on) {
    if (!r) return;
    if (on) {
        r->enableGlobalKeyword(kOn);
        r->disableGlobalKeyword(kOff);
    } else {
        r->enableGlobalKeyword(kOff);
        r->disableGlobalKeyword(kOn);
    }
}

const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
void main() { gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0); }
)";

// 1 − depth in two bytes, so the black the map is cleared to reads as "nothing in the way".
const char* kDepthFragment = R"(
out vec4 o_Color;
void main() {
    float d = clamp(1.0 - gl_FragCoord.z, 0.0, 1.0) * 255.0;
    o_Color = vec4(floor(d) / 255.0, fract(d), 0.0, 1.0);
}
)";

} // namespace

std::shared_ptr<const engine::Shader> ShadowsCreator::DepthShader() {
    // The shader library serves as the cache: both maps, and any later component, share the one
    // shader found under this name.
    if (auto found = engine::ShaderLibrary::find("Hidden/ShadowDepth")) return found;
    engine::RenderState state;
    state.cull = engine::CullMode::None; // thin pieces (leaves, walls) cast from both sides
    auto made = std::make_shared<engine::Shader>("Hidden/ShadowDepth", kDepthVertex, kDepthFragment,
                                                 std::vector<std::string>{}, state);
    // The same tag name that renderMap passes along with the replacement shader.
    made->setTag("RenderType", "Opaque");
    engine::ShaderLibrary::add(made);
    return made;
}

ShadowsCreator* ShadowsCreator::Instance() {
    return current().get();
}

// Measures how far the view looks against the light. With n = 1 and unit vectors, looking straight
// into it gives a dot product of -1 and so 5; -0.5 gives 2.5, cut to 2; looking along the light
// gives 0. An n of -1 swaps the two directions. The clamp holds the result to 5 when the vectors
// are longer than unit length.
int ShadowsCreator::ViewTurn(glm::vec3 T, glm::vec3 L, int n) {
    const float a = std::max(-glm::dot(T, L) * float(n), 0.0f);
    return std::clamp(int(5 * a), 0, 5);
}

// At c = 0 the map is drawn every frame, at c = 5 every sixth.
bool ShadowsCreator::DynamicDue(std::int64_t frame, int c) {
    return frame % (c + 1) == 0;
}

// With renderXframe 1, no shadowLessHours and c = 0 the map is drawn every frame; shadowLessHours
// 1 and c = 2 stretch that to every 13th. A renderXframe of zero or less counts as 1, which keeps
// the divisor from becoming zero. The product is taken in 64 bits so that a large renderXframe
// cannot overflow it.
bool ShadowsCreator::SemiDynamicDue(std::int64_t frame, int c, int shadowLessHours, int renderXframe) {
    const int x = renderXframe <= 0 ? 1 : renderXframe;
    return frame % (std::int64_t(x) * (10 * shadowLessHours + 1 + c)) == 0;
}

void ShadowsCreator::Awake() {
    current() = this;
}

void ShadowsCreator::Start() {
    engine::Renderer* r = engine().system<engine::Renderer>();
    // Off until LateUpdate has made the cameras, so the shaders do not expect maps before then.
    switchKeywords(r, false);
    // Stored once: LateUpdate tests this copy, so a later change of the game's quality level has
    // no effect here until the field itself is written.
    qualityLevel = MyGameManager::qualityLevel();
    // A forced target wins over one set earlier, but OverrideCameraTarget can still replace it
    // after Start.
    if (forcedCameraTarget) cameraTarget = forcedCameraTarget;
    if (qualityLevel < 2) {
        destroyCameras();
        return;
    }
    if (!cameraTarget) engine::Log::error("No shadow target");
    atmosphereCreator = gameObject().getComponent<AtmosphereCreator>();
    if (!dynamicShadowShader) dynamicShadowShader = DepthShader();
    if (!semiDynamicShadowShader) semiDynamicShadowShader = DepthShader();
}

void ShadowsCreator::createCameras() {
    for (bool dynamic : {true, false}) {
        engine::Camera* c =
            RTBaker::CreateCamera(engine(), dynamic ? "dynamicShadowCameraGO" : "semiDynamicShadowCameraGO");
        c->gameObject().setActive(false); // it still renders when asked
        c->transform().setRotation(transform().rotation());
        (dynamic ? dynamicShadowCameraGO : semiDynamicShadowCameraGO) = &c->gameObject();
    }
}

// Works with one camera, both or none. The textures go too, because renderMap sets up a camera
// only when its texture is missing; a new camera beside an old texture would keep its default
// parameters.
void ShadowsCreator::destroyCameras() {
    for (auto* o : {dynamicShadowCameraGO.get(), semiDynamicShadowCameraGO.get()})
        if (o) engine().destroy(o);
    dynamicShadowCameraGO = nullptr;
    semiDynamicShadowCameraGO = nullptr;
    dynamicShadowTexture.reset();
    semiDynamicShadowTexture.reset();
}

// Draws one of the two maps: aims and places its camera, publishes the matrix and bias, then
// renders the depth. Does nothing without the camera or a renderer.
void ShadowsCreator::renderMap(bool dynamic) {
    engine::GameObject* o = (dynamic ? dynamicShadowCameraGO : semiDynamicShadowCameraGO).get();
    engine::Renderer* r = engine().system<engine::Renderer>();
    if (!o || !r) return;
    engine::Camera* camera = o->getComponent<engine::Camera>();
    if (!camera) return;
    auto& texture = dynamic ? dynamicShadowTexture : semiDynamicShadowTexture;
    const int resolution = dynamic ? dynamicShadowResolution : semiDynamicShadowResolution;
    const float size = dynamic ? dynamicShadowCameraSize : semiDynamicShadowCameraSize;
    // The layer mask and the texture's resolution are taken only here, so changing either field
    // later has no effect until the texture is dropped.
    if (!texture) {
        texture = RTBaker::CreateTexture(resolution);
        RTBaker::SetCameraParams(*camera, size, texture, dynamic ? dynamicShadowlayerMask : semiDynamicShadowlayerMask);
    }
    // Copied on each draw because the sun this component sits on may have turned since the last
    // one.
    camera->transform().setRotation(transform().rotation());
    engine::GameObject* target = cameraTarget.get();
    if (target) {
        RTBaker::UpdateDirectionalCameraTransform(*camera, target->transform(), transform(), size, nightTimeDirection,
                                                  resolution);
    } else if (!m_warnedNoTarget) {
        // Once: the maps are drawn from wherever the cameras are.
        engine::Log::error("No shadow target");
        m_warnedNoTarget = true;
    }
    // Published only when the map is drawn too. On the frames between, the shaders thus keep the
    // matrix that belongs to the older picture.
    RTBaker::CalculateDirectionalCameraMatrix(
        *r, *camera, dynamic ? "_DynamicShadowViewProjMat" : "_SemiDynamicShadowViewProjMat",
        target ? &target->transform() : nullptr, dynamic ? "_dynamicShadowBias" : "_semiDynamicShadowBias",
        dynamic ? dynamicShadowBias : semiDynamicShadowBias);
    const engine::Shader* shader = (dynamic ? dynamicShadowShader : semiDynamicShadowShader).get();
    RTBaker::RenderTexture(*r, *camera, dynamic ? "_DynamicShadowMap" : "_SemiDynamicShadowMap", shader,
                           "RenderType");
}

void ShadowsCreator::LateUpdate() {
    if (qualityLevel < 2) {
        if (dynamicShadowCameraGO || semiDynamicShadowCameraGO) destroyCameras();
        return;
    }
    // Made here and not in Start, so cameras also appear if the stored level is raised to 2 later.
    if (!dynamicShadowCameraGO && !semiDynamicShadowCameraGO) {
        createCameras();
        switchKeywords(engine().system<engine::Renderer>(), true);
    }
    // The cameras and the last maps stay as they are while dynamicShadows is off; they are just
    // not redrawn.
    if (!dynamicShadows) return;
    if (AtmosphereCreator* sky = atmosphereCreator.get()) nightTimeDirection = sky->nightTimeDirection;
    const engine::GameObject* target = cameraTarget.get();
    // Without a target the turn counts as 0, the most frequent refresh.
    const int c = target ? ViewTurn(target->transform().forward(), transform().forward(), nightTimeDirection) : 0;
    const std::int64_t frame = engine().time().frameCount();
    if (DynamicDue(frame, c)) renderMap(true);
    const int s = atmosphereCreator ? atmosphereCreator->shadowLessHours : 0;
    if (SemiDynamicDue(frame, c, s, semiDynamicRenderXframe)) renderMap(false);
}

void ShadowsCreator::OnDestroy() {
    destroyCameras();
    // The maps are gone: the shaders must not look for them.
    switchKeywords(engine().system<engine::Renderer>(), false);
    if (engine::Renderer* r = engine().system<engine::Renderer>()) {
        r->globals().remove("_DynamicShadowMap");
        r->globals().remove("_SemiDynamicShadowMap");
    }
    // A newer component may have taken the place since, and its entry must survive this one's end.
    if (current().get() == this) current() = nullptr;
}

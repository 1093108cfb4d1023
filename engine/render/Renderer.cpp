#include "engine/render/Renderer.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/window/Screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

/// The six planes of a view-projection matrix, normalised, pointing inwards (Gribb and Hartmann).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 rows[4] = {
        glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
        glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]), glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
    std::array<glm::vec4, 6> planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                       rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& p : planes) {
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
    return planes;
}

bool sphereInFrustum(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

constexpr int kTransparentQueue = 2500;
// How many renderers ahead culling asks for what it will read.
constexpr std::size_t kAhead = 6;

/// The bits of a float as an unsigned number that sorts as the float does (both zeros alike).
std::uint32_t sortableBits(float f) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f + 0.0f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

} // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend)) {}
Renderer::~Renderer() = default;

void Renderer::disableGlobalKeyword(std::string_view k) {
    if (auto it = m_keywords.find(k); it != m_keywords.end()) m_keywords.erase(it);
}

void Renderer::requestScreenshot(std::function<void(const Image&)> done) {
    m_screenshots.push_back(std::move(done));
}

const Shader* Renderer::resolveShader(const Shader* shader) const {
    // Bounded, so a fallback cycle in content cannot hang the frame.
    for (int hops = 0; shader && hops < 8; ++hops) {
        if (shader->lod() <= m_quality.maximumShaderLod()) return shader;
        if (shader->fallback().empty()) return nullptr;
        shader = ShaderLibrary::find(shader->fallback()).get();
    }
    return nullptr;
}

FrameLighting Renderer::lighting() const {
    FrameLighting l;
    const Light* sun = m_settings.sun.get();
    if (!sun && !Light::allLights().empty()) sun = Light::allLights().front();
    if (sun && sun->isActiveAndEnabled()) {
        l.lightDirection = -sun->direction();
        l.lightColor = sun->color * sun->intensity;
    }
    l.ambient = m_settings.ambientLight;
    l.fog = m_settings.fog;
    l.fogColor = m_settings.fogColor;
    l.fogRange = {m_settings.fogStartDistance, m_settings.fogEndDistance};
    return l;
}

void Renderer::renderCamera(const Camera& camera) {
    renderCamera(camera, nullptr, {});
}

void Renderer::renderCamera(const Camera& camera, const Shader& replacement, std::string_view tag) {
    renderCamera(camera, &replacement, tag);
}

void Renderer::renderCamera(const Camera& camera, const Shader* replacement, std::string_view tag) {
    CameraPass pass;
    pass.camera = &camera;
    pass.target = camera.targetTexture.get();
    glm::vec2 full = pass.target ? glm::vec2(pass.target->size()) : glm::vec2(Screen::size());
    glm::ivec2 size = camera.pixelSize();
    pass.viewport = {int(full.x * camera.viewport.x), int(full.y * camera.viewport.y), size.x, size.y};
    pass.clear = camera.clearFlags;
    if (pass.clear == CameraClearFlags::Skybox && !m_settings.skybox)
        pass.clear = CameraClearFlags::SolidColor;
    pass.clearColor = camera.backgroundColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform().position();
    pass.lighting = lighting();
    pass.globals = {&m_globals, &m_keywords};
    m_backend->beginPass(pass);
    ++m_stats.cameras;

    if (pass.clear == CameraClearFlags::Skybox && !replacement)
        if (const Shader* sky = resolveShader(m_settings.skybox->shader().get()))
            m_backend->drawSky(*m_settings.skybox, *sky);

    m_queue.clear();
    m_calls.clear();
    const std::array<glm::vec4, 6> planes = frustumPlanes(pass.projection * pass.view);
    // What the camera lets through per layer, worked out once rather than for every renderer.
    std::array<float, Camera::kLayerCount> cullDistance;
    for (int l = 0; l < Camera::kLayerCount; ++l)
        cullDistance[std::size_t(l)] = camera.cullDistance(l);
    const std::uint32_t mask = camera.cullingMask;
    const bool spherical = camera.layerCullSpherical;
    // The view-space depth of a point is this row dotted with it.
    const glm::vec4 depthRow(pass.view[0][2], pass.view[1][2], pass.view[2][2], pass.view[3][2]);
    const std::vector<RendererEntry>& entries = MeshRenderer::entries();
    for (std::size_t k = 0, count = entries.size(); k < count; ++k) {
        // Most renderers are culled after reading their entry, their world matrix and their
        // mesh's bounds: those of a few renderers ahead are asked for now to hide the waiting.
        // The transform keeps its world matrix and its stale marks last: its last 96 bytes.
        if (k + kAhead < count) {
            const RendererEntry& ahead = entries[k + kAhead];
            const char* t = reinterpret_cast<const char*>(ahead.transform) + sizeof(Transform);
            __builtin_prefetch(t - 96);
            __builtin_prefetch(t - 1);
            if (ahead.mesh) __builtin_prefetch(&ahead.mesh->bounds());
        }
        const RendererEntry& e = entries[k];
        const int layer = e.layer;
        if (unsigned(layer) >= unsigned(Camera::kLayerCount) || !(mask & (1u << layer))) {
            ++m_stats.culled;
            continue;
        }
        Mesh* mesh = e.mesh;
        if (!mesh || mesh->subMeshes().empty() || !e.hasMaterials) continue;
        const glm::mat4& model = e.transform->localToWorldMatrix();
        const Bounds b = mesh->bounds().transformed(model);
        const float distance = spherical ? glm::distance(b.center, pass.position)
                                         : -(glm::dot(depthRow, glm::vec4(b.center, 1)));
        if (distance > cullDistance[std::size_t(layer)] ||
            !sphereInFrustum(planes, b.center, glm::length(b.extents))) {
            ++m_stats.culled;
            continue;
        }
        MeshRenderer* r = e.renderer;
        r->markVisible(m_frameIndex);
        const float depth = -glm::dot(depthRow, model[3]);
        const auto& materials = r->sharedMaterials();
        const std::uint32_t subMeshes = std::uint32_t(mesh->subMeshes().size());
        for (std::uint32_t i = 0; i < subMeshes; ++i) {
            const Material* m = materials[std::min<std::size_t>(i, materials.size() - 1)].get();
            const Shader* shader = m ? resolveShader(m->shader().get()) : nullptr;
            if (!shader) continue;
            if (replacement) {
                if (!tag.empty() && shader->tag(tag) != replacement->tag(tag)) continue;
                shader = replacement;
            }
            const int queue = m->renderQueue();
            const std::uint32_t index = std::uint32_t(m_calls.size());
            m_calls.push_back({mesh, i, m, shader, &r->propertyBlock(), model, &r->gameObject()});
            // Opaque: by queue, then grouped by material to save state changes. Transparent: by
            // queue, then back to front so blending composes. Ties keep submission order.
            std::uint64_t major = std::uint64_t(std::uint32_t(queue) ^ 0x80000000u) << 32;
            std::uint64_t minor = 0;
            if (queue >= kTransparentQueue)
                major |= ~sortableBits(depth);
            else
                minor = std::uint64_t(reinterpret_cast<std::uintptr_t>(m));
            m_queue.push_back({major, minor, index});
        }
    }
    // std::sort, unlike stable_sort, needs no scratch memory each frame; the index breaks ties.
    std::sort(m_queue.begin(), m_queue.end(), [](const Queued& a, const Queued& b) {
        if (a.major != b.major) return a.major < b.major;
        if (a.minor != b.minor) return a.minor < b.minor;
        return a.call < b.call;
    });
    for (std::size_t i = 0, n = m_queue.size(); i < n; ++i) {
        // The recorder copies each drawn object's name, which culling left unread.
        if (i + 4 < n)
            if (const GameObject* ahead = m_calls[m_queue[i + 4].call].object) __builtin_prefetch(&ahead->name());
        m_backend->draw(m_calls[m_queue[i].call]);
        ++m_stats.drawCalls;
    }
    // Particles blend over everything drawn before them.
    static_assert(sizeof(ParticleSystem::Instance) == 2 * sizeof(glm::vec4));
    static const std::vector<ParticleSystem*> kNoParticles;
    for (ParticleSystem* p : replacement ? kNoParticles : ParticleSystem::allSystems()) {
        int layer = p->gameObject().layer();
        if (p->particleCount() == 0 || !p->material || layer < 0 || layer >= Camera::kLayerCount ||
            !(camera.cullingMask & (1u << layer)))
            continue;
        const Shader* shader = resolveShader(p->material->shader().get());
        if (!shader) continue;
        ParticleBatch batch;
        batch.instances = reinterpret_cast<const glm::vec4*>(p->instances());
        batch.count = p->particleCount();
        batch.material = p->material.get();
        batch.shader = shader;
        batch.model =
            p->simulationSpace == ParticleSpace::Local ? p->transform().localToWorldMatrix() : glm::mat4(1);
        batch.alignment = p->alignment;
        batch.aspect = p->aspect;
        batch.object = &p->gameObject();
        m_backend->drawParticles(batch);
        ++m_stats.drawCalls;
    }
    m_backend->endPass();
}

void Renderer::renderFrame() {
    m_stats = {};
    ++m_frameIndex;
    m_backend->beginFrame(Screen::size());
    // By depth, equal depths in the order they were enabled (insertion sort: a handful of cameras).
    m_cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    for (std::size_t i = 1; i < m_cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);
    for (const Camera* c : m_cameras)
        renderCamera(*c);
    if (m_cameras.empty()) {
        // With no camera nothing would clear the screen, and the last frame drawn (a loader's
        // spinner, say) would stay on it under the interface.
        CameraPass blank;
        glm::vec2 full = Screen::size();
        blank.viewport = {0, 0, int(full.x), int(full.y)};
        blank.clear = CameraClearFlags::SolidColor;
        blank.clearColor = glm::vec4(0, 0, 0, 1);
        blank.globals = {&m_globals, &m_keywords};
        m_backend->beginPass(blank);
    }
    if (m_ui) m_backend->drawUi(*m_ui);
    if (!m_screenshots.empty()) {
        // Swapped out first: a callback may ask for the next frame's shot.
        m_screenshotsDue.swap(m_screenshots);
        Image shot = m_backend->readPixels(nullptr);
        for (auto& done : m_screenshotsDue)
            done(shot);
        m_screenshotsDue.clear();
    }
    m_backend->endFrame();
}

void Renderer::render(Engine&) {
    renderFrame();
}

} // namespace engine

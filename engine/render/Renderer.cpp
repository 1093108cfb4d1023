#include "engine/render/Renderer.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/window/Screen.h"

#include <algorithm>
#include <array>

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

bool Renderer::visible(const Camera& camera, const CameraPass& pass, const std::array<glm::vec4, 6>& planes,
                       int layer, const Bounds& b) const {
    float radius = glm::length(b.extents);
    float distance = camera.layerCullSpherical ? glm::distance(b.center, pass.position)
                                               : -(pass.view * glm::vec4(b.center, 1)).z;
    if (distance > camera.cullDistance(layer)) return false;
    return sphereInFrustum(planes, b.center, radius);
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
    const std::array<glm::vec4, 6> planes = frustumPlanes(pass.projection * pass.view);
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::allRenderers();
    for (std::size_t k = 0, count = renderers.size(); k < count; ++k) {
        // The renderers, their objects and filters lie all over memory and most are culled after a
        // few reads: asking for them a few renderers ahead hides most of the waiting.
        if (k + 8 < count) __builtin_prefetch(renderers[k + 8]);
        if (k + 4 < count) renderers[k + 4]->prefetch();
        MeshRenderer* r = renderers[k];
        int layer = r->gameObject().layer();
        if (layer < 0 || layer >= Camera::kLayerCount || !(camera.cullingMask & (1u << layer))) {
            ++m_stats.culled;
            continue;
        }
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->subMeshes().empty() || r->sharedMaterials().empty()) continue;
        glm::mat4 model = r->transform().localToWorldMatrix();
        if (!visible(camera, pass, planes, layer, mesh->bounds().transformed(model))) {
            ++m_stats.culled;
            continue;
        }
        r->markVisible(m_frameIndex);
        float depth = -(pass.view * model[3]).z;
        const auto& materials = r->sharedMaterials();
        for (std::uint32_t i = 0; i < mesh->subMeshes().size(); ++i) {
            const Material* m = materials[std::min<std::size_t>(i, materials.size() - 1)].get();
            const Shader* shader = m ? resolveShader(m->shader().get()) : nullptr;
            if (!shader) continue;
            if (replacement) {
                if (!tag.empty() && shader->tag(tag) != replacement->tag(tag)) continue;
                shader = replacement;
            }
            DrawCall call{mesh, i, m, shader, &r->propertyBlock(), model, &r->gameObject()};
            m_queue.push_back({call, m->renderQueue(), depth, std::uint32_t(m_queue.size())});
        }
    }
    // Opaque: by queue, then grouped by material to save state changes. Transparent: by queue,
    // then back to front so blending composes. Ties keep submission order (std::sort, unlike
    // stable_sort, needs no scratch memory each frame).
    std::sort(m_queue.begin(), m_queue.end(), [](const Queued& a, const Queued& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kTransparentQueue) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else if (a.call.material != b.call.material) {
            return std::less<const Material*>()(a.call.material, b.call.material);
        }
        return a.order < b.order;
    });
    for (const Queued& q : m_queue) {
        m_backend->draw(q.call);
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

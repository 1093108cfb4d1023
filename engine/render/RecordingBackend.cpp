#include "engine/render/RecordingBackend.h"

#include "engine/objects/GameObject.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

void RecordingBackend::beginFrame(glm::ivec2 screenSize) {
    m_current.screenSize = screenSize;
    m_current.uiCommands = 0;
    m_current.uiIndices = 0;
    m_current.uiTextureUploads = 0;
    // Passes drawn since the last frame ended (cameras rendered on demand during the update,
    // such as shadow maps) belong to this frame: the count is reset at the end of a frame.
}

void RecordingBackend::beginPass(const CameraPass& pass) {
    if (m_passCount == m_current.passes.size()) m_current.passes.emplace_back();
    Pass& p = m_current.passes[m_passCount++];
    p.camera = pass.camera ? pass.camera->gameObject().name() : std::string();
    p.toTexture = pass.target != nullptr;
    p.viewport = pass.viewport;
    p.clear = pass.clear;
    p.clearColor = pass.clearColor;
    p.lighting = pass.lighting;
    p.skyShader.clear();
    m_drawCount = 0;
    m_particleCount = 0;
    m_globals = pass.globals;
}

void RecordingBackend::drawSky(const Material&, const Shader& shader) {
    if (m_passCount) m_current.passes[m_passCount - 1].skyShader = shader.name();
}

void RecordingBackend::draw(const DrawCall& call) {
    if (!m_passCount) return;
    Pass& pass = m_current.passes[m_passCount - 1];
    if (m_drawCount == pass.draws.size()) pass.draws.emplace_back();
    Draw& d = pass.draws[m_drawCount++];
    d.object = call.object ? call.object->name() : std::string();
    d.mesh = call.mesh ? call.mesh->name() : std::string();
    d.material = call.material ? call.material->name() : std::string();
    d.shader = call.shader ? call.shader->name() : std::string();
    d.subMesh = call.subMesh;
    d.model = call.model;
    d.keywords.clear();
    // Empty keyword sets, the common case, are not searched for each of the shader's keywords.
    const bool materialKeywords = call.material && !call.material->keywords().empty();
    const bool globalKeywords = m_globals.keywords && !m_globals.keywords->empty();
    if (call.shader)
        for (const std::string& k : call.shader->keywords()) {
            bool on = (materialKeywords && call.material->isKeywordEnabled(k)) ||
                      (globalKeywords && m_globals.keywords->count(k)) ||
                      (pass.lighting.fog && k == "FOG_LINEAR");
            if (on) d.keywords.push_back(k);
        }
}

void RecordingBackend::drawParticles(const ParticleBatch& batch) {
    if (!m_passCount) return;
    Pass& pass = m_current.passes[m_passCount - 1];
    if (m_particleCount == pass.particles.size()) pass.particles.emplace_back();
    Particles& p = pass.particles[m_particleCount++];
    p.object = batch.object ? batch.object->name() : std::string();
    p.material = batch.material ? batch.material->name() : std::string();
    p.count = batch.count;
    p.alignment = batch.alignment;
}

void RecordingBackend::endPass() {
    if (!m_passCount) return;
    m_current.passes[m_passCount - 1].draws.resize(m_drawCount);
    m_current.passes[m_passCount - 1].particles.resize(m_particleCount);
}

void RecordingBackend::drawUi(const UiDrawList& list) {
    m_current.uiCommands += int(list.commands.size());
    m_current.uiIndices += list.indices.size();
    std::erase_if(m_uiTextures, [](const auto& e) { return e.first.expired(); });
    for (const UiDrawCommand& c : list.commands) {
        const Image* img = c.texture.image.get();
        if (!img) continue;
        auto it = std::find_if(m_uiTextures.begin(), m_uiTextures.end(),
                               [&](const auto& e) { return e.first.lock().get() == img; });
        if (it == m_uiTextures.end()) {
            m_uiTextures.emplace_back(c.texture.image, c.texture.version);
            ++m_current.uiTextureUploads;
        } else if (it->second != c.texture.version) {
            it->second = c.texture.version;
            ++m_current.uiTextureUploads;
        }
    }
}

Image RecordingBackend::readPixels(const RenderTexture* target) {
    glm::ivec2 size = target ? target->size() : m_current.screenSize;
    size = glm::max(size, glm::ivec2(0));
    Image img{size.x, size.y, {}};
    img.rgba.assign(std::size_t(size.x) * std::size_t(size.y) * 4, 0);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

void RecordingBackend::endFrame() {
    m_current.passes.resize(m_passCount);
    std::swap(m_last, m_current);
    m_passCount = 0;
    m_drawCount = 0;
    ++m_frames;
}

} // namespace engine

#include "engine/render/RecordingBackend.h"

#include "engine/objects/GameObject.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

namespace {
/// Copies a name into a record's string in place (a conditional of two strings would build a
/// temporary, and allocate for every long name).
template <class Named> void copyName(std::string& to, const Named* from) {
    if (from)
        to = from->name();
    else
        to.clear();
}
} // namespace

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
    copyName(p.camera, pass.camera ? &pass.camera->gameObject() : nullptr);
    p.toTexture = pass.target != nullptr;
    p.viewport = pass.viewport;
    p.clear = pass.clear;
    p.clearColor = pass.clearColor;
    p.lighting = pass.lighting;
    p.skyShader.clear();
    m_drawCount = 0;
    m_particleCount = 0;
    m_globals = pass.globals;
    m_passKeywords.clear();
}

void RecordingBackend::drawSky(const Material&, const Shader& shader) {
    if (m_passCount) m_current.passes[m_passCount - 1].skyShader = shader.name();
}

void RecordingBackend::draw(const DrawCall& call) {
    if (!m_passCount) return;
    Pass& pass = m_current.passes[m_passCount - 1];
    if (m_drawCount == pass.draws.size()) pass.draws.emplace_back();
    Draw& d = pass.draws[m_drawCount++];
    copyName(d.object, call.object);
    copyName(d.mesh, call.mesh);
    copyName(d.material, call.material);
    copyName(d.shader, call.shader);
    d.subMesh = call.subMesh;
    d.model = call.model;
    // Global keywords and fog stay as they are through a pass, so which of a shader's keywords
    // they turn on is worked out once per shader and pass; only the material's are read per draw.
    std::uint64_t fromPass = 0;
    if (call.shader) {
        auto it = std::find_if(m_passKeywords.begin(), m_passKeywords.end(),
                               [&](const auto& e) { return e.first == call.shader; });
        if (it == m_passKeywords.end()) {
            m_passKeywords.emplace_back(call.shader, passKeywords(*call.shader, pass.lighting.fog));
            it = m_passKeywords.end() - 1;
        }
        fromPass = it->second;
    }
    const bool materialKeywords = call.material && !call.material->keywords().empty();
    std::size_t on = 0;
    if (call.shader) {
        const std::vector<std::string>& keywords = call.shader->keywords();
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            const std::string& k = keywords[i];
            const bool passOn = i < 64 ? (fromPass >> i) & 1u : passKeyword(k, pass.lighting.fog);
            if (!passOn && !(materialKeywords && call.material->isKeywordEnabled(k))) continue;
            // Written over the slot's earlier strings, so a steady scene reuses their memory.
            if (on < d.keywords.size())
                d.keywords[on] = k;
            else
                d.keywords.push_back(k);
            ++on;
        }
    }
    d.keywords.resize(on);
}

bool RecordingBackend::passKeyword(const std::string& k, bool fog) const {
    return (m_globals.keywords && m_globals.keywords->count(k)) || (fog && k == "FOG_LINEAR");
}

std::uint64_t RecordingBackend::passKeywords(const Shader& shader, bool fog) const {
    std::uint64_t mask = 0;
    const std::vector<std::string>& keywords = shader.keywords();
    for (std::size_t i = 0; i < keywords.size() && i < 64; ++i)
        if (passKeyword(keywords[i], fog)) mask |= std::uint64_t(1) << i;
    return mask;
}

void RecordingBackend::drawParticles(const ParticleBatch& batch) {
    if (!m_passCount) return;
    Pass& pass = m_current.passes[m_passCount - 1];
    if (m_particleCount == pass.particles.size()) pass.particles.emplace_back();
    Particles& p = pass.particles[m_particleCount++];
    copyName(p.object, batch.object);
    copyName(p.material, batch.material);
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
    std::erase_if(m_uiTextures, [](const UiTexture& e) { return e.image.expired(); });
    // Every picture left is alive, so one at a command's address is that command's picture: the
    // addresses are compared without locking each handle.
    for (const UiDrawCommand& c : list.commands) {
        const Image* img = c.texture.image.get();
        if (!img) continue;
        auto it = std::find_if(m_uiTextures.begin(), m_uiTextures.end(),
                               [&](const UiTexture& e) { return e.address == img; });
        if (it == m_uiTextures.end()) {
            m_uiTextures.push_back({c.texture.image, img, c.texture.version});
            ++m_current.uiTextureUploads;
        } else if (it->version != c.texture.version) {
            it->version = c.texture.version;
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

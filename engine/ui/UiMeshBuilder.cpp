/*
 * Collects vertices, indices and draw commands into one list for the interface's meshes.
 * useTexture opens or reuses the last command under the current clip, and the shape methods then
 * add transformed vertices and raise that command's index count. So a texture must be chosen
 * before any shape is added, and chosen again after the clip changes.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

glm::u8vec4 UiMeshBuilder::toBytes(glm::vec4 c) {
    // Adding 0.5 makes the cast round to nearest instead of down: 0.5 becomes 127.5, then 128.
    // Clamping first keeps the result within a byte.
    c = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

void UiMeshBuilder::useTexture(const UiTexture& texture) {
    if (!m_list.commands.empty()) {
        UiDrawCommand& last = m_list.commands.back();
        if (last.texture.image == texture.image && last.texture.version == texture.version &&
            last.texture.target == texture.target && last.clip == m_clip)
            return;
        // A command that never received geometry is retargeted, so switching texture or clip twice
        // in a row leaves no empty command behind.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clip = m_clip;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.firstIndex = std::uint32_t(m_list.indices.size());
    cmd.clip = m_clip;
    m_list.commands.push_back(std::move(cmd));
}

std::uint32_t UiMeshBuilder::vertex(glm::vec2 pos, glm::vec2 uv, glm::u8vec4 colour) {
    const glm::vec4 p = m_toScreen * glm::vec4(pos, 0, 1);
    m_list.vertices.push_back({{p.x, p.y}, uv, colour});
    return std::uint32_t(m_list.vertices.size() - 1);
}

void UiMeshBuilder::quad(const glm::vec2 pos[4], const glm::vec2 uv[4], glm::u8vec4 colour) {
    const std::uint32_t a = vertex(pos[0], uv[0], colour), b = vertex(pos[1], uv[1], colour),
                        c = vertex(pos[2], uv[2], colour), d = vertex(pos[3], uv[3], colour);
    // Two triangles share the diagonal from a to c, so four vertices serve six indices.
    for (std::uint32_t i : {a, b, c, a, c, d})
        m_list.indices.push_back(i);
    m_list.commands.back().indexCount += 6;
}

void UiMeshBuilder::quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::u8vec4 colour) {
    const glm::vec2 pos[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    // uv.y is the top row's v: the bottom corners take uv.w.
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    quad(pos, uvs, colour);
}

void UiMeshBuilder::triangle(const glm::vec2 pos[3], const glm::vec2 uv[3], glm::u8vec4 colour) {
    for (int i = 0; i < 3; ++i)
        m_list.indices.push_back(vertex(pos[i], uv[i], colour));
    m_list.commands.back().indexCount += 3;
}

void UiMeshBuilder::append(const UiDrawList& built, const UiTexture& live) {
    if (built.commands.empty()) return;
    const auto base = std::uint32_t(m_list.vertices.size());
    m_list.vertices.insert(m_list.vertices.end(), built.vertices.begin(), built.vertices.end());
    for (const UiDrawCommand& cmd : built.commands) {
        setClip(cmd.clip);
        // The live texture replaces the recorded one before the merge test, so its present version
        // is what gets compared and stored.
        useTexture(live.image && cmd.texture.image == live.image ? live : cmd.texture);
        const auto first = built.indices.begin() + cmd.firstIndex;
        // Indices count from the built list's own first vertex; with 4 vertices already here,
        // index 2 becomes 6.
        for (auto i = first; i != first + cmd.indexCount; ++i)
            m_list.indices.push_back(*i + base);
        m_list.commands.back().indexCount += cmd.indexCount;
    }
}

} // namespace engine

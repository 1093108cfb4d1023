#pragma once

#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

namespace engine {

/// Appends geometry to a draw list, merging consecutive quads that share texture and clip into
/// one command. Positions come in an element's local units and leave in screen pixels.
class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : m_list(list) {}

    void setTransform(const glm::mat4& toScreen) { m_toScreen = toScreen; }
    void setClip(glm::ivec4 clip) { m_clip = clip; }
    /// Starts a new command unless the last one already draws with this texture and clip.
    void useTexture(const UiTexture& texture);
    /// Corners counter-clockwise from the bottom left; uv per corner.
    void quad(const glm::vec2 pos[4], const glm::vec2 uv[4], glm::u8vec4 colour);
    void quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::u8vec4 colour);
    void triangle(const glm::vec2 pos[3], const glm::vec2 uv[3], glm::u8vec4 colour);
    /// Appends geometry built earlier (already in screen pixels) as if it were built here now:
    /// its commands merge with the last one as the ones built here would, and those drawing
    /// with the live texture's image take its current version (a font atlas that gained glyphs
    /// since, in place).
    void append(const UiDrawList& built, const UiTexture& live);

    std::size_t vertexCount() const { return m_list.vertices.size(); }

    static glm::u8vec4 toBytes(glm::vec4 colour);

private:
    std::uint32_t vertex(glm::vec2 pos, glm::vec2 uv, glm::u8vec4 colour);

    UiDrawList& m_list;
    glm::mat4 m_toScreen{1};
    glm::ivec4 m_clip{0, 0, -1, -1};
};

} // namespace engine

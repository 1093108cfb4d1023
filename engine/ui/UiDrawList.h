#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A texture the interface draws with. The version changes whenever the pixels change (a font
/// atlas that grew), so the renderer knows to upload it again. With a target it is a camera's
/// picture, drawn straight from that render target (its first row is the bottom one).
struct UiTexture {
    std::shared_ptr<const Image> image{}; ///< none: plain white, for untextured colour
    std::uint64_t version = 0;
    std::shared_ptr<const RenderTexture> target{};
};

struct UiVertex {
    glm::vec2 position; ///< screen pixels, origin at the bottom left, y up
    glm::vec2 uv;       ///< 0..1 over the texture, v = 0 at the top row of the image
    glm::u8vec4 colour; ///< multiplies the texture, straight (not premultiplied) alpha
};

struct UiDrawCommand {
    UiTexture texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Scissor in screen pixels (x, y from the bottom left, width, height); width < 0 means none.
    glm::ivec4 clip{0, 0, -1, -1};
};

/// Everything the interface wants drawn this frame, back to front. The UI fills it; the renderer
/// draws it over the 3D scene (or the headless renderer records it).
struct UiDrawList {
    glm::vec2 screenSize{0, 0};
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    /// Keeps the capacity, so a steady interface allocates nothing per frame.
    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace engine

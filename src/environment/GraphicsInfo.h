#pragma once

namespace engine {
class Renderer;
}

/// What the graphics device says of itself, asked once, on first access.
class GraphicsInfo {
public:
    /// Texture units vertex programs can read; 99 until (or unless) the device answers.
    int GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS = 99;

    /// Made on first access, asking the running engine's renderer; without one the defaults stay.
    static GraphicsInfo& Instance();
    /// Asks this renderer's device; no answer leaves the value as it is.
    void Query(engine::Renderer& renderer);
};

#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The size of the drawing area in pixels, as the window (or a headless run) last reported it.
class Screen {
public:
    static int width() { return s_size.x; }
    static int height() { return s_size.y; }
    static glm::ivec2 size() { return s_size; }
    /// Sizes below one pixel are taken as one.
    static void setSize(glm::ivec2 size) { s_size = glm::max(size, glm::ivec2(1)); }

private:
    static inline glm::ivec2 s_size{1280, 720};
};

} // namespace engine

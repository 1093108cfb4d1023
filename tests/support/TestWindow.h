#pragma once

#include "engine/window/Window.h"

#include "support/GlDriverPin.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace test_support {

/// A fixed-size window with a GL context for drawing tests, or none with the reason when this
/// machine has no display or no GL 3.3 (the caller skips with it).
inline std::unique_ptr<engine::Window> openTestWindow(int width, int height, std::string& whyNot) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        whyNot = "no display";
        return nullptr;
    }
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.resizable = false;
    config.vsync = false;
    auto window = engine::Window::open(config);
    if (!window) {
        whyNot = "no GL 3.3 context";
        return nullptr;
    }
    pinGlDriver();
    return window;
}

} // namespace test_support

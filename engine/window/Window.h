#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Tessarine";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;
};

/// The game window with its OpenGL 3.3 core context, current on the calling thread.
class Window {
public:
    /// None (with an error line) when the video system, the window or the context cannot be had.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return m_window; }
    void* glContext() const { return m_context; }
    /// Size in pixels of what is drawn (can differ from the window size on high-density screens).
    glm::ivec2 drawableSize() const;

    bool fullscreen() const { return m_fullscreen; }
    /// Desktop-sized borderless full screen, or back to the window.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!m_fullscreen); }
    bool vsync() const { return m_vsync; }
    /// False when the driver refuses (the previous setting stays).
    bool setVsync(bool on);

    void swap();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullscreen = false;
    bool m_vsync = false;
};

} // namespace engine

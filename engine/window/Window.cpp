/*
 * Brings up SDL video and an OpenGL 3.3 core context for one window, and undoes both when the
 * window object goes. open() runs the whole sequence and ends by giving the drawable size to
 * Screen, which setFullscreen() refreshes after a switch. The other methods work on the handles
 * open() created, and vsync applies to the context it made current.
 */
#include "engine/window/Window.h"

#include "engine/log/Log.h"
#include "engine/window/Screen.h"

#include <GL/glew.h>
#include <SDL.h>

namespace engine {

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so each failed step below returns through the destructor, which frees
    // what exists so far and gives back the subsystems started above.
    std::unique_ptr<Window> w(new Window);
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
    if (!w->m_window) {
        Log::error("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        Log::error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // Without a GLX display (EGL, off-screen) GLEW reports "no GLX display" after it has loaded
    // the core functions; only a missing core entry point is fatal.
    if (glew != GLEW_OK && !glGenVertexArrays) {
        Log::error("cannot load the OpenGL functions: {}",
                   reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return nullptr;
    }
    // glewInit() can leave an error behind on a core context; draining the queue keeps it from
    // being blamed on a later call.
    while (glGetError() != GL_NO_ERROR) {
    }
    Log::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    w->setVsync(config.vsync);
    if (config.fullscreen) w->setFullscreen(true);
    Screen::setSize(w->drawableSize());
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for; either may be null when open() stopped
    // early.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // The last user shuts SDL down completely, which also closes its D-Bus connection.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// With SDL_WINDOW_ALLOW_HIGHDPI, a 1280x720 window on a screen of scale 2 can give 2560x1440 here.
glm::ivec2 Window::drawableSize() const {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning("cannot switch full screen: {}", SDL_GetError());
        return;
    }
    // Reached only once SDL has accepted the switch, so a refusal leaves both the flag and Screen
    // as they were.
    m_fullscreen = on;
    Screen::setSize(drawableSize());
}

bool Window::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        // Some drivers (a virtual X server) have no swap control at all; not worth a warning.
        Log::info("cannot turn vsync {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    m_vsync = on;
    return true;
}

void Window::swap() {
    SDL_GL_SwapWindow(m_window);
}

} // namespace engine

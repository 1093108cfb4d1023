/*
 * Empties the SDL event queue at the start of a frame, acting on each event itself before passing
 * it to the listeners in the order they were added.
 */
#include "engine/window/WindowSystem.h"

#include "engine/app/Engine.h"
#include "engine/window/Screen.h"

#include <SDL.h>

namespace engine {

void WindowSystem::addEventListener(std::function<void(const SDL_Event&)> listener) {
    m_listeners.push_back(std::move(listener));
}

void WindowSystem::beginFrame(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.sendApplicationFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine.sendApplicationFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Screen::setSize(m_window.drawableSize());
            break;
        case SDL_KEYDOWN:
            // Skipping key repeats keeps a held F11 from flipping the mode over and over.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                m_window.toggleFullscreen();
            break;
        default:
            break;
        }
        // Events handled above come here too, so on a resize listeners already see the new Screen
        // size. A listener must not add another during its call: push_back could move the vector
        // being walked.
        for (auto& l : m_listeners)
            l(e);
    }
}

} // namespace engine

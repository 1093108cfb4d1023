#pragma once

#include <memory>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
class Window;

/// Turns the window's SDL events into the input state of the next frame: keys, text, mouse
/// (in drawable pixels from the bottom left), real touches and game controllers as they come
/// and go. Mouse events that SDL makes up from touches are ignored, since touches arrive as such.
class SdlInputFeeder {
public:
    SdlInputFeeder(Input& input, const Window& window);
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    void handle(const SDL_Event& e);

private:
    void refreshGamepad();

    Input& m_input;
    const Window& m_window;
    std::vector<_SDL_GameController*> m_controllers;
};

} // namespace engine

// The translation of window events into input state. Needs a window for its size, so it runs
// under xvfb-run with the drawing tests and skips without a display.
#include "engine/input/SdlInputFeeder.h"
#include "engine/input/Input.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

#include "support/TestWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

// Opens a small real window and hands hand-made SDL events straight to the feeder, without going
// through SDL's event queue. An event shows up in m_input only after the test calls advance().
class WindowedInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        m_window = test_support::openTestWindow(200, 100, whyNot);
        // A skip in SetUp returns at once and the test body does not run, so m_feeder may be null
        // in TearDown but not in the tests.
        if (!m_window) GTEST_SKIP() << whyNot;
        // The tests work out expected positions from Screen, so its size has to match the window's
        // drawable area before any event is sent.
        Screen::setSize(m_window->drawableSize());
        m_feeder = std::make_unique<SdlInputFeeder>(m_input, *m_window);
    }
    void TearDown() override {
        // The feeder was built from the window, so it goes first.
        m_feeder.reset();
        m_window.reset();
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        m_feeder->handle(e);
    }
    // which is SDL's id of the mouse. Passing SDL_TOUCH_MOUSEID marks the event as one that SDL
    // derived from a touch.
    void button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        m_feeder->handle(e);
    }
    // x and y are fractions of the window from 0 to 1, measured from the top left, as SDL reports
    // touches.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        m_feeder->handle(e);
    }

    Input m_input;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<SdlInputFeeder> m_feeder;
};

} // namespace

TEST_F(WindowedInput, keysAndTextReachTheNextFrame) {
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // This letter takes two bytes in UTF-8, so text handled as single characters would fail the
    // comparison below.
    std::strcpy(text.text.text, "ж");
    m_feeder->handle(text);
    m_input.advance();
    EXPECT_TRUE(m_input.getKeyDown(Key::W));
    EXPECT_EQ(m_input.getAxis("Vertical"), 1);
    EXPECT_EQ(m_input.inputString(), "ж");
    key(SDL_KEYUP, SDL_SCANCODE_W);
    m_input.advance();
    EXPECT_TRUE(m_input.getKeyUp(Key::W));
    // Typed text belongs to one frame and must not be repeated in the next.
    EXPECT_TRUE(m_input.inputString().empty());
}

TEST_F(WindowedInput, mouseIsInPixelsFromTheBottomLeftAndTouchMadeMouseIsIgnored) {
    // Mouse events come in window units while positions are in drawable pixels. If the 200 x 100
    // window had a 400 x 200 drawable, the scale would be 2 and a click at (10, 20) would land at
    // (20, 200 - 40) = (20, 160).
    glm::vec2 scale = glm::vec2(Screen::size()) / glm::vec2(200, 100);
    button(SDL_MOUSEBUTTONDOWN, 10, 20);
    m_input.advance();
    EXPECT_TRUE(m_input.getMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(m_input.mousePosition(), glm::vec2(10 * scale.x, float(Screen::height()) - 20 * scale.y));
    // Lets go of the real button, so that a held button in the touch half can come only from the
    // mouse copy.
    button(SDL_MOUSEBUTTONUP, 10, 20);
    m_input.advance();

    button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    m_input.advance();
    EXPECT_FALSE(m_input.getMouseButton(MouseButton::Left)) << "SDL's mouse copy of a touch";
    ASSERT_EQ(m_input.touchCount(), 1);
    EXPECT_NE(m_input.getTouch(0).fingerId, kMouseFingerId);
    // A quarter of the way down from the top is three quarters of the way up from the bottom.
    EXPECT_EQ(m_input.getTouch(0).position, glm::vec2(0.25f, 0.75f) * glm::vec2(Screen::size()));
    finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    m_input.advance();
    ASSERT_EQ(m_input.touchCount(), 1);
    EXPECT_EQ(m_input.getTouch(0).phase, TouchPhase::Ended);
}

#pragma once

#include "engine/routines/Routine.h"

/// What the item banners share: once shown, a banner hides itself after a while of real time (so
/// a paused game still clears it), and a tap on it hides it at once. A new show restarts the wait.
template <class Base> class TimedBanner : public Base {
public:
    void Hide() { this->gameObject().setActive(false); }

    void ClickMain() {
        this->stopRoutine(m_hide);
        m_hide = {};
        Hide();
    }

protected:
    void HideAfter(float seconds) {
        this->stopRoutine(m_hide);
        m_hide = this->startRoutine(hideLater(seconds));
    }

private:
    engine::Routine hideLater(float seconds) {
        co_await engine::waitRealSeconds(seconds);
        m_hide = {};
        Hide();
    }

    engine::RoutineHandle m_hide;
};

#pragma once

#include "engine/objects/Component.h"

namespace Verdane::Interface::Game::Tutorial {

/// The gift question after the eating tutorial: the gift egg of the tutorial creature comes either
/// way; yes also starts the creature tutorial, no marks it done. The window answers once each time
/// it is shown, so a double tap neither gives twice nor moves the tutorial twice.
class YesNoDinoTutorial : public engine::Component {
public:
    static constexpr int kGiftAmount = 100;

    void YesTutorial();
    void NoTutorial();
    /// Opens the reward window with the gift; its claim pays it.
    void Gift();
    bool answered() const { return m_answered; }

    void OnEnable() override { m_answered = false; }

private:
    bool m_answered = false;
};

} // namespace Verdane::Interface::Game::Tutorial

#pragma once

#include "tutorial/TutorialSteps.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class Text;
}

namespace Verdane::Interface::Game::Tutorial {

/// A tutorial message window: it pops in with its text, and its button advances the chain of
/// the stage it was shown for, then shrinks it away.
class TutorialMessagePanel : public engine::Component {
public:
    engine::Ref<engine::Text> Message;

    void ShowMessage(const std::string& message, TutorialStage stage);
    void Show();
    void Hide();
    void OnButtonClick();
    TutorialStage stage() const { return _stage; }

private:
    TutorialStage _stage = TutorialStage::Main;
    bool m_closing = false;
};

} // namespace Verdane::Interface::Game::Tutorial

/*
 * Registers the tutorial's UI components with the layout loader under the names that layouts use.
 * Each registered function adds its component to the object being loaded, then fills it from the
 * attributes: references and buttons are linked to members, and sprites are looked up by name. The
 * names here and in the layouts must agree, so renaming one means changing both.
 * RegisterTutorialUiComponents is the single entry point and has to run before a layout that uses
 * these components is loaded.
 */
#include "tutorial/TutorialUiComponents.h"

#include "tutorial/HandTween.h"
#include "tutorial/SceneTutorial.h"
#include "tutorial/TargetUI.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialMessagePanel.h"
#include "tutorial/TutorialNextStepPanel.h"
#include "tutorial/YesNoDinoTutorial.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

using engine::UiLoadContext;
using namespace engine::links;
using Verdane::Interface::Game::Tutorial::HandTween;
using Verdane::Interface::Game::Tutorial::SceneTutorial;
using Verdane::Interface::Game::Tutorial::TargetUI;
using Verdane::Interface::Game::Tutorial::TutorialMessagePanel;
using Verdane::Interface::Game::Tutorial::TutorialNextStepPanel;
using Verdane::Interface::Game::Tutorial::YesNoDinoTutorial;
using Director = Verdane::Interface::Game::Tutorial::TutorialController;

namespace {

// A missing attribute gives a null sprite. For the glow sprites this is a valid setting, as
// GlowEffect then keeps the template's picture.
engine::SpriteRef spriteOf(UiLoadContext& c, const char* attribute) {
    if (!c.has(attribute)) return nullptr;
    return engine::UiSystem::of(c.object.engine()).sprite(c.text(attribute));
}

// Reads a list of sprite names and keeps their order. A name that gives no sprite is left out, so
// the result can be shorter than the list in the layout.
std::vector<engine::SpriteRef> spritesOf(UiLoadContext& c, const char* attribute) {
    std::vector<engine::SpriteRef> out;
    for (const std::string& name : words(c.text(attribute)))
        if (engine::SpriteRef s = engine::UiSystem::of(c.object.engine()).sprite(name)) out.push_back(std::move(s));
    return out;
}

void registerController() {
    // The function runs once for each object that carries this component, so it must keep nothing
    // between calls.
    engine::UiLayout::registerComponent("TutorialController", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<Director>();
        linkRef(c, t, "Back", &Director::Back);
        linkRef(c, t, "TextBack", &Director::TextBack);
        linkRef(c, t, "TextBackButton", &Director::TextBackButton);
        linkRef(c, t, "Description", &Director::Description);
        linkRef(c, t, "DescriptionNext", &Director::DescriptionNext);
        linkRef(c, t, "TextBackNext", &Director::TextBackNext);
        linkRef(c, t, "Hand", &Director::Hand);
        linkRef(c, t, "MessagePanel", &Director::MessagePanel);
        linkRef(c, t, "SmallMessagePanel", &Director::SmallMessagePanel);
        linkRef(c, t, "GoalSlider", &Director::GoalSlider);
        linkRef(c, t, "GoalText", &Director::GoalText);
        linkRef(c, t, "GiftTutorial", &Director::GiftTutorial);
        linkRef(c, t, "targetUI", &Director::targetUI);
        linkRef(c, t, "glowTemplate", &Director::glowTemplate);
        linkRef(c, t, "gradientEffect", &Director::gradientEffect);
        // This name and the next differ only in case. SkipButton stores the object that LateUpdate
        // shows and hides, while skipButton connects the press to SkipTutorial.
        linkRef(c, t, "SkipButton", &Director::SkipButton);
        linkButton(c, t, "skipButton", &Director::SkipTutorial);
        // These sprites are picked by kind in GlowEffect, each kind having its own place in the
        // table there.
        t->SmallGlowSprite = spriteOf(c, "SmallGlowSprite");
        t->BigGlowSprite = spriteOf(c, "BigGlowSprite");
        t->SlotGlowSprite = spriteOf(c, "SlotGlowSprite");
        t->AxeGlowSprite = spriteOf(c, "AxeGlowSprite");
        t->AppleGlowSprite = spriteOf(c, "AppleGlowSprite");
        t->RopeGlowSprite = spriteOf(c, "RopeGlowSprite");
        t->MenuSlotGlowSprite = spriteOf(c, "MenuSlotGlowSprite");
    });
}

void registerWidgets() {
    engine::UiLayout::registerComponent("SceneTutorial", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneTutorial>();
        linkRef(c, s, "tutorialController", &SceneTutorial::tutorialController);
    });
    engine::UiLayout::registerComponent("TutorialMessagePanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<TutorialMessagePanel>();
        linkRef(c, p, "Message", &TutorialMessagePanel::Message);
        // The press goes through OnButtonClick and not straight to Hide, so that the stage's chain
        // is advanced as well.
        linkButton(c, p, "button", &TutorialMessagePanel::OnButtonClick);
    });
    engine::UiLayout::registerComponent("TutorialNextStepPanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<TutorialNextStepPanel>();
        linkButton(c, p, "button", &TutorialNextStepPanel::NextStep);
    });
    engine::UiLayout::registerComponent("YesNoDinoTutorial", [](UiLoadContext& c) {
        auto* g = c.object.addComponent<YesNoDinoTutorial>();
        linkButton(c, g, "yesButton", &YesNoDinoTutorial::YesTutorial);
        linkButton(c, g, "noButton", &YesNoDinoTutorial::NoTutorial);
    });
    engine::UiLayout::registerComponent("HandTween", [](UiLoadContext& c) {
        auto* h = c.object.addComponent<HandTween>();
        // Taken from the same object and not from an attribute, so the image has to be on the
        // object before this component is loaded.
        h->HandImage = c.object.getComponent<engine::UiImage>();
        h->Hand = spriteOf(c, "Hand");
        h->HandWithCircle = spriteOf(c, "HandWithCircle");
        // Without the attribute the component's own default speed stays. The text must start with
        // a number, since std::stof throws when it cannot convert it.
        if (c.has("speed")) h->speed = std::stof(std::string(c.text("speed")));
    });
    engine::UiLayout::registerComponent("TargetUI", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<TargetUI>();
        // The marker's canvas is the rect of this very object, so the component belongs on the
        // object that spans the area the marker moves in.
        t->mainCanvas = c.object.getComponent<engine::RectTransform>();
        linkRef(c, t, "marker", &TargetUI::marker);
        linkRef(c, t, "textParent", &TargetUI::textParent);
        linkRef(c, t, "AxeTarget", &TargetUI::AxeTarget);
        linkRef(c, t, "markerIcon", &TargetUI::markerIcon);
        linkRef(c, t, "textDist", &TargetUI::textDist);
        t->arrowSprite = spriteOf(c, "arrowSprite");
        t->upDownSprite = spriteOf(c, "upDownSprite");
        // The order of the names in the layout is the order of the sprites in each of these lists.
        t->AxeAnimationSprites = spritesOf(c, "AxeAnimationSprites");
        t->LeafAnimationSprites = spritesOf(c, "LeafAnimationSprites");
        t->SpearAnimationSprites = spritesOf(c, "SpearAnimationSprites");
    });
}

} // namespace

// Call this during start-up, before the tutorial's layout is loaded.
void RegisterTutorialUiComponents() {
    registerController();
    registerWidgets();
}

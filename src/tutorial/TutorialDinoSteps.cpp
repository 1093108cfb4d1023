// The creature tutorial: the yes of the gift question starts it; it leads from the HUD's pet
// button to the tutorial creature's row, its tame and call buttons, out of the menu, and ends on
// a message about pets.
#include "tutorial/TutorialController.h"

#include "tutorial/TutorialAnalytics.h"

#include "creatures/PanelPet.h"
#include "creatures/PanelPetTame.h"
#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"
#include "services/AdsFrontEnd.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"

namespace Verdane::Interface::Game::Tutorial {

namespace {

// Unscoped, so the names compare directly with the int in the record. The values must stay
// consecutive, because NextStepDino moves on by adding one.
enum Dino { OpenDinoMenu = 0, Select = 1, Tame = 2, Call = 3, CloseMenu = 4, MountInfo = 5, MountUp = 6, PetInfo = 7, End = 8 };

engine::Transform* of(const engine::Ref<engine::GameObject>& o) {
    return o.get() ? &o->transform() : nullptr;
}

// Null when the menu or its close button is absent.
engine::Transform* menuClose() {
    PanelOption* menu = PanelOption::Instance();
    return menu && menu->CloseButton.get() ? &menu->CloseButton->transform() : nullptr;
}

// Serves component pointers, while the overload above takes references to game objects. Both turn
// an absent object into null, so lookups can be passed straight in.
template <class T> engine::Transform* of(T* c) {
    return c ? &c->gameObject().transform() : nullptr;
}

} // namespace

// Cleans up before the new set-up, as in the main chain: from Select, 1, it clears the row's
// effects and then sets up Tame, 2.
void TutorialController::NextStepDino() {
    ResetStepValues();
    SetDinoStep(record().DinoQuestTutorialStep + 1);
}

void TutorialController::SetDinoStep(int s) {
    TutorialManager& t = record();
    // The same rule as in SetStep: with 3 stored, a call with 3 or less is ignored unless
    // CanBreakStep is set.
    if (t.DinoQuestTutorialStep >= s && !CanBreakStep) return;
    // The listeners and the action button's target are shared with the main chain, so a move here
    // drops those of the main chain as well.
    leaveStep();
    t.DinoQuestTutorialStep = s;
    // End still gets its text but is not reported as a started step; its case below reports the
    // end of the chain instead.
    if (s <= End) chainText("#DinoTutorStep", s);
    if (s >= OpenDinoMenu && s < End) TutorialAnalytics::StartStep(TutorialAnalytics::Dino, s);
    stopAllRoutines();
    PanelPet* pets = PanelPet::Instance();
    PanelPetTame* tame = pets ? pets->panelPetTame.get() : nullptr;
    const glm::vec2 wide{2500, 1500};
    switch (s) {
    case OpenDinoMenu: {
        // The frame falls on this HUD's pet button wherever its layout puts it.
        UpdateBack(of(tutorialObject.PetButton), {1500, 1500});
        UpdateTextPosition({0, -200}, false);
        GlowEffect(of(tutorialObject.PetButton), GlowTarget::InventoryMenu);
        // Only the pet button is left to tap on the HUD's controls.
        // (the panel controller's object, whose type lives below the game menu)
        SceneController* hud = SceneController::instance();
        // Locks the controls as a whole, so the two calls that reopen single buttons must follow
        // it.
        DisablePanel(hud ? hud->gameObject().transform().find("Controls") : nullptr);
        EnableControl(tame ? tame->GetButtonCallTransform() : nullptr);
        EnableControl(of(tutorialObject.PetButton));
        break;
    }
    case Select: {
        UpdateBack({-200, 45}, {2500, 600}, false);
        // The row is found by the creature name kept in the record. With no pet panel it is null.
        engine::Transform* row = pets ? pets->GetDinoTransform(t.DinoQuestTutorialName) : nullptr;
        HighlightEffect(row, 1.05f, 1, 0.5f);
        GradientEffect(row && row->childCount() > 0 ? row->child(0) : nullptr, 1, 1, false);
        UpdateTextPosition({0, -250}, false);
        break;
    }
    case Tame: {
        UpdateBack({200, -200}, wide, false);
        engine::Transform* button = tame ? tame->GetButtonTameTransform() : nullptr;
        HighlightEffect(button, 1.1f, 0.5f, 0.4f);
        GradientEffect(button, 0.4f, 0.9f, false);
        UpdateTextPosition({0, 0}, false);
        // Everything in the pet panel is locked before the tame button is reopened, which leaves
        // that button as the one to press.
        DisablePanel(of(pets));
        EnableControl(button);
        break;
    }
    case Call: {
        UpdateBack({200, -200}, wide, false);
        engine::Transform* button = tame ? tame->GetButtonCallTransform() : nullptr;
        HighlightEffect(button, 1.1f, 0.4f, 0.4f);
        GradientEffect(button, 0.4f, 0.9f, false);
        UpdateTextPosition({0, 0}, false);
        DisablePanel(of(pets));
        // A second panel is locked here besides the pet panel; the call button is reopened after
        // both, so neither lock can catch it.
        DisablePanel(tame ? of(tame->panelColor) : nullptr);
        EnableControl(button);
        break;
    }
    case CloseMenu:
        hideNextPanel();
        UpdateBack(menuClose(), {1500, 1500});
        UpdateTextPosition({0, 0}, false);
        DisablePanel(tame ? of(tame->InfoButton.get()) : nullptr);
        break;
    // This step and the next pass straight through. A move from CloseMenu stores 5, then 6, then 7
    // in nested calls and comes to rest on PetInfo, though 5 and 6 are still reported to
    // analytics. Nothing that depends on the step may follow the nested call, as the record
    // already holds 7 when it returns.
    case MountInfo:
        HideText();
        NextStepDino();
        break;
    case MountUp:
        hideNextPanel();
        NextStepDino();
        break;
    case PetInfo:
        HideHand();
        UpdateBack({0, 0}, {1500, 1500}, false);
        HideText();
        // The stage Dino makes NextStepOf lead from this message to NextStepDino, and so from 7 to
        // End.
        showMessage(MessagePanel.get(), TutorialStage::Dino);
        break;
    // With 8 stored, another call for End stops at the guard unless CanBreakStep is set, so the
    // end is not reported again.
    case End:
        HideBack();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Dino);
        AdsFrontEnd::Current().SetADSFreeTime(0);
        break;
    // A number above End is stored but shows nothing and reports nothing.
    default:
        break;
    }
}

} // namespace Verdane::Interface::Game::Tutorial

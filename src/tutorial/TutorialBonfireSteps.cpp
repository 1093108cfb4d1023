// The bonfire tutorial: it starts with its quest, waits for a bonfire to be made, then leads the
// player out of the menu into build mode, to the bonfire's building page and slot, to placing it,
// and out of build mode again.
#include "tutorial/TutorialController.h"

#include "tutorial/TutorialAnalytics.h"

#include "hud/MenuQuestContainer.h"
#include "hud/PanelOption.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"
#include "world/PanelBuilding.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"

namespace Verdane::Interface::Game::Tutorial {

namespace {

// The values are the step numbers kept in the record and passed to chainText and the analytics.
// NextStepBonFire moves on by adding one, so the order here is the order of play.
enum Bonfire {
    Progress = 0,
    LetsMakeFire = 1,
    CloseMenu = 2,
    BuildMode = 3,
    BonfireMenu = 4,
    SelectBonfire = 5,
    FindPlace = 6,
    CloseBuildingMode = 7,
    Final = 8,
    End = 9
};

// An empty reference becomes a null transform, so callers can pass on controls that may not exist.
engine::Transform* of(const engine::Ref<engine::GameObject>& o) {
    return o.get() ? &o->transform() : nullptr;
}

engine::Transform* questMenu() {
    MenuQuestContainer* b = MenuQuestContainer::Instance();
    return b ? &b->gameObject().transform() : nullptr;
}

} // namespace

void TutorialController::NextStepBonFire() {
    // The reset comes before the step is entered, so it cannot wipe values that the new step sets,
    // such as neadItem.
    ResetStepValues();
    SetBonfireStep(record().BonfireQuestTutorialStep + 1);
}

void TutorialController::SetBonfireStep(int s) {
    TutorialManager& t = record();
    // The chain moves only forward: at step 4 a request for 4 or 3 returns before anything
    // changes, unless CanBreakStep allows it.
    if (t.BonfireQuestTutorialStep >= s && !CanBreakStep) return;
    // Called while the record still holds the step being left.
    leaveStep();
    t.BonfireQuestTutorialStep = s;
    if (s <= End) chainText("#BonfireTutorStep", s);
    // End is left out here because its own case sends the closing event instead of a start event.
    if (s >= Progress && s < End) TutorialAnalytics::StartStep(TutorialAnalytics::Bonfire, s);
    // Stopped before the switch, so delayed work of an earlier step cannot act on this one and
    // routines started below are not cut off.
    stopAllRoutines();
    const TutorialObjectStruct& o = tutorialObject;
    const glm::vec2 square{1500, 1500};
    switch (s) {
    case Progress:
        // This step names one "Firecamp" as the needed item and does not advance the chain itself;
        // a later call has to do that.
        t.neadItem = TutorialManager::NeededItem{"Firecamp", 1};
        GlowEffect(of(o.CraftButton), GlowTarget::InventoryMenu);
        GlowEffect(of(o.btnInventory), GlowTarget::InventoryButton);
        hideNextPanel();
        break;
    case LetsMakeFire:
        UpdateBack({-250, 50}, {1300, 1300}, false);
        showNextPanel({0, -200}, TutorialStage::Bonfire);
        break;
    case CloseMenu: {
        // The frame falls on the game menu's close button.
        PanelOption* menu = PanelOption::Instance();
        // A null transform is passed when the menu or its close button does not exist.
        UpdateBack(menu && menu->CloseButton.get() ? &menu->CloseButton->transform() : nullptr, square);
        UpdateTextPosition({0, 0}, false);
        hideNextPanel();
        break;
    }
    case BuildMode:
        UpdateBack({-320, 170}, square, false);
        UpdateTextPosition({0, -200}, false);
        hideNextPanel();
        DisablePanel(questMenu());
        break;
    case BonfireMenu:
        UpdateBack({0, -190}, {2500, 1000}, false);
        UpdateTextPosition({0, 0}, false);
        DisablePanel(of(o.btnInventory));
        hideNextPanel();
        break;
    case SelectBonfire:
        DisablePanel(of(o.btnInventory));
        UpdateTextPosition({0, 0}, false);
        hideNextPanel();
        break;
    case FindPlace: {
        HideBack();
        UpdateTextPosition({0, 0}, false);
        hideNextPanel();
        // The list holds pointers to the references, so the loop reads the originals without
        // copying them; empty ones come out of the helper as null.
        for (const auto* ref : {&o.SpecialButton, &o.BtnAction, &o.btnInventory, &o.BtnSettings, &o.bntbuild})
            DisablePanel(of(*ref));
        DisablePanel(questMenu());
        // The building panel's place button puts the bonfire down.
        PanelBuilding* building = PanelBuilding::instance();
        engine::Button* accept = building ? building->btnAccept.get() : nullptr;
        // When the building panel or its place button is absent, the shake goes to the HUD's build
        // button instead.
        ShakeEffect(accept ? &accept->gameObject().transform() : of(o.BuildButton));
        break;
    }
    case CloseBuildingMode:
        UpdateBack({-270, 220}, square, false);
        UpdateTextPosition({0, -200}, false);
        hideNextPanel();
        DisablePanel(questMenu());
        break;
    case Final:
        HideText();
        UpdateBack({0, 0}, square, false);
        showNextPanel({0, -200}, TutorialStage::Bonfire);
        break;
    // Takes down the frame and panel left by Final before reporting the end. A further step would
    // be 10, which is recorded but matches no case.
    case End:
        HideBack();
        hideNextPanel();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Bonfire);
        break;
    default:
        break;
    }
}

} // namespace Verdane::Interface::Game::Tutorial

// The pet screen in the game a player starts: from the first scene to a new game on the island,
// the HUD's menu button opens the game menu, whose pet tab lists the creatures; an egg used from
// the bag opens the same page on its creature; a pet sent away starts its timer.
#include "creatures/PanelPet.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetTimerChecker.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "items/ItemScreenActions.h"
#include "quests/AtomicActionChecker.h"

#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "creatures/NPCCollection.h"
#include "base/LoadSaveHelper.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include "flow/GameRunState.h"

#include <string>

namespace {

constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
constexpr const char* kMenu = "SceneOption/PanelOption";

TEST(PetScreenInGame, TheMenuButtonOpensThePetTabWhichListsAndTamesCreatures) {
    game_run_state::startFresh();
    Verdane::Incendent::AtomicActionChecker::ResetLog();
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    h->addSystem(std::make_unique<engine::PhysicsWorld>());
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.runRealSeconds(3);
    ASSERT_TRUE(ui.click(std::string(kButtons) + "/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.frames(5);
    skipTutorial(ui);
    // The character lands first: the open menu would hold the game still.
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return character->isGrounded; }, 600));

    ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
    h.step();
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Pet")) << ui.lastError();
    h.step();
    const std::string list = std::string(kMenu) + "/Pet/Panel/List/Viewport/Content/";
    const auto listed = PanelPet::Listed();
    ASSERT_FALSE(listed.empty());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(ui.text(list + "Item_" + std::to_string(i) + "/Name"), listed[i]->GetNameLocalization())
            << i;

    // Taming the first creature with its eggs from the pane.
    const NPCTemplate& first = *listed[0];
    MyPlayer::instance().AddItem(first.tame.item, first.tame.count, true);
    ASSERT_TRUE(ui.click(list + "Item_0")) << ui.lastError();
    h.step();
    ASSERT_TRUE(ui.click(std::string(kMenu) + "/Pet/Panel/Tame/Buy/TameButton")) << ui.lastError();
    h.step();
    EXPECT_TRUE(PetKeeper::Instance().petCollection.isTame(first.name));
    EXPECT_EQ(ui.spriteName(list + "Item_0/Status"), "UI/Hud/PetAlive");

    // The island's timer service hears a pet leave by the death path, though the bus is emptied
    // when the island loads: the creature's resurrection timer starts.
    WorldEvents::TamePetDie(const_cast<NPCTemplate*>(&first));
    ASSERT_NE(PetTimerChecker::Instance(), nullptr);
    EXPECT_NE(PetTimerChecker::Instance()->FindTimer(first.name), nullptr);
    ASSERT_TRUE(ui.click(std::string(kMenu) + "/Tabs/Close")) << ui.lastError();
    h.step();

    // An egg of the last creature, used from the bag, turns the page to that creature.
    ASSERT_TRUE(ui.click("SceneController/Controls/BagButton")) << ui.lastError();
    h.step();
    ItemScreenActions::Current().ShowPetOfEgg(listed.back()->tame.item);
    h.step();
    EXPECT_TRUE(ui.active(std::string(kMenu) + "/Pet/Panel"));
    ASSERT_NE(PanelPet::Instance(), nullptr);
    EXPECT_EQ(PanelPet::Instance()->selectSlot, int(listed.size()) - 1);
    EXPECT_EQ(ui.text(std::string(kMenu) + "/Pet/Panel/Tame/Name"), listed.back()->GetNameLocalization());

    h.frames(2);
    Verdane::LoadSaveHelper::WaitForWrites();
    Verdane::Incendent::AtomicActionChecker::ResetLog();
    game_run_state::leave();
}

} // namespace

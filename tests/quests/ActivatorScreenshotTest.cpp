// The island's activators as a desktop player meets them: a new game in a real window, the
// player standing before the well, the cache and the totem in turn and pressing the action key,
// the donation window, the dropped bag and the totem's quest, then the map with their marks. The
// pictures land in the temporary folder. Needs a display (CTest runs it under xvfb-run).
#include "activators/Activator.h"
#include "activators/DonatorWindow.h"

#include "admin/AdminQuestContainer.h"
#include "admin/PanelQuestAdmin.h"
#include "quests/CurrentIncendentsCollection.h"

#include "core/BuildSettings.h"

#include "hud/PanelInteraction.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"
#include "world/SceneIsland.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <filesystem>

namespace {

using Verdane::Incendent::Activator;
using Verdane::Incendent::CurrentIncendentsCollection;

class ActivatorScreenshot : public test_support::GameWindow {
protected:
    ActivatorScreenshot() : GameWindow(1280, 720) {}

    void shoot(const char* name) {
        engine::Image shot = GameWindow::screen();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("activator screenshot: %s\n", file.string().c_str());
    }
    Activator* named(const std::string& name) {
        for (Activator* a : h->findObjectsOfType<Activator>())
            if (a->gameObject().name() == name) return a;
        return nullptr;
    }
    /// Stands the player a few steps before the activator, facing it, until the action button
    /// offers it.
    bool standBefore(Activator& a, float distance) {
        const glm::vec3 target = a.transform().position();
        glm::vec3 off = SceneIsland::instance()->position() - target;
        off.y = 0;
        off = glm::length(off) > 0.1f ? glm::normalize(off) * distance : glm::vec3(0, 0, -distance);
        const float yaw = std::atan2(-off.x, -off.z);
        SceneIsland::instance()->Teleport(target + off + glm::vec3(0, 1, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        PanelInteraction* action = PanelInteraction::Instance();
        ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
        return action && character &&
               h.runUntil(
                   [&] {
                       return action->checkResult == PanelInteraction::CheckResult::Activator &&
                              action->selectObject.get() == &a.gameObject();
                   },
                   300) &&
               h.runUntil([&] { return character->isGrounded && !action->isBusy; }, 600);
    }
    /// The desktop action key, held until the activator answers (the button acts once its
    /// pause after the last action is over), then let go.
    bool pressAction(const std::function<bool()>& answered) {
        key(engine::Key::E, true);
        const bool ok = h.runUntil(answered, 300);
        key(engine::Key::E, false);
        h.runRealSeconds(0.4);
        return ok;
    }
};

} // namespace

TEST_F(ActivatorScreenshot, TheWellTheCacheAndTheTotemAnswerTheActionKeyAndShowOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    Activator* well = named("WellDonation");
    Activator* cache = named("HiddenCache");
    Activator* totem = named("OldTotem");
    ASSERT_TRUE(well && cache && totem) << "the three activators stand on the island";

    // The well: its window asks for stone and wood; the player brings them and donates.
    ASSERT_TRUE(standBefore(*well, 3.5f));
    shoot("tessarine-activator-well.png");
    Verdane::Incendent::DonatorWindow* window = Verdane::Incendent::DonatorWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pressAction([&] { return window->shown(); })) << "the action key opens the donation window";
    shoot("tessarine-activator-donation.png");
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Donator/Panel/Skip")) << ui.lastError();
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(CurrentIncendentsCollection::Current().GetStarted(),
                                                      "WellDonation(0)"))
        << "left for later, the well leaves its reminder quest";
    MyPlayer::instance().AddItem("Stone", 20, false);
    MyPlayer::instance().AddItem("Wood", 20, false);
    const float gold = Balance::golds();
    ASSERT_TRUE(pressAction([&] { return window->shown(); }));
    shoot("tessarine-activator-donation-ready.png");
    ASSERT_TRUE(ui.click("SceneController/Donator/Panel/Confirm")) << ui.lastError();
    EXPECT_FALSE(window->shown());
    EXPECT_EQ(Balance::golds(), gold + 100);
    EXPECT_TRUE(well->finished());

    // The cache: opened, it drops a bag of ore in front of itself.
    ASSERT_TRUE(standBefore(*cache, 2.8f));
    EXPECT_TRUE(pressAction([&] { return cache->finished(); })) << "the cache opens";
    EXPECT_FALSE(MyPlayer::instance().dropBox.boxes.empty()) << "the bag of ore";
    h.runRealSeconds(0.5);
    shoot("tessarine-activator-cache.png");

    // The totem: one touch sets its quest and meets it; the engine pays it on its tick.
    ASSERT_TRUE(standBefore(*totem, 3.f));
    shoot("tessarine-activator-totem.png");
    const float before = Balance::golds();
    EXPECT_TRUE(pressAction([&] { return totem->finished(); }));
    h.runRealSeconds(3);
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(CurrentIncendentsCollection::Current().GetCompleted(),
                                                      "OldTotem(0)"));
    EXPECT_EQ(Balance::golds(), before + 30) << "the totem quest's reward, paid once";

    // The map marks the three places the player has found.
    key(engine::Key::M, true);
    h.frames(2);
    key(engine::Key::M, false);
    h.runRealSeconds(0.5);
    shoot("tessarine-activator-map.png");
}

TEST_F(ActivatorScreenshot, TheAdminPanelsQuestPageListsTheTableAndATickCompletesAQuestInADebugBuild) {
    // The developer's panel exists in debug builds only.
    struct DebugBuild {
        DebugBuild() { BuildSettings::isDebug = true; }
        ~DebugBuild() { BuildSettings::isDebug = false; }
    } debug;
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/AdminButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("SceneOther/Admin/Panel/BtnQuests")) << ui.lastError();
    h.runRealSeconds(0.3);
    PanelQuestAdmin* quests = PanelQuestAdmin::Instance();
    ASSERT_TRUE(quests && !quests->QuestPagesList.empty()) << "the quest table's pages";
    AdminQuestContainer* page = quests->QuestPagesList.front().get();
    ASSERT_TRUE(page && page->_questList.size() > 1);
    shoot("tessarine-admin-quests.png");

    // The second row: the first is the quest the new game started.
    PanelAdminQuestRow* row = page->_questList[1].get();
    const std::string name = row->Name;
    ASSERT_FALSE(row->Complete);
    const std::string path = "SceneOther/AdminQuests/Panel/Pages/" + page->gameObject().name() + "/Rows/" +
                             row->gameObject().name();
    ASSERT_TRUE(ui.click(path)) << ui.lastError();
    EXPECT_TRUE(row->Complete);
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(CurrentIncendentsCollection::Current().GetCompleted(), name));
    h.runRealSeconds(0.3);
    shoot("tessarine-admin-quests-ticked.png");
}

// The pet screen driven through its own layout: the list of creatures with their state, taming
// and resurrecting with eggs, the countdown to a free return, colours and summoning.
#include "PetScreenFixture.h"
#include "creatures/DinoBase.h"

#include "creatures/NPCCollection.h"
#include "creatures/PanelPet.h"
#include "creatures/PanelPetResTimerPanel.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PetTimerChecker.h"
#include "game/GameComponents.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "environment/QualityManager.h"
#include "base/LoadSaveHelper.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanel = "Pet/Panel";

/// An island where the player stands on open ground and every point is on the mesh.
struct OpenIsland : PetSurroundings {
    bool loaded = true;
    bool IslandLoaded() const override { return loaded; }
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float, PetArea) const override { return p; }
};

class PetScreen : public ::testing::Test {
protected:
    void SetUp() override {
        pettest::freshPets(h, island);
        Balance::golds(0);
        timers = h->createObject("PetTimerChecker")->addComponent<PetTimerChecker>();
        PetTimerChecker::Services s;
        s.now = [this] { return clock; };
        s.currentSlot = [] { return 0; };
        timers->SetServices(std::move(s));
        ASSERT_NE(engine::UiLayout::load(h.engine(), "ui/pet"), nullptr);
        screen = ui.find(kPanel)->getComponent<PanelPet>();
        ASSERT_NE(screen, nullptr);
        if (auto* countdown = ui.find(path("Tame/Buy/Countdown")))
            countdown->getComponent<PanelPetResTimerPanel>()->now = [this] { return clock; };
        h.step();
    }
    void TearDown() override {
        h->destroyImmediate(&timers->gameObject()); // its last save lands before the data folder goes
        pettest::leavePets();
        Balance::golds(0);
        Verdane::LoadSaveHelper::WaitForWrites();
        ParseObjects::instance().clearAll();
    }
    static std::string path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    static std::string row(int i) { return path("List/Viewport/Content/Item_" + std::to_string(i)); }
    int rowOf(const std::string& name) const {
        const auto listed = PanelPet::Listed();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i]->name == name) return int(i);
        return -1;
    }
    const NPCTemplate& creature(const std::string& name) {
        return *ParseObjects::instance().npcs()->GetTemplateByName(name);
    }
    void select(const std::string& name) {
        ASSERT_TRUE(ui.click(row(rowOf(name)))) << ui.lastError();
        h.step();
    }
    int eggs(const std::string& name) {
        return MyPlayer::instance().items.GetItemCountByTemplateId(creature(name).tame.item);
    }
    void giveEggs(const std::string& name, int count) {
        MyPlayer::instance().AddItem(creature(name).tame.item, count, true);
    }
    void press(const std::string& button) {
        ASSERT_TRUE(ui.click(path(button))) << button << ": " << ui.lastError();
        h.step();
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    OpenIsland island;
    std::optional<engine::DateTime> clock = engine::DateTime::fromParts(2026, 4, 1, 9);
    PetTimerChecker* timers = nullptr;
    PanelPet* screen = nullptr;
};

// Every creature with an egg has a row in table order; a row shows whether the creature is
// not tamed, alive, dead (even while its countdown runs) or out as the pet.
TEST_F(PetScreen, TheListShowsEachCreatureWithAnEggAndItsState) {
    const auto listed = PanelPet::Listed();
    ASSERT_FALSE(listed.empty());
    for (const NPCTemplate* t : listed)
        EXPECT_FALSE(t->tame.item.empty()) << t->name;
    EXPECT_EQ(screen->childObject.size(), listed.size());
    EXPECT_EQ(ui.text(row(0) + "/Name"), listed[0]->GetNameLocalization());

    PlayerPetCollection& owned = PetKeeper::Instance().petCollection;
    owned.BuyPet(creature("Stegosaurus"), NPCColorEnum::NORMAL);
    owned.BuyPet(creature("Compsognathus"), NPCColorEnum::NORMAL);
    owned.SetHP("Compsognathus", 0);
    owned.BuyPet(creature("Pteranodon"), NPCColorEnum::NORMAL);
    PetKeeper::Instance().pet.id = creature("Pteranodon").npc_id;
    screen->UpdateChild();
    const struct {
        const char* name;
        const char* sprite;
    } states[] = {{"Stegosaurus", "UI/Hud/PetAlive"},
                  {"Compsognathus", "UI/Hud/PetDie"},
                  {"Pteranodon", "UI/Hud/PetCall"},
                  {"Allosaurus", "UI/Hud/PetNotTame"}};
    for (const auto& s : states)
        EXPECT_EQ(ui.spriteName(row(rowOf(s.name)) + "/Status"), s.sprite) << s.name;
    PetKeeper::Instance().pet.id = 0;
}

// Taming takes exactly the creature's egg count and only when the bag holds that many; the pane
// then offers the colours and summoning.
TEST_F(PetScreen, TamingTakesExactlyTheEggCountAndShowsTheColours) {
    select("Stegosaurus");
    const NPCTemplate& s = creature("Stegosaurus");
    EXPECT_TRUE(ui.active(path("Tame/Buy")));
    EXPECT_EQ(ui.text(path("Tame/Buy/Cost/Count")), "0/" + std::to_string(s.tame.count));
    giveEggs("Stegosaurus", s.tame.count - 1);
    press("Tame/Buy/TameButton");
    EXPECT_FALSE(PetKeeper::Instance().petCollection.isTame("Stegosaurus")) << "one egg short";
    EXPECT_EQ(eggs("Stegosaurus"), s.tame.count - 1);

    giveEggs("Stegosaurus", 3);
    press("Tame/Buy/TameButton");
    EXPECT_TRUE(PetKeeper::Instance().petCollection.isTame("Stegosaurus"));
    EXPECT_EQ(eggs("Stegosaurus"), 2);
    EXPECT_EQ(ui.spriteName(row(rowOf("Stegosaurus")) + "/Status"), "UI/Hud/PetAlive");
    EXPECT_FALSE(ui.active(path("Tame/Buy")));
    EXPECT_TRUE(ui.active(path("Tame/Colors")));
    EXPECT_TRUE(ui.active(path("Tame/Colors/Call")));
    EXPECT_EQ(ui.text(path("Tame/HP/Value")),
              std::to_string(s.stats.max_hp) + "/" + std::to_string(s.stats.max_hp));
    for (std::size_t i = 0; i < s.tame.colors.size(); ++i)
        EXPECT_TRUE(ui.active(path("Tame/Colors/Content/Item_" + std::to_string(i)))) << i;

    // A colour not bought is offered for its gold price; too little gold buys nothing.
    ASSERT_TRUE(ui.click(path("Tame/Colors/Content/Item_1"))) << ui.lastError();
    h.step();
    EXPECT_TRUE(ui.active(path("Tame/Colors/BuyColor")));
    EXPECT_FALSE(ui.active(path("Tame/Colors/Call")));
    const int price = s.GetColorCost(s.tame.colors[1].color);
    Balance::golds(float(price - 1));
    press("Tame/Colors/BuyColor");
    EXPECT_FALSE(PetKeeper::Instance().petCollection.isBuyColor("Stegosaurus", s.tame.colors[1].color));
    Balance::golds(float(price + 5));
    press("Tame/Colors/BuyColor");
    EXPECT_TRUE(PetKeeper::Instance().petCollection.isBuyColor("Stegosaurus", s.tame.colors[1].color));
    EXPECT_FLOAT_EQ(Balance::golds(), 5);
    EXPECT_TRUE(ui.active(path("Tame/Colors/Call")));
}

// A dead creature shows its countdown; resurrecting with eggs takes exactly its resurrection
// price and deletes the timer, but no egg is taken away from an island, where it cannot happen.
TEST_F(PetScreen, ResurrectingWithEggsTakesThePriceAndEndsTheCountdown) {
    const NPCTemplate& c = creature("Compsognathus");
    PlayerPetCollection& owned = PetKeeper::Instance().petCollection;
    owned.BuyPet(c, NPCColorEnum::NORMAL);
    owned.SetHP(c.name, 0);
    WorldEvents::TamePetDie(const_cast<NPCTemplate*>(&c));
    clock = clock->addSeconds(10);
    select("Compsognathus");
    EXPECT_TRUE(ui.active(path("Tame/Buy/Countdown")));
    EXPECT_EQ(ui.text(path("Tame/Buy/Countdown/Text")),
              PanelPetResTimerPanel::TimerFormat(c.tame.ResTime - 10));
    clock = clock->addSeconds(1);
    h.runRealSeconds(1.2);
    EXPECT_EQ(ui.text(path("Tame/Buy/Countdown/Text")),
              PanelPetResTimerPanel::TimerFormat(c.tame.ResTime - 11));

    giveEggs(c.name, c.tame.resurrect + 1);
    island.loaded = false;
    press("Tame/Buy/TameButton");
    EXPECT_EQ(eggs(c.name), c.tame.resurrect + 1) << "no resurrection away from an island, no eggs taken";
    EXPECT_TRUE(owned.isDie(c.name));

    island.loaded = true;
    press("Tame/Buy/TameButton");
    EXPECT_EQ(eggs(c.name), 1);
    EXPECT_FLOAT_EQ(owned.GetHP(c.name), float(c.stats.max_hp));
    EXPECT_EQ(timers->FindTimer(c.name), nullptr);
    EXPECT_FALSE(ui.active(path("Tame/Buy/Countdown")));
    EXPECT_EQ(ui.spriteName(row(rowOf(c.name)) + "/Status"), "UI/Hud/PetAlive");
}

// A pet that dies in the world gets its timer; once network time passes the end, the game's own
// timer service brings it back at full HP and the list shows it alive, with no eggs spent.
TEST_F(PetScreen, APetThatDiedComesBackWhenItsNetworkTimeTimerEnds) {
    const NPCTemplate& s = creature("Stegosaurus");
    PetKeeper& keeper = PetKeeper::Instance();
    keeper.petCollection.BuyPet(s, NPCColorEnum::NORMAL);
    keeper.petCollection.CallPet(s, NPCColorEnum::NORMAL);
    ASSERT_TRUE(keeper.pet.IsInit()) << "summoned on open ground";
    keeper.pet.AddHP(-1e6f);
    EXPECT_FALSE(keeper.pet.IsInit());
    EXPECT_TRUE(keeper.petCollection.isDie(s.name));
    ASSERT_NE(timers->FindTimer(s.name), nullptr);
    screen->UpdateChild();
    EXPECT_EQ(ui.spriteName(row(rowOf(s.name)) + "/Status"), "UI/Hud/PetDie");

    clock = clock->addSeconds(s.tame.ResTime - 1);
    h.runRealSeconds(2);
    EXPECT_TRUE(keeper.petCollection.isDie(s.name)) << "a second before its end";
    clock = clock->addSeconds(2);
    island.loaded = false;
    h.runRealSeconds(2);
    EXPECT_TRUE(keeper.petCollection.isDie(s.name)) << "no island, no resurrection";
    ASSERT_NE(timers->FindTimer(s.name), nullptr) << "the timer waits for an island";
    island.loaded = true;
    h.runRealSeconds(2);
    EXPECT_FLOAT_EQ(keeper.petCollection.GetHP(s.name), float(s.stats.max_hp));
    EXPECT_EQ(timers->FindTimer(s.name), nullptr);
    screen->UpdateChild();
    EXPECT_EQ(ui.spriteName(row(rowOf(s.name)) + "/Status"), "UI/Hud/PetAlive");
}

// The low-quality mode offers only the first colour, and the opening tutorial keeps the colour
// cells from being pressed; the facts window shows the creature's facts and closes.
TEST_F(PetScreen, ColoursFollowTheQualityModeAndTheOpeningTutorialAndTheFactsShow) {
    const NPCTemplate& s = creature("Stegosaurus");
    ASSERT_GE(s.tame.colors.size(), 2u);
    PetKeeper::Instance().petCollection.BuyPet(s, NPCColorEnum::NORMAL);
    const auto cell = [](int i) { return path("Tame/Colors/Content/Item_" + std::to_string(i)); };
    for (const bool low : {true, false}) {
        QualityManager::isLow = low;
        MyPlayer::instance().tutorial.tutorialQuest = !low;
        select("Stegosaurus");
        EXPECT_TRUE(ui.active(cell(0)));
        EXPECT_EQ(ui.active(cell(1)), !low) << "low quality: " << low;
        EXPECT_EQ(ui.interactable(cell(0)), !low) << "pressable only after the opening tutorial";
    }
    QualityManager::isLow = false;

    press("Tame/InfoButton");
    EXPECT_TRUE(ui.active(path("Info")));
    EXPECT_EQ(ui.text(path("Info/Name")), s.GetNameLocalization());
    EXPECT_EQ(ui.text(path("Info/Scroll/Viewport/Content/Up/Length")),
              DinoBase::GetText("#StegosaurusLength"));
    EXPECT_FALSE(ui.text(path("Info/Scroll/Viewport/Content/Down/Text")).empty());
    press("Info/Close");
    EXPECT_FALSE(ui.active(path("Info")));
}

// The countdown's text: total hours, minutes, seconds, each of two digits at least.
TEST(PetCountdown, TimeLeftReadsAsHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{5, "00:00:05"},         {59 * 60 + 30, "00:59:30"},
                 {25 * 3600, "25:00:00"}, {26 * 3600 + 309, "26:05:09"},
                 {0.9, "00:00:00"},       {-12, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelPetResTimerPanel::TimerFormat(c.seconds), c.text) << c.seconds;
}

} // namespace

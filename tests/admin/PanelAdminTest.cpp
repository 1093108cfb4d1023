/*
 * Drives the admin panel as a user would: it loads the real layout into a test engine, presses
 * controls by their path and checks what reaches the player hub, the stored preferences and the
 * fake services. The Admin fixture installs those fakes in process-wide slots, so its constructor
 * resets shared state before loading the layout and its destructor takes the fakes out again. Only
 * one fixture may therefore live at a time. List contents are filled when the panel is shown, so
 * tests prepare their data before calling show().
 */
#include "admin/PanelAdmin.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/PlayerPrefsX.h"
#include "core/WorldEvents.h"
#include "creatures/AdminPets.h"
#include "environment/AdminWeather.h"
#include "game/GameComponents.h"
#include "world/AdminIsland.h"

#include "base/PlayerPets.h"
#include "environment/AtmosphereCreator.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ids have gaps on purpose of the checks: list entry 1 is id 4, so an index mistaken for an id
// shows up. Axe and Sword share the RightArm slot, which the equipping test needs, and the stack
// sizes 10 and 1 tell Stick and Axe apart in the count field.
const char* kItems = R"(<item_templates><properties>
  <type_list id="armor" type="Helmet,Armor,Pants,Boots,Hand" k="1" />
  <type_list id="weapon" type="Axe,Pick,Bow,Sword,Special" k="1" /></properties>
  <item_template item_id="1" name="Stick" type="Resource" max_stack="10" />
  <item_template item_id="4" name="Axe" slot="RightArm" type="Axe" max_stack="1" durability="40" />
  <item_template item_id="5" name="Sword" slot="RightArm" type="Sword" max_stack="1" durability="60" />
</item_templates>)";

// Stands in for the player's place in the world. A teleport is recorded but does not move `at`, so
// a test that needs another position sets it itself.
struct Scene final : PlayerScene {
    glm::vec3 at{1, 2, 3};
    std::vector<glm::vec3> teleports;
    glm::vec3 position() const override { return at; }
    void Teleport(const glm::vec3& p, const glm::quat&) override { teleports.push_back(p); }
};

struct Pet final : PlayerPets {
    bool IsInit() const override { return active; }
    bool active = true;
};

// SetPetHP changes hp, while AddPetHP only records its argument. A test can thus tell which of the
// two calls the panel made.
struct Pets final : AdminPets {
    std::vector<Creature> TamableCreatures() override { return {{"Raptor", nullptr}, {"Parrot", nullptr}}; }
    float PetHP() override { return hp; }
    float PetMaxHP() override { return 200; }
    void SetPetHP(float v) override { hp = v; }
    void AddPetHP(float c) override { changes.push_back(c); }
    void AddPet(int i) override { added.push_back(i); }
    float hp = 50;
    std::vector<float> changes;
    std::vector<int> added;
};

// All setters write to one list, so a comparison checks the order of the calls as well as their
// values.
struct Weather final : AdminWeather {
    std::vector<std::string> Weathers() override { return {"Clear", "Storm", "Snow"}; }
    void SetUse(bool u) override { calls.push_back(std::string("use ") + (u ? "on" : "off")); }
    void SetRainNow(bool r) override { calls.push_back(std::string("rain ") + (r ? "on" : "off")); }
    void SetWeather(int i) override { calls.push_back("weather " + std::to_string(i)); }
    void SetClouds(int c) override { calls.push_back("clouds " + std::to_string(c)); }
    std::vector<std::string> calls;
};

// The returned optional always holds a value, even when that value is false: the overlay exists
// and is merely off.
struct Island final : AdminIsland {
    std::optional<bool> FpsActive() override { return fps; }
    void SetFpsActive(bool on) override { fps = on; }
    bool fps = false; ///< the island has a frame-rate overlay, and no console
};

// Listeners are registered as plain functions, which cannot capture a fixture, so their results go
// to globals that the Admin constructor resets.
int g_teleports = 0;
std::vector<SkillsEnum> g_skills;
void onTeleport(const EventPlayerTeleport&) {
    ++g_teleports;
}
void onSkill(const EventNewSkill& e) {
    g_skills.push_back(e.skill);
}

// The panel from its layout over a fresh hub with a two-item table, in a debug build.
struct Admin {
    // Declared first because ui is built from its engine. Members are destroyed in reverse order,
    // so the engine outlives the fakes; that is why the destructor body uninstalls them before any
    // member goes.
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    Scene scene;
    Pet pet;
    Pets pets;
    Weather weather;
    Island island;
    FakeNotifications push;
    FakeAnalytics analytics;
    PanelAdmin* panel = nullptr;

    explicit Admin(bool debugBuild = true) {
        engine::Log::setStderr(false);
        // Has to be set before the layout is loaded: the panel reads it at creation and removes
        // its own object outside a debug build.
        BuildSettings::isDebug = debugBuild;
        Localization::instance().Unload();
        // The event hub is shared by the whole process, so listeners left from elsewhere go before
        // this fixture adds its own.
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventPlayerTeleport>(&onTeleport);
        Events::instance().AddListener<EventNewSkill>(&onSkill);
        g_teleports = 0;
        g_skills.clear();
        // Parsed tables are shared as well; they are dropped before the texts of this fixture are
        // provided, and both texts are in place before the new game begins.
        ParseObjects::instance().clearAll();
        h->assets().provideText("data/items", kItems);
        h->assets().provideText("data/default_value", R"(<default>
            <ArmorK>1</ArmorK><WeaponK>1</WeaponK><DEFAULT_HP>100</DEFAULT_HP><DEFAULT_FOOD>100</DEFAULT_FOOD>
            <DEFAULT_OXYGEN>100</DEFAULT_OXYGEN><DEFAULT_ATTACK>5</DEFAULT_ATTACK>
            <DEFAULT_ATTACK_SPEED>1000</DEFAULT_ATTACK_SPEED><DEFAULT_ATTACK_RANGE>2</DEFAULT_ATTACK_RANGE>
            <DEFAULT_DEFENSE>2</DEFAULT_DEFENSE><RESOURCE_COLLECT_SPEED>1000</RESOURCE_COLLECT_SPEED></default>)");
        PlayerScene::Install(&scene);
        PlayerPets::Install(&pet);
        AdminPets::Install(&pets);
        AdminWeather::Install(&weather);
        AdminIsland::Install(&island);
        MyPlayer::NewGame();
        MyPlayer::InfinityStat = false;
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        {
            // Anything logged above Info while the layout loads or during the first frame fails
            // the test, so a broken link in the layout is reported with its own text. The failure
            // is not fatal and the test goes on.
            engine::LogCapture log;
            engine::UiLayout::load(h.engine(), "ui/admin");
            h.step();
            for (const auto& line : log.lines())
                if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "ui/admin: " << line.text;
        }
        // The search includes inactive objects, since the panel is hidden until opened. The result
        // is null when the panel has removed itself.
        panel = h->findObjectOfType<PanelAdmin>(true);
    }
    // Puts the static switches and service slots back, so that nothing in the process still points
    // at this fixture's fakes.
    ~Admin() {
        MyPlayer::InfinityStat = false;
        MyPlayer::NewGame();
        PlayerScene::Install(nullptr);
        PlayerPets::Install(nullptr);
        AdminPets::Install(nullptr);
        AdminWeather::Install(nullptr);
        AdminIsland::Install(nullptr);
        Events::instance().ClearAllListeners();
        ParseObjects::instance().clearAll();
        BuildSettings::isDebug = false;
        engine::Log::setStderr(true);
    }
    // Runs one frame after opening, so the checks see the panel after an update.
    void show() {
        panel->Show();
        h.step();
    }
    /// Puts the text in the field as a paste would (no per-key filter) and presses the button.
    bool enter(const std::string& field, const std::string& text, const std::string& button) {
        ui.find("Admin/Panel/" + field)->getComponent<engine::InputField>()->setText(text);
        return ui.click("Admin/Panel/" + button);
    }
    static MyPlayer& hub() { return MyPlayer::instance(); }
    int positions() const { return int(panel->positionDropDown->options().size()); }
};

} // namespace

TEST(PanelAdmin, outsideADebugBuildThePanelIsGoneAndCannotBeShown) {
    {
        // Kept in its own block: its destructor empties the service slots, which must happen
        // before the second fixture fills them.
        Admin a(false);
        EXPECT_EQ(a.panel, nullptr);
        EXPECT_EQ(a.ui.find("Admin/Panel"), nullptr) << "it removed its object at creation";
        EXPECT_NE(a.ui.find("Admin/Back"), nullptr);
        EXPECT_FALSE(a.ui.active("Admin/Back"));
    }
    Admin a;
    ASSERT_NE(a.panel, nullptr);
    EXPECT_FALSE(a.ui.active("Admin/Panel")) << "hidden until opened";
    // The flag is tested again on showing, not only at creation: a panel that already exists stays
    // closed while it is off.
    BuildSettings::isDebug = false;
    a.show();
    EXPECT_FALSE(a.ui.active("Admin/Panel"));
    BuildSettings::isDebug = true;
    a.show();
    EXPECT_TRUE(a.ui.active("Admin/Panel"));
    EXPECT_TRUE(a.ui.active("Admin/Back"));
    ASSERT_TRUE(a.ui.click("Admin/Panel/Close")) << a.ui.lastError();
    EXPECT_FALSE(a.ui.active("Admin/Panel"));
    EXPECT_FALSE(a.ui.active("Admin/Back"));
}

TEST(PanelAdmin, showingFillsTheListsAndTheControlsFromTheGame) {
    Admin a;
    Balance::golds(1234);
    a.hub().bag.size = 31;
    a.hub().skills.SetSkillActive(SkillsEnum::Heal, true);
    // 25 of the default 100 health gives the 0.25 expected from the slider below.
    a.hub().stats.SetStatValue(StatEnum::HP, 25);
    a.show();
    const auto& items = a.panel->itemDropDown->options();
    ASSERT_EQ(items.size(), 3u);
    // Localization was unloaded by the fixture, so the label carries the bare key with its '#'.
    EXPECT_EQ(items[0].text, "[ID 1] #GameIconStickInfo") << "with the localised name";
    EXPECT_EQ(items[1].text, "[ID 4] #GameIconAxeInfo");
    EXPECT_EQ(a.panel->petDropDown->options().size(), 2u);
    EXPECT_EQ(a.ui.text("Admin/Panel/goldInputField"), "1234");
    EXPECT_EQ(a.ui.text("Admin/Panel/bagSizeInputField"), "31");
    EXPECT_TRUE(a.ui.isOn("Admin/Panel/ToggleSkillHeal"));
    EXPECT_FALSE(a.ui.isOn("Admin/Panel/ToggleSkillFireboll"));
    EXPECT_FLOAT_EQ(a.ui.sliderValue("Admin/Panel/sliderHP"), 0.25f);
    EXPECT_FLOAT_EQ(a.ui.sliderValue("Admin/Panel/sliderEnergy"), 0.25f) << "the pet's 50 of 200";
    EXPECT_EQ(a.ui.text("Admin/Panel/textPosition"), "(1.0, 2.0, 3.0)");

    // The Axe is chosen first, so that going back to entry 0 is a real change and must write the
    // Stick's 10 over the 1.
    ASSERT_TRUE(a.ui.choose("Admin/Panel/itemDropDown", 1)) << a.ui.lastError();
    EXPECT_EQ(a.ui.text("Admin/Panel/itemInputField"), "1") << "the count takes the item's stack size";
    ASSERT_TRUE(a.ui.choose("Admin/Panel/itemDropDown", 0));
    EXPECT_EQ(a.ui.text("Admin/Panel/itemInputField"), "10");
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleSkillFireboll")) << a.ui.lastError();
    EXPECT_TRUE(a.hub().skills.GetSkillActive(SkillsEnum::Fireboll));
    // Fireboll alone is expected: neither activating Heal directly nor showing its toggle as on
    // may raise the event.
    EXPECT_EQ(g_skills, std::vector<SkillsEnum>{SkillsEnum::Fireboll});
    // The reset fills the skill's time up to its full cooldown; it does not set it to zero.
    a.hub().skills.SetSkillTime(SkillsEnum::Speed, 0);
    ASSERT_TRUE(a.ui.click("Admin/Panel/ResetSkillCD"));
    EXPECT_FLOAT_EQ(a.hub().skills.GetSkillTime(SkillsEnum::Speed),
                    a.hub().skills.GetSkillCoolDown(SkillsEnum::Speed));
}

TEST(PanelAdmin, thePositionListIsScenePointsThenStoredPositionsAndOnlyStoredOnesDelete) {
    Admin a;
    for (glm::vec3 p : {glm::vec3(10, 0, 0), glm::vec3(20, 0, 0)}) {
        engine::GameObject* point = a.h->createObject("point");
        point->transform().setPosition(p);
        a.panel->points.push_back(point);
    }
    // With two scene points in front, these take entries 2 to 4, so entry 3 is stored position 3 -
    // 2 = 1, the second one.
    PlayerPrefsX::SetVector3Array(std::string(PanelAdmin::PositionsKey),
                                  {{1, 1, 1}, {2.26f, -2, 0}, {3, 3, 3}});
    a.show();
    ASSERT_EQ(a.positions(), 5);
    EXPECT_EQ(a.panel->positionDropDown->options()[3].text, "(2.3, -2.0, 0.0)")
        << "entry 3: the second stored";

    // The selection is changed silently, so the button has to read the list's current entry when
    // it is pressed.
    a.panel->positionDropDown->setValueWithoutNotify(3);
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnTeleportPosition"));
    ASSERT_EQ(a.scene.teleports.size(), 1u);
    // The label rounds 2.26 to 2.3, but the teleport must use the stored value and not the text.
    EXPECT_EQ(a.scene.teleports[0], glm::vec3(2.26f, -2, 0));
    EXPECT_EQ(g_teleports, 1);

    a.panel->positionDropDown->setValueWithoutNotify(1);
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnDeletePosition"));
    EXPECT_EQ(a.positions(), 5) << "a scene point cannot be deleted";
    // Removing entry 3 must erase stored index 1 and keep its neighbours; using the list index
    // unchanged would miss it.
    a.panel->positionDropDown->setValueWithoutNotify(3);
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnDeletePosition"));
    EXPECT_EQ(PlayerPrefsX::GetVector3Array(std::string(PanelAdmin::PositionsKey)),
              (std::vector<glm::vec3>{{1, 1, 1}, {3, 3, 3}}));
    EXPECT_EQ(a.positions(), 4);

    // The new entry takes the player's position at the moment of the press and goes to the end of
    // the list.
    a.scene.at = {7, 8, 9};
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnAddPosition"));
    EXPECT_EQ(a.panel->positionDropDown->options().back().text, "(7.0, 8.0, 9.0)");
    EXPECT_EQ(PlayerPrefsX::GetVector3Array(std::string(PanelAdmin::PositionsKey)).size(), 3u)
        << "stored at once, for every slot and later runs";
}

TEST(PanelAdmin, anAddedEquipmentItemIsEquippedOnlyIntoAnEmptySlot) {
    Admin a;
    a.show();
    ASSERT_TRUE(a.ui.choose("Admin/Panel/itemDropDown", 1)) << a.ui.lastError();
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnAddItem"));
    auto axes = a.hub().items.GetItemsWithName("Axe");
    ASSERT_EQ(axes.size(), 1u);
    // The hand was empty, so the Axe goes straight into it, with the full durability from the
    // table.
    EXPECT_TRUE(axes[0]->isEquipped);
    EXPECT_EQ(axes[0]->itemDurability, 40);

    ASSERT_TRUE(a.ui.choose("Admin/Panel/itemDropDown", 2)); // a sword for the hand the axe holds
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnAddItem"));
    ASSERT_NE(a.hub().items.GetItemWithName("Sword"), nullptr);
    EXPECT_FALSE(a.hub().items.GetItemWithName("Sword")->isEquipped) << "the slot is taken: only added";
    EXPECT_TRUE(a.hub().items.GetItemWithName("Axe")->isEquipped);

    ASSERT_TRUE(a.ui.choose("Admin/Panel/itemDropDown", 0));
    // The count is typed after the choice because choosing an item overwrites the field: 7 has to
    // win over the Stick's stack size of 10. A Stick has no slot and stays unequipped.
    ASSERT_TRUE(a.enter("itemInputField", "7", "BtnAddItem"));
    EXPECT_EQ(a.hub().items.GetItemCountByTemplateId("Stick"), 7);
    EXPECT_FALSE(a.hub().items.GetItemWithName("Stick")->isEquipped);

    // The equipped Axe has to go too, not just the loose items.
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnRemoveAll"));
    EXPECT_TRUE(a.hub().items.Items.empty());
}

// A valid 40 is entered first, so a bad text that was read as zero, or cut short, would show as a
// changed value.
TEST(PanelAdmin, numbersAreReadWholeAndAnInvalidOneChangesNothing) {
    struct Case {
        const char* field;
        const char* button;
        std::function<float()> read;
    };
    const std::vector<Case> cases = {
        {"goldInputField", "BtnSetGold", [] { return Balance::golds(); }},
        {"eggInputField", "BtnSetEgg", [] { return Balance::crystalEgg(); }},
        {"bagSizeInputField", "BtnBagSize", [] { return float(MyPlayer::instance().bag.size); }},
    };
    for (const Case& k : cases) {
        // A new fixture for each field starts a new game, so no case sees the values of the one
        // before.
        Admin a;
        a.show();
        ASSERT_TRUE(a.enter(k.field, "40", k.button)) << a.ui.lastError();
        ASSERT_EQ(k.read(), 40) << k.field;
        // What the whole-number field lets through can still be no number.
        for (const char* bad : {"", "-", "99999999999"}) {
            ASSERT_TRUE(a.enter(k.field, bad, k.button));
            EXPECT_EQ(k.read(), 40) << k.field << " '" << bad << "'";
        }
    }
    Admin a;
    a.show();
    // This text is a proper number, so the refusal has to come from a range check and not from the
    // parsing; 25 is the size a new game starts with.
    ASSERT_TRUE(a.enter("bagSizeInputField", "-4", "BtnBagSize"));
    EXPECT_EQ(a.hub().bag.size, 25) << "a negative bag is refused";
    ASSERT_TRUE(a.enter("itemInputField", "x", "BtnAddItem"));
    EXPECT_TRUE(a.hub().items.Items.empty());
}

// Blanks, a plus sign, a hexadecimal prefix or trailing characters make the whole text invalid,
// instead of yielding the digits that could be read.
TEST(PanelAdmin, aNumberIsTheWholeTextOrNone) {
    for (const char* bad : {"", "12a", "1.5", " 5", "5 ", "+5", "--3", "99999999999", "0x10"})
        EXPECT_EQ(PanelAdmin::ReadInt(bad), std::nullopt) << "'" << bad << "'";
    EXPECT_EQ(PanelAdmin::ReadInt("-3"), -3);
    // The largest 32-bit int is still accepted, which pins the upper limit exactly.
    EXPECT_EQ(PanelAdmin::ReadInt("2147483647"), 2147483647);
    // Some number parsers accept "nan" and "inf", and "1e999" is too large for a float; none of
    // them may come through as a value.
    for (const char* bad : {"", "1,2,3", "1..2", "nan", "inf", "1e999", "12 "})
        EXPECT_EQ(PanelAdmin::ReadNumber(bad), std::nullopt) << "'" << bad << "'";
}

TEST(PanelAdmin, theHourAcceptsACommaOrAPointAsDecimalSeparator) {
    struct Case {
        const char* text;
        float hour; ///< -1: unchanged
    } cases[] = {{"12,5", 12.5f}, {"12.5", 12.5f}, {"7", 7},   {"12,5,1", -1},
                 {"noon", -1},    {"", -1},        {"inf", -1}};
    for (const Case& k : cases) {
        Admin a;
        auto* sky = a.h->createObject("sky")->addComponent<AtmosphereCreator>();
        // No accepted text in the table gives -1, so finding it afterwards proves the hour was
        // left alone.
        sky->currentHour = -1;
        a.show();
        ASSERT_TRUE(a.enter("timeInputField", k.text, "BtnSetTime"));
        EXPECT_FLOAT_EQ(sky->currentHour, k.hour) << k.text;
    }
    Admin a; // an island without a sky: nothing to set, nothing breaks
    a.show();
    EXPECT_TRUE(a.enter("timeInputField", "3", "BtnSetTime"));
}

TEST(PanelAdmin, frozenStatsStopDamageAndHungerButTheSliderStillSetsHealth) {
    Admin a;
    a.show();
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleInfinityStat"));
    EXPECT_TRUE(MyPlayer::InfinityStat);
    MyPlayer& p = a.hub();
    // Values are compared with those from before the losses, so the test does not depend on the
    // defaults.
    const float hp = p.stats.GetStatValue(StatEnum::HP), food = p.stats.GetStatValue(StatEnum::FOOD),
                oxygen = p.stats.GetStatValue(StatEnum::OXYGEN);
    p.AddHP(-30, PlayerDeathReason::Wound);
    p.AddFood(-30);
    p.AddOxygen(-30);
    EXPECT_EQ(p.stats.GetStatValue(StatEnum::HP), hp);
    EXPECT_EQ(p.stats.GetStatValue(StatEnum::FOOD), food);
    EXPECT_EQ(p.stats.GetStatValue(StatEnum::OXYGEN), oxygen);

    // Freezing blocks changes made through AddHP, while the slider sets the share of health
    // directly. The tolerance of 0.02 allows 2 points out of 100.
    ASSERT_TRUE(a.ui.setSlider("Admin/Panel/sliderHP", 0.5f)) << a.ui.lastError();
    EXPECT_NEAR(p.stats.GetStatValue(StatEnum::HP) / p.stats.GetStatValue(StatEnum::MAX_HP), 0.5f, 0.02f);
    ASSERT_TRUE(a.ui.setSlider("Admin/Panel/sliderEnergy", 0.5f));
    // Half of the pet's 200 is 100, and 4 is the same 2 percent tolerance.
    EXPECT_NEAR(a.pets.hp, 100, 4);
    EXPECT_EQ(a.pets.changes, std::vector<float>{0}) << "followed by a zero change";

    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleInfinityStat"));
    p.AddHP(-10, PlayerDeathReason::Wound);
    // From about 50, a loss of 10 leaves about 40. The limit of 45 still separates the two when
    // the slider is 2 points off: 42 passes and an unchanged 48 does not.
    EXPECT_LT(p.stats.GetStatValue(StatEnum::HP), p.stats.GetStatValue(StatEnum::MAX_HP) * 0.5f - 5);
}

TEST(PanelAdmin, weatherPetsOverlaysFlagsAndTestEventsReachTheirOwners) {
    Admin a;
    a.show();
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleRainNow"));
    ASSERT_TRUE(a.ui.choose("Admin/Panel/weatherDropDown", 2)) << a.ui.lastError();
    ASSERT_TRUE(a.ui.choose("Admin/Panel/cloudDropDown", 4));
    // The choices above were made with custom weather off; dropping their calls leaves only what
    // the switch itself sends.
    a.weather.calls.clear();
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleUseCustomWeather"));
    // The weather index is passed as chosen, while cloud entry 4 arrives as 5: that list is offset
    // by one.
    EXPECT_EQ(a.weather.calls, (std::vector<std::string>{"use on", "rain on", "weather 2", "clouds 5"}))
        << "switching it on applies the panel's choices at once";

    ASSERT_TRUE(a.ui.choose("Admin/Panel/petDropDown", 1));
    ASSERT_TRUE(a.ui.click("Admin/Panel/BtnAddPet"));
    EXPECT_EQ(a.pets.added, std::vector<int>{1});

    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleUseFPS"));
    EXPECT_TRUE(a.island.fps);
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleUseConsole")) << "an island without a console: nothing";

    int adsRefresh = 0;
    // The listener must be a plain function, and a local class cannot have static data members, so
    // the counter's address is kept in a static inside a function.
    struct Count {
        static void on(const EventBuyItemEnd&) { ++*counter(); }
        static int*& counter() {
            static int* c = nullptr;
            return c;
        }
    };
    Count::counter() = &adsRefresh;
    Events::instance().AddListener<EventBuyItemEnd>(&Count::on);
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleNoAds"));
    EXPECT_TRUE(Balance::noAds());
    // Switching ads off announces itself through the purchase event, exactly once.
    EXPECT_EQ(adsRefresh, 1);
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleNoAds"));
    EXPECT_FALSE(Balance::noAds());

    ASSERT_TRUE(a.ui.click("Admin/Panel/GenerateTestPush"));
    // The text holds characters beyond ASCII, one of them four bytes long in UTF-8, and has to
    // arrive unchanged.
    EXPECT_EQ(a.push.calls, std::vector<std::string>{"4 Test Title\u2764 Test message\U0001F60A 10 0"});
    ASSERT_TRUE(a.ui.click("Admin/Panel/GenerateTestEvent"));
    EXPECT_EQ(a.analytics.calls, std::vector<std::string>{"TEST/TEST/TEST"});
}

TEST(PanelAdmin, theMemoryPressureTestStopsAtItsCapAndFreesWhenSwitchedOff) {
    Admin a;
    // A small cap is reached within a few frames: two frames give 2 textures, and four more stop
    // at 3 instead of 6.
    a.panel->memoryLoadCap = 3;
    a.show();
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleMemoryLoad"));
    a.h.frames(2);
    EXPECT_EQ(a.panel->textureToLoad.size(), 2u) << "one texture a frame";
    a.h.frames(4);
    ASSERT_EQ(a.panel->textureToLoad.size(), 3u) << "never past the cap";
    // With a single owner, clearing the list is enough to release the texture.
    EXPECT_EQ(a.panel->textureToLoad[0].use_count(), 1) << "held by the test alone";
    ASSERT_TRUE(a.ui.toggle("Admin/Panel/ToggleMemoryLoad"));
    a.h.step();
    EXPECT_TRUE(a.panel->textureToLoad.empty());
    // Further frames show that the loading has really stopped and does not begin to fill the list
    // again.
    a.h.frames(2);
    EXPECT_TRUE(a.panel->textureToLoad.empty()) << "the test has ended";
}

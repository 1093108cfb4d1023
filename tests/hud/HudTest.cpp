/*
 * Checks the in-game interface without a window: marker arithmetic, refill prices, the action
 * button, the game menu and the underwater overlay. The arithmetic tests call static functions
 * over tables of cases, while the others build small object trees in a test harness and advance
 * its clock by hand. The action button reaches the world through an installed InteractionWorld, so
 * a fake one stands in and counts the hits. Player, event and pause state is shared by the whole
 * process, so tests that lean on the player begin with a new game, and the fake world and the menu
 * listener are taken out again at the end.
 */
#include "hud/InteractionWorld.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "hud/PanelUnderwater.h"
#include "hud/SlidersController.h"
#include "hud/UIIndicator.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "base/MApplication.h"
#include "player/MyPlayer.h"
#include "base/UniqueObject.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fractions of a second are dropped, not rounded: 125.7 is two minutes and 5.7 seconds and reads
// "2:05", and 59.9 stays at "0:59" instead of turning into "1:00".
TEST(ScreenEdgeMarkers, countdownTextIsMinutesAndTwoDigitSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{125.7f, "2:05"}, {59.9f, "0:59"}, {600, "10:00"}, {90.4f, "1:30"}, {0, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(UIIndicator::SecondsToText(c.seconds), c.text) << c.seconds;
}

// The line from the centre is cut by the real screen edge, and the inset comes after. From (500,
// 250) towards (1500, 500) it reaches x = 1000 halfway, at y = 375, and only x is then pulled in
// by 20 to 980. Towards (2000, 2000) it reaches y = 500 after a seventh of the way, at x = 714.29,
// and y is pulled in to 490. Cutting at the inset border instead would give 370 in the first case.
TEST(ScreenEdgeMarkers, offScreenPointsSlideToTheBorderOnTheLineFromTheCentre) {
    const glm::vec2 screen{1000, 500}, half{20, 10};
    const struct {
        glm::vec2 at;
        std::optional<glm::vec2> expected;
    } cases[] = {
        {{500, 250}, std::nullopt},         // on screen: stays
        {{1500, 250}, glm::vec2{980, 250}}, // straight right: on the right border, inset by half its size
        {{1500, 500}, glm::vec2{980, 375}}, // right and up: where the line from the centre meets the edge
        {{-500, 250}, glm::vec2{20, 250}},
        {{500, -250}, glm::vec2{500, 10}},
        {{2000, 2000}, glm::vec2{714.2857f, 490}}, // the top is met before the right
    };
    for (const auto& c : cases) {
        auto got = UIIndicator::AdjustToFitInsideScreen(c.at, half, screen);
        // The two optionals must agree before either is read: a mismatch ends the test here, so
        // the expected point is present whenever the block below looks at it.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.at.x << "," << c.at.y;
        if (got) {
            EXPECT_NEAR(got->x, c.expected->x, 0.01f) << c.at.x << "," << c.at.y;
            EXPECT_NEAR(got->y, c.expected->y, 0.01f) << c.at.x << "," << c.at.y;
        }
    }
    // Read as pairs of end points, both lines have slope 1 and run side by side, so there is no
    // crossing to return.
    EXPECT_FALSE(UIIndicator::LineIntersectionPoint({0, 0}, {1, 1}, {0, 1}, {1, 2}));
}

// The price is the missing share of the bar times the base price. A pet bar at 3 of 4 costs a
// quarter of 50, 12.5, which goes down to the even 12; at 1 of 4 it costs 37.5, which goes up to
// the even 38. Rounding halves upwards would make the first one 13. A maximum of zero must not
// reach the division and costs the full base price.
TEST(StatBars, refillPricesRoundHalvesToTheEvenNeighbour) {
    const struct {
        float value, max;
        int base, price;
    } cases[] = {
        {49, 100, SlidersController::BASE_PRICE_HP, 51}, {0, 100, SlidersController::BASE_PRICE_HP, 100},
        {100, 100, SlidersController::BASE_PRICE_HP, 0}, {3, 4, SlidersController::BASE_PRICE_PET, 12},
        {1, 4, SlidersController::BASE_PRICE_PET, 38},   {30, 60, SlidersController::BASE_PRICE_FOOD, 30},
        {5, 0, SlidersController::BASE_PRICE_HP, 100}, // no maximum reads as empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlidersController::PriceFor(c.value, c.max, c.base), c.price) << c.value << "/" << c.max;
}

TEST(StatBars, refillStampsCountWholeSecondsFromTheirEpoch) {
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return engine::DateTime::fromParts(y, mo, d, h, mi, s).toSystem();
    };
    // Midnight on 3 March 2022 is the zero of the stamps.
    EXPECT_EQ(SlidersController::StampOf(at(2022, 3, 3, 0, 0, 0)), 0);
    // One day is 86400 seconds, and ten minutes and one second add 601.
    EXPECT_EQ(SlidersController::StampOf(at(2022, 3, 4, 0, 10, 1)), 86400 + 601);
}

/// The world's side of the action button: one resource tool table and counters of the hits.
struct FakeWorld : InteractionWorld {
    std::vector<engine::GameObject*> near;
    int gathers = 0, strikes = 0, activations = 0;
    const std::vector<engine::GameObject*>& Resources() override { return near; }
    // The first entry counts as the resource at hand; an empty list gives null.
    engine::GameObject* GetResource() override { return near.empty() ? nullptr : near.front(); }
    // Answers which tool a type of resource needs. The ids are the ones the icon test gives its
    // targets.
    std::optional<WeaponType> ResourceTool(int typeId) override {
        switch (typeId) {
        case 7:
            return WeaponType::Axe;
        case 4:
            return WeaponType::Pick;
        case 2:
            return WeaponType::Hand;
        case 99:
            return WeaponType::Sword; // no resource is gathered with a sword
        }
        // Ids outside the table, such as the 5 of the "Unknown" case, have no template and so no
        // tool.
        return std::nullopt;
    }
    // This and IsAnimal ask the same question, whether the object carries a UniqueObject, so the
    // fake cannot tell a tree from a beast. That choice has to come from the object's tag.
    bool IsResource(engine::GameObject& o) override { return o.getComponent<UniqueObject>() != nullptr; }
    bool IsAnimal(engine::GameObject& o) override { return o.getComponent<UniqueObject>() != nullptr; }
    // Goes by name, so that two objects with the same "InteractObject" tag can differ: the lever
    // can be used, the stone cannot.
    bool IsActivable(engine::GameObject& o) override { return o.name() == "Lever"; }
    void Activate(engine::GameObject&) override { ++activations; }
    void ResourceGather(UniqueObject&, int) override { ++gathers; }
    void PlayerAttackAnimals(UniqueObject&) override { ++strikes; }
};

class ActionButton : public ::testing::Test {
protected:
    // The new game and the fake world are in place before the panel is created and stepped, so the
    // panel never runs a frame without them.
    void SetUp() override {
        MyPlayer::NewGame();
        InteractionWorld::Install(&world);
        panel = h->createObject("Action")->addComponent<PanelInteraction>();
        h.step();
    }
    // The world is a member of the fixture and is destroyed before the harness, which is declared
    // ahead of it. Withdrawing the pointer here keeps later code from reaching a dead object.
    void TearDown() override { InteractionWorld::Install(nullptr); }
    engine::GameObject* target(const char* name, const char* tag, int typeId) {
        engine::GameObject* o = h->createObject(name);
        o->setTag(tag);
        // A type id of 0 means no UniqueObject at all, which is how the "Ghost" gets a creature's
        // tag without being a creature.
        if (typeId) o->addComponent<UniqueObject>()->typeId = typeId;
        return o;
    }
    engine::testing::Harness h;
    FakeWorld world;
    PanelInteraction* panel = nullptr;
};

TEST_F(ActionButton, eachKindOfTargetShowsItsIcon) {
    using I = PanelInteraction::Icon;
    using R = PanelInteraction::CheckResult;
    const struct {
        const char* name;
        const char* tag;
        int typeId;
        R kind;
        I icon;
    } cases[] = {
        {"Tree", "Resources", 7, R::Resource, I::Axe},
        {"Rock", "Resources", 4, R::Resource, I::Kirk},
        {"Bush", "Resources", 2, R::Resource, I::Hand},
        {"Odd", "Resources", 99, R::None, I::Sword},    // a tool no resource uses fails
        {"Unknown", "Resources", 5, R::None, I::Sword}, // no template
        {"Beast", "Animals", 1006, R::Animal, I::SwordAttack},
        {"Ghost", "Animals", 0, R::None, I::Sword}, // a creature tag without its object
        {"Lever", "InteractObject", 0, R::Activator, I::Hand},
        {"Stone", "InteractObject", 0, R::None, I::Sword}, // nothing to activate
        {"Rock2", "Untagged", 4, R::None, I::Sword},
    };
    // One panel goes through the cases in turn, so a refused target must also clear what the one
    // before it left: "Odd" comes right after "Bush" and has to turn the hand back into the sword.
    for (const auto& c : cases) {
        panel->selectObject = target(c.name, c.tag, c.typeId);
        EXPECT_EQ(panel->CheckAll(), c.kind != R::None) << c.name;
        EXPECT_EQ(panel->checkResult, c.kind) << c.name;
        EXPECT_EQ(panel->currentIcon(), c.icon) << c.name;
    }
}

// A hit takes three steps in order: CheckAll settles what the target is, the press turns that into
// the player's actionType, and ActionEvent, the frame of the blow, carries it out and sets the
// type back to NONE.
TEST_F(ActionButton, theHitFrameGathersOrStrikesWhatWasArmed) {
    panel->selectObject = target("Bush", "Resources", 2);
    ASSERT_TRUE(panel->CheckAll());
    panel->BtnActionClick();
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::RESOURCE_TAKE);
    panel->ActionEvent();
    EXPECT_EQ(world.gathers, 1);
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::NONE);

    panel->selectObject = target("Beast", "Animals", 1006);
    ASSERT_TRUE(panel->CheckAll());
    panel->BtnActionClick();
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::ANIMAL_ATTACK);
    panel->ActionEvent();
    EXPECT_EQ(world.strikes, 1);

    // With nothing targeted the press is a swing at the air, which hits nothing.
    panel->ClearSelectObject();
    panel->BtnActionClick();
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::ATTACK_FREE);
    panel->ActionEvent();
    // Still the one gather and the one strike from before; the free swing added nothing.
    EXPECT_EQ(world.gathers + world.strikes, 2);

    // While an action runs, presses are ignored; the cooldown then runs out on the game clock.
    panel->delay = 0.5f;
    panel->ActionStart();
    EXPECT_TRUE(panel->isBusy);
    // Cleared by hand so that an accepted press would show: with no target it would set
    // ATTACK_FREE again.
    MyPlayer::instance().actionType = EnumInteractionAction::NONE;
    panel->BtnActionClick();
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::NONE);
    // 0.6 seconds of scaled time outlasts the delay of 0.5.
    ASSERT_TRUE(h.runScaledSeconds(0.6));
    EXPECT_FALSE(panel->isBusy);
}

TEST_F(ActionButton, aDespawnedTargetIsDroppedAndTheIconGoesBackToTheSword) {
    engine::GameObject* tree = target("Tree", "Resources", 7);
    tree->getComponent<UniqueObject>()->uniqueId = 7000001;
    panel->selectObject = tree;
    ASSERT_TRUE(panel->CheckAll());
    // Another object's id: the despawn message reaches the panel but must leave its target alone.
    Events::instance().Raise(EventResourceDespawn(7000002, nullptr));
    EXPECT_EQ(panel->checkResult, PanelInteraction::CheckResult::Resource);
    Events::instance().Raise(EventResourceDespawn(7000001, nullptr));
    EXPECT_EQ(panel->checkResult, PanelInteraction::CheckResult::None);
    EXPECT_EQ(panel->currentIcon(), PanelInteraction::Icon::Sword);
}

// The range test casts from 10 above the player: to the target and to 10 above it.
TEST(ActionButtonRange, aTargetIsReachableOnlyWithinTheRangeAndWithNothingOfAnotherTagBetween) {
    engine::testing::Harness h;
    h->addSystem(std::make_unique<engine::PhysicsWorld>());
    MyPlayer::NewGame();
    auto* panel = h->createObject("Action")->addComponent<PanelInteraction>();
    engine::GameObject* me = h->createObject("Player");
    me->setTag("Player");
    panel->player = me;
    auto box = [&](const char* name, const char* tag, glm::vec3 at, glm::vec3 size) {
        engine::GameObject* o = h->createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    };
    // Centred at height 5 and 10 tall, so it stands on the ground and its own position is halfway
    // up.
    engine::GameObject* tree = box("Tree", "Resources", {0, 5, 4}, {1, 10, 1});
    engine::GameObject* far = box("FarTree", "Resources", {20, 5, 60}, {1, 10, 1});
    h.step();
    const float reach = MyPlayer::instance().stats.GetStatValue(StatEnum::ATTACK_RANGE);
    ASSERT_GT(reach, 15.f) << "the ray from 10 above the player needs the range to reach the ground";
    // The distance returned is measured from the player's own position, about 6.4 here, although
    // the rays start 10 higher.
    EXPECT_NEAR(panel->GetRange(tree), glm::length(glm::vec3(0, 5, 4)), 0.01f);
    EXPECT_EQ(panel->GetRange(far), 0) << "beyond the range";
    // A target's aim point is its "TargetObject" child when it has one.
    engine::GameObject* aim = h->createObject("TargetObject", &tree->transform());
    // Five below the tree's centre puts the aim point at (0, 0, 4), so the distance falls from 6.4
    // to 4.
    aim->transform().setLocalPosition({0, -5, 0});
    EXPECT_NEAR(panel->GetRange(tree), 4, 0.01f);
    // A wall of another tag across the upper ray.
    box("Wall", "StaticResource", {0, 10, 2}, {6, 2, 0.2f});
    // The wall spans heights 9 to 11 at z = 2. The upper ray runs level at 10 and meets it, while
    // the lower one has already sunk to about 5 there and passes beneath. One blocked ray is
    // enough to make the target unreachable.
    h.step();
    EXPECT_EQ(panel->GetRange(tree), 0);
}

// Lives outside the test because the listener is a plain function, which lets the same address be
// given to AddListener and RemoveListener. The test zeroes it before listening.
int g_menuClosed = 0;
void onMenuClosed(const EventMenuClose&) {
    ++g_menuClosed;
}

TEST(GameMenu, opensOnATabPausedAndClosesResumingWithItsMessage) {
    engine::testing::Harness h;
    engine::GameObject* root = h->createObject("PanelOption");
    std::array<engine::GameObject*, 3> pages{};
    const OptionTabs tabs[] = {OptionTabs::Bag, OptionTabs::Craft, OptionTabs::Settings};
    auto* menu = root->addComponent<PanelOption>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* toggle = h->createObject("Toggle" + std::to_string(i), &root->transform());
        menu->toggleGroup[int(tabs[i])] = toggle->addComponent<engine::Toggle>();
        pages[i] = h->createObject("Page" + std::to_string(i), &root->transform());
    }
    engine::GameObject* pet = h->createObject("TogglePet", &root->transform());
    // This toggle is registered like the others but never gets a page through SetTabPanel.
    menu->toggleGroup[int(OptionTabs::Pet)] = pet->addComponent<engine::Toggle>();
    // Init runs once the toggles are in their slots; the pages are attached after it.
    menu->Init();
    for (int i = 0; i < 3; ++i)
        menu->SetTabPanel(tabs[i], *pages[i]);
    root->setActive(false);
    EXPECT_FALSE(pet->activeSelf()); // a tab without its screen is not offered
    g_menuClosed = 0;
    Events::instance().AddListener<EventMenuClose>(&onMenuClosed);

    menu->ShowGroup(int(OptionTabs::Craft));
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(MApplication::pause());
    EXPECT_EQ(menu->SelectedTab(), int(OptionTabs::Craft));
    EXPECT_EQ((std::array<bool, 3>{pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
              (std::array<bool, 3>{false, true, false}));
    // The toggles are switched one by one, as a player's click would leave them, and the pages
    // must follow their values.
    menu->toggleGroup[int(OptionTabs::Bag)]->setIsOn(true);
    menu->toggleGroup[int(OptionTabs::Craft)]->setIsOn(false);
    EXPECT_TRUE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[1]->activeSelf());

    menu->Hide();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(MApplication::pause());
    EXPECT_EQ(g_menuClosed, 1);
    // A forced close resumes the game but raises nothing.
    menu->Show();
    // Show names no tab, so the menu comes back on the one whose toggle was left on.
    EXPECT_EQ(menu->SelectedTab(), int(OptionTabs::Bag));
    menu->HideForce();
    EXPECT_FALSE(MApplication::pause());
    EXPECT_EQ(g_menuClosed, 1);
    // The event hub outlives this test, so the listener must not stay behind in it.
    Events::instance().RemoveListener<EventMenuClose>(&onMenuClosed);
    // An index with no toggle gives null.
    EXPECT_EQ(menu->GetToggleTransform(99), nullptr);
}

TEST(UnderwaterOverlay, fadesInOncePulsesOnceFollowsTheOxygenAndGoesASecondAfterFadingOut) {
    engine::testing::Harness h;
    MyPlayer::NewGame();
    engine::GameObject* root = h->createObject("Underwater");
    root->setActive(false);
    auto* panel = root->addComponent<PanelUnderwater>();
    auto image = [&](const char* name) {
        engine::GameObject* o = h->createObject(name, &root->transform());
        auto* i = o->addComponent<engine::UiImage>();
        // Starts fully transparent, with three different colour parts, so a fade that touched more
        // than the alpha would be noticed.
        i->setColour({0.1f, 0.2f, 0.3f, 0});
        return i;
    };
    engine::UiImage* dark = image("Dark");
    engine::UiImage* warning = image("Hungry");
    engine::UiImage* bar = image("Oxygen");
    warning->gameObject().setActive(false);
    panel->DarkPanel = dark;
    panel->OxygenHungryPanel = warning;
    panel->OxygenSlider = bar;
    panel->UnderwaterDarkAlpha = 0.5f;
    // Runs whole frames of 0.02 seconds, 50 to the second. Adding 0.5 makes the cast round to the
    // nearest frame: 0.6 seconds is 30 frames.
    auto seconds = [&](double s) { h.frames(int(s * 50 + 0.5), 0.02); };

    panel->Show();
    seconds(0.6);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_NEAR(dark->colour().a, 0.5f, 0.01f);
    EXPECT_EQ(glm::vec3(dark->colour()), glm::vec3(0.1f, 0.2f, 0.3f)) << "the tint keeps its colour";
    panel->Show();
    h.step(0.02);
    EXPECT_NEAR(dark->colour().a, 0.5f, 0.01f) << "a second show fades nothing again";

    // The bar follows the oxygen while the overlay shows.
    MyPlayer& hub = MyPlayer::instance();
    // Takes three quarters of the maximum from a new player's full supply, leaving the 0.25
    // expected of the bar.
    hub.AddOxygen(-0.75f * hub.stats.GetStatValue(StatEnum::MAX_OXYGEN));
    seconds(0.6);
    EXPECT_NEAR(bar->fillAmount(), 0.25f, 0.01f);

    // Out of oxygen: the warning pulses between 0.3 and 0.7; a second call does not restart it.
    panel->DoPulseBack();
    EXPECT_TRUE(warning->gameObject().activeSelf());
    seconds(0.35);
    const float mid = warning->colour().a;
    EXPECT_GT(mid, 0.35f);
    EXPECT_LT(mid, 0.7f);
    panel->DoPulseBack();
    // No frame has run since the first reading, so the values must match exactly; a restarted
    // pulse would have jumped.
    EXPECT_EQ(warning->colour().a, mid);

    // Hidden: both fade out, the warning goes with its fade, the panel a second after the tint's.
    panel->Hide();
    seconds(0.6);
    EXPECT_FALSE(warning->gameObject().activeSelf());
    EXPECT_NEAR(dark->colour().a, 0, 0.01f);
    // The tint is gone after 0.6 seconds but the panel is still in its extra second; the next 1.1
    // seconds carry it past the end.
    EXPECT_TRUE(root->activeSelf());
    seconds(1.1);
    EXPECT_FALSE(root->activeSelf());
    hub.AddOxygen(hub.stats.GetStatValue(StatEnum::MAX_OXYGEN));
    seconds(0.6);
    EXPECT_NEAR(bar->fillAmount(), 0.25f, 0.01f) << "a hidden overlay's bar stands still";

    // Diving again while the panel is about to go keeps it.
    panel->Show();
    seconds(0.6);
    panel->Hide();
    // Long enough for the fade to finish, too short for the panel to go. The second Show must call
    // off the pending removal, and the two seconds after it would expose one that still fired.
    seconds(0.7);
    panel->Show();
    seconds(2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_NEAR(bar->fillAmount(), 1, 0.01f) << "shown again, the bar reads the oxygen at once";
}

} // namespace

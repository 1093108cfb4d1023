// World activators: states advancing, their saves per island, the donation point and its window,
// the loot point and the quest it makes, over a fresh hub with a small item table.
#include "activators/Activator.h"
#include "activators/ActivatorManager.h"
#include "activators/ActivatorQuestStates.h"
#include "activators/ActivatorStateKinds.h"
#include "activators/DonatorWindow.h"

#include "quests/CurrentIncendentsCollection.h"

#include "base/CurrentIsland.h"
#include "base/LoadSaveHelper.h"
#include "base/PlayerActionLog.h"
#include "base/SaveLoad.h"
#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "flow/SaveController.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Verdane::Incendent::Activator;
using Verdane::Incendent::ActivatorSave;
using Verdane::Incendent::CurrentIncendentsCollection;
using Verdane::Incendent::DonatorWindow;

// The only items the tests know. Mithril is left out, and the loot test relies on that. Each stack
// holds 100, more than a test ever gives of one item.
const char* kItems = R"(<item_templates><properties>
  <type_list id="armor" type="Helmet,Armor,Pants,Boots,Hand" k="1" />
  <type_list id="weapon" type="Axe,Pick,Bow,Sword,Special" k="1" /></properties>
  <item_template item_id="1" name="Stone" type="Resource" max_stack="100" />
  <item_template item_id="2" name="Wood" type="Resource" max_stack="100" />
  <item_template item_id="3" name="Rope" type="Resource" max_stack="100" />
  <item_template item_id="4" name="Iron" type="Resource" max_stack="100" />
</item_templates>)";

/// Keeps what the producers report.
struct RecordedLog final : PlayerActionLog {
    // Copies, in the order they were reported, so a test can look at them after the producer is
    // done.
    std::vector<PlayerAction> actions;
    void AddAction(const PlayerAction& a) override { actions.push_back(a); }
};

/// A state that counts what happens to it; activable, and activation hands on.
class CountingState : public ActivatorState {
public:
    // Three separate ways to meet a state: reached in play, restored as the current one by a load,
    // and passed over by a load because the save is already beyond it.
    int came = 0, loaded = 0, skipped = 0;
    // Lets a test count the calls of one load apart from those made earlier.
    void reset() { came = loaded = skipped = 0; }
    bool IsActivable() override { return true; }
    // One activation always leaves this state behind, which makes it a simple step before or after
    // the state under test.
    void OnActivate() override { Next(); }
    void OnStateCome() override { ++came; }
    void OnStateLoad() override { ++loaded; }
    void OnStateSkip() override { ++skipped; }
};

// CurrentIsland is given the plain function below, which can hold no state of its own, so a test
// moves to another island by changing this number.
std::int16_t g_island = 0;
std::int16_t island() {
    return g_island;
}

// Also a global because its listener is a plain function. SetUp puts it back to zero, or counts
// would run on from test to test.
int g_newQuests = 0;
void onNewQuest(const EventNewQuest&) {
    ++g_newQuests;
}

class Activators : public ::testing::Test {
protected:
    // The order matters in places: the parsed tables are cleared before the small ones are
    // provided, the listener is added after the old ones are cleared, and the new game starts once
    // tables, slot and island are set. The balance is then put to zero, so the tests can compare
    // gold with plain sums.
    void SetUp() override {
        engine::Log::setStderr(false);
        ParseObjects::instance().clearAll();
        h->assets().provideText("data/items", kItems);
        h->assets().provideText("data/default_value", R"(<default>
            <ArmorK>1</ArmorK><WeaponK>1</WeaponK><DEFAULT_HP>100</DEFAULT_HP><DEFAULT_FOOD>100</DEFAULT_FOOD>
            <DEFAULT_OXYGEN>100</DEFAULT_OXYGEN><DEFAULT_ATTACK>5</DEFAULT_ATTACK>
            <DEFAULT_ATTACK_SPEED>1000</DEFAULT_ATTACK_SPEED><DEFAULT_ATTACK_RANGE>2</DEFAULT_ATTACK_RANGE>
            <DEFAULT_DEFENSE>2</DEFAULT_DEFENSE><RESOURCE_COLLECT_SPEED>1000</RESOURCE_COLLECT_SPEED></default>)");
        SaveController::SetCurrentSlot(0);
        CurrentIncendentsCollection::Reset();
        g_island = 0;
        CurrentIsland::Install(&island);
        PlayerActionLog::Install(&log);
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventNewQuest>(&onNewQuest);
        g_newQuests = 0;
        RegisterGameComponents();
        ActivatorManager::Instance().Clear();
        MyPlayer::NewGame();
        Balance::golds(0);
    }
    // The action log is a member of this fixture, so it has to be uninstalled here, before it is
    // destroyed. Pending writes are waited for first, while the harness still stands.
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        ActivatorManager::Instance().Clear();
        MyPlayer::NewGame();
        PlayerActionLog::Install(nullptr);
        CurrentIsland::Install(nullptr);
        Events::instance().ClearAllListeners();
        CurrentIncendentsCollection::Reset();
        ParseObjects::instance().clearAll();
        engine::Log::setStderr(true);
    }
    /// An activator named `name` with the states the caller adds; it registers at the next step.
    engine::GameObject* object(const std::string& name, std::int32_t id) {
        engine::GameObject* o = h->createObject(name);
        auto* a = o->addComponent<Activator>();
        // The id is what ties an activator to its save record, together with the island.
        a->uniqueId = id;
        a->mapIcon = "MapWell";
        a->questIcon = "Stone";
        // A child that stands for the activator's collider: the tests expect it active while the
        // activator can be used and inactive once it is finished.
        engine::GameObject* glow = h->createObject("Glow", &o->transform());
        a->activeCollider = glow;
        return o;
    }
    static Activator& act(engine::GameObject* o) { return *o->getComponent<Activator>(); }
    // The live list and not a copy, so each call shows the quests as they are at that moment.
    static CurrentIncendentsCollection::List& started() { return CurrentIncendentsCollection::Current().GetStarted(); }
    static int held(const std::string& item) { return MyPlayer::instance().items.GetItemCountByTemplateId(item); }

    engine::testing::Harness h;
    RecordedLog log;
};

TEST_F(Activators, aUseThenASignalPassOnInOneActivationAndTheLastStateFinishesTheActivator) {
    engine::GameObject* o = object("Old Totem(Clone)", 3);
    // The states run in the order their components are added, here use, signal, counting.
    auto* use = o->addComponent<ActivatorStateUse>();
    use->createQuest = true;
    use->questCount = 2;
    use->questTextDesc = "TaskUseTotem";
    use->rewards = {{RewardType::gold, "GOLD", 30}};
    o->addComponent<ActivatorStateSignal>();
    auto* third = o->addComponent<CountingState>();
    h.step();
    Activator& a = act(o);
    ASSERT_EQ(a.stateList.size(), 3u);
    EXPECT_TRUE(a.IsActivable());
    EXPECT_TRUE(a.activeCollider->activeSelf());

    a.OnActivate();
    // The use state, number 0, hands on to the signal; that one reports its record and hands on by
    // itself, so a single press ends at number 2.
    EXPECT_EQ(a.state, 2) << "the signal passed on at once";
    EXPECT_EQ(third->came, 1);
    ASSERT_EQ(log.actions.size(), 1u) << "the signal's use record";
    EXPECT_EQ(log.actions[0].kind, PlayerAction::Kind::Use);
    EXPECT_EQ(log.actions[0].whatKind, PlayerAction::What::Building);
    EXPECT_EQ(log.actions[0].what, "OldTotem") << "named without spaces and clone part";

    ASSERT_EQ(started().size(), 1u);
    const Incendent& quest = *started().front();
    EXPECT_EQ(quest.Name, "OldTotem(0)");
    EXPECT_EQ(quest.Quest->Properties->Description, "descOldTotem(0)");
    EXPECT_EQ(quest.Quest->Properties->Icon, "Stone");
    EXPECT_EQ(g_newQuests, 1);
    ASSERT_EQ(quest.Completes.size(), 1u);
    // Gives null when the quest line is of another kind, which the assert after it catches before
    // the amount is read.
    const auto* used = dynamic_cast<const Verdane::Incendent::Use*>(quest.Completes[0].Actions.at(0).get());
    ASSERT_NE(used, nullptr);
    // The 2 is the questCount set on the state above.
    EXPECT_EQ(used->Amount, 2);
    EXPECT_EQ(used->Whats->at(0)->Name, "OldTotem");
    ASSERT_EQ(quest.Aftermaths.size(), 1u) << "a use quest pays its rewards when the engine completes it";
    EXPECT_EQ(quest.Aftermaths[0].Money.at(0).amount, 30);

    // The activator stands at its last state, number 2 of three. Handing on from there does not
    // give 3 but the finished mark, 3 + 1 = 4, and the same number goes into the save.
    a.OnActivate();
    EXPECT_EQ(a.state, 4) << "finished: the state count + 1";
    EXPECT_EQ(a.save().state, 4);
    EXPECT_FALSE(a.IsActivable());
    EXPECT_FALSE(a.activeCollider->activeSelf());
    a.OnActivate(); // does nothing once finished
    EXPECT_EQ(started().size(), 1u);
}

TEST_F(Activators, savesArePerIslandLoadsSkipWhatWasDoneAndAFinishedOneStaysDone) {
    engine::GameObject* o = object("Gate", 7);
    auto* s0 = o->addComponent<CountingState>();
    auto* s1 = o->addComponent<CountingState>();
    auto* s2 = o->addComponent<CountingState>();
    h.step();
    Activator& a = act(o);
    ActivatorManager& m = ActivatorManager::Instance();
    EXPECT_EQ(s0->loaded, 1) << "a new game loads the first state";

    // Reading the save creates it; two islands keep two records.
    m.Load(nullptr);
    EXPECT_EQ(a.save().state, 0);
    a.OnActivate();
    g_island = 1;
    // Asking for the save is enough to create it. That is why the list holds two records
    // afterwards, although the activator was never used on the second island.
    EXPECT_EQ(a.save().state, 0) << "the same id on another island has its own record";
    g_island = 0;
    ASSERT_EQ(m.GetSaveList().size(), 2u);
    EXPECT_EQ(a.save().state, 1);

    // Through the slot record and back: the state before the saved one is skipped.
    SaveLoad record;
    m.FillSave(record);
    ASSERT_TRUE(record.activators);
    // The load before and the activation above have already counted, so the numbers are cleared to
    // measure the next loads alone.
    s0->reset(), s1->reset(), s2->reset();
    // Puts the activator back to state 0 first, so the 1 that follows can come only from the
    // record.
    m.Load(nullptr);
    EXPECT_EQ(a.state, 0);
    m.Load(record);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(s0->skipped, 1);
    EXPECT_EQ(s1->loaded, 1);
    // States after the saved one are left alone: they are neither loaded nor skipped until play
    // reaches them.
    EXPECT_EQ(s2->loaded + s2->skipped, 0);

    // A finished activator skips every state and is not offered.
    std::vector<ActivatorSave> done{record.activators->front()};
    // The finished mark for three states. All three are skipped, so the last one, untouched so
    // far, counts its first skip.
    done[0].state = 4;
    m.Load(&done);
    EXPECT_EQ(s2->skipped, 1);
    EXPECT_FALSE(a.IsActivable());
    EXPECT_FALSE(a.activeCollider->activeSelf());
    // A record that says more states than there are does not reach outside the list.
    done[0].state = 30000;
    m.Load(&done);
    // With a number past the end there is no current state, and the answer is null.
    EXPECT_EQ(a.GetCurrentState(), nullptr);
}

TEST_F(Activators, foundActivatorsAreMarkedOnTheMapAndAnEmptySwitchHidesItselfAndItsMark) {
    engine::GameObject* marked = object("Well", 1);
    marked->addComponent<CountingState>();
    engine::GameObject* empty = object("Ghost", 2);
    // Left with nothing to enable or disable, which is the case that hides its own activator when
    // it loads.
    empty->addComponent<ActivatorStateSwitcher>();
    engine::GameObject* scenery = h->createObject("Bridge");
    engine::GameObject* ruin = h->createObject("Ruin");
    // Off at the start, so that the switch turning it on can be seen; the ruin starts active for
    // the opposite reason.
    scenery->setActive(false);
    engine::GameObject* lever = object("Lever", 3);
    lever->addComponent<CountingState>();
    auto* sw = lever->addComponent<ActivatorStateSwitcher>();
    sw->enable = {scenery};
    sw->disable = {ruin};
    auto* after = lever->addComponent<CountingState>();
    h.step();
    ActivatorManager& m = ActivatorManager::Instance();
    EXPECT_TRUE(m.MapMarks().empty()) << "nothing found yet";
    act(marked).OnFound();
    act(empty).OnFound();
    act(marked).OnFound(); // once is enough
    ASSERT_EQ(m.MapMarks().size(), 2u);
    EXPECT_EQ(m.MapMarks()[0].mapIcon, "MapWell");

    // The found marks travel in these records: after the load the well is still marked, and only
    // the ghost has lost its mark.
    std::vector<ActivatorSave> saves = m.GetSaveList();
    m.Load(&saves);
    EXPECT_FALSE(empty->activeSelf()) << "an empty switch hides its own activator on load";
    ASSERT_EQ(m.MapMarks().size(), 1u) << "and takes its mark away";

    // The counting state hands on to the switch, which changes both objects and hands on by
    // itself, so one activation reaches the third state.
    act(lever).OnActivate();
    EXPECT_TRUE(scenery->activeSelf());
    EXPECT_FALSE(ruin->activeSelf());
    EXPECT_EQ(after->came, 1) << "the switch hands on when it comes";
}

TEST_F(Activators, aDonationTakesTheItemsFirstPaysOnceAndItsReminderQuestCarriesNoReward) {
    engine::GameObject* o = object("WellDonation", 1);
    auto* donate = o->addComponent<ActivatorStateDonator>();
    donate->donates = {{RewardType::item, "Stone", 20}, {RewardType::item, "Wood", 20}};
    donate->rewards = {{RewardType::gold, "GOLD", 100}, {RewardType::item, "Rope", 5}};
    donate->addQuest = true;
    auto* after = o->addComponent<CountingState>();
    h.step();

    donate->OnDonateSkipped();
    donate->OnDonateSkipped();
    ASSERT_EQ(started().size(), 1u) << "skipped twice, the reminder is made once";
    const Incendent& quest = *started().front();
    EXPECT_EQ(quest.Name, "WellDonation(0)");
    EXPECT_TRUE(quest.Aftermaths.empty()) << "the donation pays; a completed reminder must not pay again";
    ASSERT_EQ(quest.Completes.size(), 1u);
    const auto& lines = quest.Completes[0].Actions;
    ASSERT_EQ(lines.size(), 3u);
    const auto* stone = dynamic_cast<const Verdane::Incendent::Get*>(lines[0].get());
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->Accumulate);
    EXPECT_EQ(stone->Amount, 20);
    EXPECT_EQ(stone->Text, "TaskDonate");
    EXPECT_EQ(stone->Whats->at(0)->Name, "Stone");
    const auto* back = dynamic_cast<const Verdane::Incendent::ReturnTo*>(lines[2].get());
    ASSERT_NE(back, nullptr);
    // The return line uses the activator's map icon, set in object(), and not its quest icon.
    EXPECT_EQ(back->Icon, "MapWell");
    EXPECT_EQ(back->Text, "TaskReturn");

    MyPlayer::instance().AddItem("Stone", 25, false);
    MyPlayer::instance().AddItem("Wood", 12, false);
    // The stone would suffice, 25 for 20, but the wood is 12 for 20. All items are checked before
    // one is taken, so the stone is still whole and no gold is paid.
    EXPECT_FALSE(donate->OnDonateComplete()) << "wood is short";
    EXPECT_EQ(held("Stone"), 25);
    EXPECT_EQ(Balance::golds(), 0);

    MyPlayer::instance().AddItem("Wood", 8, false);
    // Now 12 + 8 = 20 wood is just enough: 5 stone and no wood remain, and both rewards arrive,
    // the gold in the balance and the rope among the items.
    EXPECT_TRUE(donate->OnDonateComplete());
    EXPECT_EQ(held("Stone"), 5);
    EXPECT_EQ(held("Wood"), 0);
    EXPECT_EQ(held("Rope"), 5);
    EXPECT_EQ(Balance::golds(), 100);
    EXPECT_TRUE(started().empty()) << "the reminder is taken away";
    EXPECT_EQ(after->came, 1);

    // A second confirm (a double tap) finds the state no longer live and changes nothing.
    MyPlayer::instance().AddItem("Stone", 20, false);
    // The player again holds enough for a full donation, 5 + 20 = 25 stone and 20 wood, so only
    // the state being over can be the reason for the refusal.
    MyPlayer::instance().AddItem("Wood", 20, false);
    EXPECT_FALSE(donate->OnDonateComplete());
    EXPECT_EQ(Balance::golds(), 100);
    EXPECT_EQ(held("Stone"), 25);
    EXPECT_EQ(after->came, 1);
}

TEST_F(Activators, theDonationWindowShowsHeldOverAskedRedWhileShortAndKeepsOpenUntilEnough) {
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    // The window belongs to this layout, so it has to be loaded before the instance is asked for.
    ASSERT_NE(engine::UiLayout::load(h.engine(), "ui/donator"), nullptr);
    engine::GameObject* o = object("WellDonation", 1);
    auto* donate = o->addComponent<ActivatorStateDonator>();
    donate->donates = {{RewardType::item, "Stone", 5}};
    donate->rewards = {{RewardType::gold, "GOLD", 100}, {RewardType::item, "Rope", 5}};
    h.step();
    DonatorWindow* window = DonatorWindow::Instance();
    ASSERT_NE(window, nullptr);
    engine::UiDriver ui(h.engine());
    MyPlayer::instance().AddItem("Stone", 3, false);

    // A donation state does not hand on when activated: it opens the window and stays current
    // until the player confirms with enough items.
    act(o).OnActivate();
    h.step();
    ASSERT_TRUE(window->shown());
    EXPECT_EQ(window->currentDonator(), donate);
    // Looks the label up anew on each call and gives null when the cell or its text is missing,
    // which the first assert below checks for.
    const auto text = [&](const std::string& cell) -> engine::Text* {
        engine::GameObject* o = ui.find("Donator/Panel/" + cell + "/Count/Text");
        return o ? o->getComponent<engine::Text>() : nullptr;
    };
    ASSERT_NE(text("Asked/Asked0"), nullptr);
    EXPECT_EQ(text("Asked/Asked0")->text(), "3/5");
    EXPECT_EQ(text("Asked/Asked0")->colour(), DonatorWindow::kShort);
    EXPECT_FALSE(ui.active("Donator/Panel/Asked/Asked1")) << "one asked item, one cell";
    EXPECT_EQ(text("Rewards/Reward0")->text(), "100");
    EXPECT_TRUE(ui.active("Donator/Panel/Rewards/Reward1"));
    EXPECT_FALSE(ui.active("Donator/Panel/Rewards/Reward2"));

    ASSERT_TRUE(ui.click("Donator/Panel/Confirm")) << ui.lastError();
    EXPECT_TRUE(window->shown()) << "short of stone, the window stays";

    MyPlayer::instance().AddItem("Stone", 2, false);
    // Showing the window again for the same donator refreshes the counts after the items were
    // added.
    window->Show(donate);
    EXPECT_EQ(text("Asked/Asked0")->text(), "5/5");
    EXPECT_EQ(text("Asked/Asked0")->colour(), DonatorWindow::kEnough);
    ASSERT_TRUE(ui.click("Donator/Panel/Confirm")) << ui.lastError();
    EXPECT_FALSE(window->shown());
    EXPECT_EQ(Balance::golds(), 100);
    // The donation is the only state here, so completing it finishes the activator.
    EXPECT_TRUE(act(o).finished());
}

TEST_F(Activators, aDialoguePaysAndHandsOnOnceAndAGuardWaitsForItsObjectToGo) {
    engine::GameObject* o = object("Elder", 5);
    o->addComponent<CountingState>();
    auto* talk = o->addComponent<ActivatorStateDialogue>();
    auto* guard = o->addComponent<ActivatorStateDestroyCheck>();
    engine::GameObject* boulder = h->createObject("Boulder");
    // Hidden first, so the test can see that the guard itself brings the object up.
    boulder->setActive(false);
    guard->check = boulder;
    auto* after = o->addComponent<CountingState>();
    h.step();
    Activator& a = act(o);

    // The counting state comes first, so the dialogue is not yet current and its end must be
    // refused.
    EXPECT_FALSE(talk->OnDialogueComplete()) << "not live yet";
    a.OnActivate();
    EXPECT_TRUE(talk->IsStateActive());
    EXPECT_FALSE(a.IsActivable()) << "a dialogue is not offered by the action button";
    EXPECT_TRUE(talk->OnDialogueComplete());
    EXPECT_FALSE(talk->OnDialogueComplete()) << "a second end does not run the next state again";
    EXPECT_TRUE(boulder->activeSelf()) << "the guard shows its object when it comes";
    h.frames(3);
    EXPECT_TRUE(guard->IsStateActive()) << "waits while the object stands";
    // Being inactive is enough to count as gone; the object does not have to be destroyed. The
    // guard notices within one frame, hands on and switches itself off.
    boulder->setActive(false);
    h.step();
    EXPECT_EQ(after->came, 1);
    EXPECT_FALSE(guard->enabled());
}

TEST_F(Activators, aLootPointDropsOneBagOfItsItemsAndReportsWhatItCannotGive) {
    // Has to exist before the first step, because the unknown item is reported there.
    engine::LogCapture capture;
    engine::GameObject* o = object("HiddenCache", 2);
    o->addComponent<ActivatorStateUse>();
    auto* loot = o->addComponent<ActivatorStateLootCreator>();
    loot->spawnPosition = {10, 0, 4};
    // One reward of each sort: an item the table knows, a kind the bag does not take, and an item
    // name the table lacks.
    loot->rewards = {{RewardType::item, "Iron", 10}, {RewardType::gold, "GOLD", 5}, {RewardType::item, "Mithril", 1}};
    h.step();
    bool wrongName = false;
    for (const auto& line : capture.lines())
        wrongName |= line.text.find("Wrong itemName 'Mithril' in HiddenCache") != std::string::npos;
    EXPECT_TRUE(wrongName) << "an unknown item is reported at the first frame";

    // The use state hands on to the loot state, which drops its bag and hands on by itself, so one
    // activation finishes the activator.
    act(o).OnActivate();
    EXPECT_TRUE(act(o).finished());
    bool onlyItems = false;
    for (const auto& line : capture.lines()) onlyItems |= line.text.find("Only items supported") != std::string::npos;
    EXPECT_TRUE(onlyItems);
    const auto& bags = MyPlayer::instance().dropBox.boxes;
    // One bag for all the rewards, not one for each.
    ASSERT_EQ(bags.size(), 1u);
    const DropBox& bag = bags.begin()->second;
    EXPECT_EQ(bag.dropType, DropBox::DropType::no);
    int iron = 0;
    // Adds up all stacks, so the check does not depend on how the ten pieces are spread in the
    // bag.
    for (const auto& s : *bag.items) iron += s.itemCount;
    EXPECT_EQ(iron, 10) << "the iron only: gold and unknown names stay out";
}

} // namespace

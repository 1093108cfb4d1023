// The quest screens driven as a player drives them: the quest button opens the journal in its
// own canvas; the journal lists the slot's quests in order with their indicators, countdowns
// and rewards; a selection opens the quest window with its condition lines and skip prices; the
// offers sell time and repeats; a finished quest is claimed once; the new-quest popup announces
// a quest and hides itself; and every screen passes the layout check.
#include "quests/QuestRig.h"

#include "hud/MenuQuestContainer.h"
#include "hud/PanelNewQuestMsg.h"
#include "hud/PanelQuest.h"
#include "hud/QuestInfoPanel.h"
#include "hud/QuestOffers.h"
#include "hud/QuestUiComponents.h"
#include "hud/TimerAlarm.h"
#include "quests/SceneQuest.h"

#include "base/MApplication.h"
#include "core/Events.h"
#include "core/WorldEvents.h"
#include "game/GameComponents.h"
#include "player/MyPlayer.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LanguageRestore.h"
#include "support/LayoutCheck.h"

using namespace quest_rig;

namespace {

constexpr const char* kJournal = "QuestJournal/Journal";
constexpr const char* kInfo = "QuestJournal/Info";
// Ends with a slash because box() appends the row's name in square brackets, as in
// ".../Content/[timed]".
constexpr const char* kList = "QuestJournal/Journal/Scroll/Viewport/Content/";

// Builds one quest's XML. The properties argument goes inside the quest's outer properties
// element, complete and rewards inside their own elements, while start must bring its own start
// element or stay empty for a quest without a start condition. Without a rewards argument the
// quest pays 5 gold.
std::string quest(const std::string& name, const std::string& properties, const std::string& complete,
                  const std::string& rewards = R"(<add_money name="GOLD" currency="GOLD" amount="5" />)",
                  const std::string& start = "") {
    return R"(<incendent name=")" + name + R"("><properties>)" + properties +
           R"(</properties><quest><properties icon="quest_wood" description="#quest_004_desc" /></quest>)" + start + "<complete>" +
           complete + "</complete><aftermath><aftermath_item>" + rewards + "</aftermath_item></aftermath></incendent>";
}

// A start condition that holds while one Leather is in the bag; the repeat test takes the leather
// away to keep a quest from starting again.
constexpr const char* kLeatherInBag =
    R"(<start><action xsi:type="get" amount="1"><what xsi:type="what_item" name="Leather" amount="1" subtype="None" /></action></start>)";

// A condition to gather wood. The extra text lands inside the opening action tag, so it must be
// attributes, such as a skip price. std::to_string writes a float with six decimals, so 10 becomes
// "10.000000" in the XML.
std::string wood(float amount, const std::string& extra = "") {
    return R"(<action xsi:type="get" amount=")" + std::to_string(amount) + R"(" accumulate="true" desc="#quest_004_task1" )" +
           extra + R"(><what xsi:type="what_item" name="Wood" amount="1" subtype="None" /></action>)";
}

class QuestScreens : public QuestRig {
protected:
    void SetUp() override {
        // The game's registration installs its own quest world: the rig's fake goes in after it.
        RegisterGameComponents();
        QuestRig::SetUp();
        Localization::instance().SetLanguage("EN", false);
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        // The scene component sits on the rig checker's own object and is handed that checker, so
        // the screens and the tests work on the same quest state.
        scene = checker->gameObject().addComponent<Verdane::Incendent::SceneQuest>();
        scene->Checker = checker;
        screens = engine::UiLayout::load(h.engine(), "ui/quests");
        ASSERT_NE(screens, nullptr);
        // The overlay sits among the HUD's controls, in the HUD's canvas.
        engine::GameObject* hud = engine::UiLayout::loadFromString(h.engine(), R"(<Layout><Object name="Hud">
            <Canvas sortOrder="30" scaleMode="ScaleWithScreenSize" referenceResolution="1280 720" match="0.5"/></Object></Layout>)");
        ASSERT_NE(hud, nullptr);
        // Loaded as a child of the Hud object, which is why the button's path starts with
        // "Hud/QuestOverlay".
        engine::GameObject* overlay = engine::UiLayout::load(h.engine(), "ui/quest_button", {}, &hud->transform());
        ASSERT_NE(overlay, nullptr);
        InstallQuestScreens(*screens, overlay, *scene);
        journal = ui.find(kJournal)->getComponent<PanelQuest>();
        info = ui.find(kInfo)->getComponent<QuestInfoPanel>();
        button = ui.find("Hud/QuestOverlay/QuestButton")->getComponent<MenuQuestContainer>();
        ASSERT_TRUE(journal && info && button);
        h.frames(2);
    }
    // Pause and full menu are static flags, and an open journal pauses the game. A test that ends
    // with it open would otherwise hand a paused game to the next one.
    void TearDown() override {
        MApplication::pause(false);
        MApplication::fullMenu(false);
        QuestRig::TearDown();
    }
    // Must stay void, because a failing ASSERT returns without a value. The frames after the click
    // let the screens react before the caller looks at them.
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(6);
    }
    void openJournal() {
        click("Hud/QuestOverlay/QuestButton");
        ASSERT_TRUE(ui.active(kJournal));
        // Real seconds, not scaled ones: the open journal pauses the game, and its opening has to
        // play out regardless.
        h.runRealSeconds(1.2);
    }
    // Reads the journal's row models, so it checks the sorting and not the drawn boxes.
    std::vector<std::string> shownOrder() {
        std::vector<std::string> out;
        for (const QuestModel& r : journal->Rows())
            out.push_back(r.Name);
        return out;
    }
    std::string box(const std::string& name) { return std::string(kList) + "[" + name + "]"; }
    // Null when no such quest is under way, which some tests use as the answer itself. Quests move
    // between the started and completed lists, so look one up again after a pass instead of
    // keeping the pointer.
    Incendent* started(const std::string& name) { return CurrentIncendentsCollection::Find(state().GetStarted(), name); }
    Incendent* completed(const std::string& name) { return CurrentIncendentsCollection::Find(state().GetCompleted(), name); }

    LanguageRestore restore;
    engine::UiDriver ui{h.engine()};
    Verdane::Incendent::SceneQuest* scene = nullptr;
    engine::GameObject* screens = nullptr;
    PanelQuest* journal = nullptr;
    QuestInfoPanel* info = nullptr;
    MenuQuestContainer* button = nullptr;
};

} // namespace

TEST_F(QuestScreens, theJournalListsTheQuestsInOrderWithIndicatorsAndCountdowns) {
    // Listed in an order unlike the expected one, so the check on the order cannot succeed without
    // sorting.
    useTable(table(quest("b_far", "", wood(10)) + quest("a_near", "", wood(4)) +
                   quest("timed", R"(<times timer="600" />)", wood(50)) +
                   quest("bought", R"(<times timer="900" cost="5" count="300" currency="CRYSTAL_EGG" />)", wood(50))));
    // The quests must be under way before the wood comes in. The 2 wood then make 2/4 = 50% for
    // a_near, 2/10 = 20% for b_far and 2/50 = 4% for the two timed ones.
    pass();
    get("Wood", 2);
    openJournal();
    // Time price first, then the timed run, then the furthest along.
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"bought", "timed", "a_near", "b_far"}));
    EXPECT_TRUE(ui.active(box("timed") + "/Alarm"));
    EXPECT_EQ(ui.text(box("timed") + "/Timer"), checker->ParseTimer(*started("timed")));
    // The time left is read here and compared after three more seconds, so the time already spent
    // opening the journal does not matter.
    const float left = timers->LeftTime(started("timed")->Properties->Timer->TimerGuid, 600);
    EXPECT_EQ(ui.text(box("a_near") + "/Progress/Percent"), "50%");
    EXPECT_EQ(ui.spriteName(box("a_near") + "/Indicator"), "icon/quest/indicators/indicator-attention")
        << "never looked at";
    EXPECT_FALSE(ui.active(box("a_near") + "/Claim")) << "a run under way is never claimed from the list";
    EXPECT_EQ(ui.spriteName(box("a_near") + "/Rewards/R0/Icon"), "UI/Shop/coin");
    // The quest has a single reward, so the second slot's icon stays hidden.
    EXPECT_FALSE(ui.active(box("a_near") + "/Rewards/R1/Icon"));
    // The countdown runs on real time while the journal pauses the game.
    EXPECT_TRUE(MApplication::pause());
    h.runRealSeconds(3);
    EXPECT_EQ(ui.text(box("timed") + "/Timer"), IncendentChecker::FormatCountdown(left - 3));
    // The faults come back as text, so an empty string means none, and a failure prints what was
    // found.
    EXPECT_EQ(test_support::layoutFaults(h, "quest journal"), "");
}

TEST_F(QuestScreens, theQuestWindowShowsTheConditionsAndSellsASkipOrSendsToTheShop) {
    // The skip costs 1.5 for each piece still missing: with 4 of 10 gathered, 6 x 1.5 = 9, the
    // price expected on the button.
    useTable(table(quest("w", "", wood(10, R"(currency_skip="0" cost="1.5")"),
                         R"(<add_item name="Rope" amount="3" /><add_money name="GOLD" currency="GOLD" amount="5" />)")));
    pass();
    get("Wood", 4);
    openJournal();
    click(box("w") + "/Back");
    ASSERT_TRUE(ui.active(kInfo));
    h.runRealSeconds(1);
    const std::string line = std::string(kInfo) + "/Conditions/Viewport/Content/[#quest_004_task1]";
    EXPECT_EQ(ui.text(line + "/Count"), "4/10");
    EXPECT_EQ(ui.text(line + "/Skip/Price"), "9");
    EXPECT_EQ(ui.text(std::string(kInfo) + "/Rewards/R0/Count"), "3") << "items before money";
    EXPECT_EQ(ui.text(std::string(kInfo) + "/Rewards/R1/Count"), "5");
    EXPECT_FALSE(ui.interactable(std::string(kInfo) + "/ClaimArea/Claim")) << "nothing to claim yet";
    EXPECT_EQ(test_support::layoutFaults(h, "quest window"), "");

    // Short of gold: the shop prompt, both windows close, nothing is bought.
    world.wallet[Currency::GOLD] = 8;
    click(line + "/Skip");
    EXPECT_EQ(world.shopPrompts, std::vector<Currency>{Currency::GOLD});
    h.runRealSeconds(1);
    EXPECT_FALSE(ui.active(kInfo));
    EXPECT_FALSE(journal->IsOpen());
    // The refused skip must leave the condition unfulfilled, not just the wallet untouched.
    EXPECT_FALSE(started("w")->Completes[0].Actions[0]->Check);

    world.wallet[Currency::GOLD] = 20;
    // The shop prompt closed both windows, so the way to the quest starts again from the button.
    openJournal();
    click(box("w") + "/Back");
    h.runRealSeconds(1);
    click(line + "/Skip");
    // 20 less the price of 9. The condition then shows its check mark in place of the skip button.
    EXPECT_FLOAT_EQ(world.wallet[Currency::GOLD], 11);
    EXPECT_TRUE(ui.active(line + "/Check"));
    EXPECT_FALSE(ui.active(line + "/Skip"));
}

TEST_F(QuestScreens, aFinishedQuestIsClaimedOnceAndPrevAndNextStopAtTheEnds) {
    useTable(table(quest("one", "", wood(10)) + quest("two", "", wood(20))));
    pass();
    // A finished quest whose reward still waits (the engine pays at completion; an older state
    // file can hold one).
    auto waiting = std::make_shared<Incendent>(*started("one"));
    // The copy gets a name of its own because quests are found by name. Starting with "zz", it
    // would come last in the alphabet, so its first place in the list must come from its waiting
    // reward.
    waiting->Name = "zz_waiting";
    state().GetCompleted().push_back(waiting);
    openJournal();
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"zz_waiting", "one", "two"}));
    EXPECT_EQ(ui.spriteName(box("zz_waiting") + "/Indicator"), "icon/quest/indicators/indicator-done");
    EXPECT_TRUE(ui.active(box("zz_waiting") + "/Claim"));
    click(box("zz_waiting") + "/Back");
    EXPECT_FALSE(ui.interactable(std::string(kJournal) + "/Prev"));
    // With three quests in the list, two steps lead from the first to the last, where Next is
    // disabled, and two steps back return to the first.
    click(std::string(kJournal) + "/Next");
    click(std::string(kJournal) + "/Next");
    EXPECT_FALSE(ui.interactable(std::string(kJournal) + "/Next"));
    EXPECT_EQ(info->CurrentName(), "two");
    click(std::string(kJournal) + "/Prev");
    click(std::string(kJournal) + "/Prev");
    EXPECT_EQ(info->CurrentName(), "zz_waiting");
    EXPECT_TRUE(ui.interactable(std::string(kInfo) + "/ClaimArea/Claim"));
    // Claiming pays once and closes the quest window. Further down, the row has left the journal
    // and a direct claim by name returns false with the count of payments still at 1.
    click(std::string(kInfo) + "/ClaimArea/Claim");
    EXPECT_EQ(world.paid.size(), 1u);
    EXPECT_FALSE(ui.active(kInfo));
    h.runRealSeconds(1);
    openJournal();
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"one", "two"})) << "claimed: nothing more to offer";
    EXPECT_FALSE(checker->ClaimReward("zz_waiting"));
    EXPECT_EQ(world.paid.size(), 1u);
}

TEST_F(QuestScreens, theOffersSellTimeAndARepeatOrRefuseWithoutFunds) {
    // "late" has a timer of 5 and sells 120 more for 7; "again" has a repeat priced at 30 gold and
    // can start only with a leather in the bag.
    useTable(table(quest("late", R"(<times timer="5" cost="7" ratio="2" count="120" currency="CRYSTAL_EGG" />)", wood(50)) +
                   quest("again", R"(<repeats repeat="1" cost="30" ratio="1" currency="GOLD" />)", wood(1),
                         R"(<add_money name="GOLD" currency="GOLD" amount="5" />)", kLeatherInBag)));
    // Needed before the first pass, or "again" would not start and could never finish.
    world.bag["Leather"] = 1;
    pass();
    get("Wood", 1);
    // The first pass started both quests; this one sees the single wood that "again" asks for and
    // moves it to the completed list.
    pass();
    // A finished quest with runs left whose start waits for a leather in the bag: the repeat
    // can be bought.
    Incendent* again = completed("again");
    ASSERT_TRUE(again);
    *again->Properties->Repeats->Repeats = 1;
    again->Quest->Looked = true;
    // Without the leather the next run cannot start by itself, which leaves the repeat on offer.
    world.bag["Leather"] = 0;
    // Six ticks outlast the timer of 5. The quest stays among the started ones with its time used
    // up, and that makes a click on it open the add-time offer.
    for (int i = 0; i < 6; ++i)
        timers->Tick();
    started("late")->Quest->Looked = true;
    openJournal();
    click(box("late") + "/Back");
    ASSERT_TRUE(ui.active("QuestJournal/AddTime"));
    EXPECT_FALSE(ui.active(kInfo)) << "the offer, not the window";
    EXPECT_EQ(ui.text("QuestJournal/AddTime/Box/Buy/Price"), "7");
    EXPECT_EQ(test_support::layoutFaults(h, "add-time offer"), "");
    // Exactly the price, so the purchase must go through at equality and leave 0.
    world.wallet[Currency::CRYSTAL_EGG] = 7;
    click("QuestJournal/AddTime/Box/Buy");
    EXPECT_FALSE(ui.active("QuestJournal/AddTime"));
    EXPECT_FLOAT_EQ(world.wallet[Currency::CRYSTAL_EGG], 0);
    // After the purchase the time left is the full 120 given by count, not an addition to the
    // original 5.
    EXPECT_FLOAT_EQ(timers->LeftTime(started("late")->Properties->Timer->TimerGuid, started("late")->Properties->Timer->Timer), 120);

    // The repeat offer: refused without gold (the shop prompt), bought with it.
    click(box("again") + "/Back");
    ASSERT_TRUE(ui.active("QuestJournal/Repeat"));
    EXPECT_EQ(ui.text("QuestJournal/Repeat/Box/Buy/Price"), "30");
    click("QuestJournal/Repeat/Box/Buy");
    EXPECT_EQ(world.shopPrompts, std::vector<Currency>{Currency::GOLD});
    // The refused purchase leaves the finished quest where it was.
    EXPECT_TRUE(completed("again"));
    h.runRealSeconds(1);
    world.wallet[Currency::GOLD] = 30;
    openJournal();
    click(box("again") + "/Back");
    click("QuestJournal/Repeat/Box/Buy");
    EXPECT_FLOAT_EQ(world.wallet[Currency::GOLD], 0);
    // Buying grants the run but does not bypass the start condition: the quest starts only at a
    // pass made with the leather back in the bag.
    EXPECT_FALSE(started("again")) << "its start still waits";
    world.bag["Leather"] = 1;
    pass();
    EXPECT_TRUE(started("again")) << "the bought run starts once it may";
}

TEST_F(QuestScreens, theButtonSumsUpTheQuestsAndThePopupAnnouncesANewOne) {
    useTable(table(quest("plain", "", wood(10))));
    // Refresh brings the button up to date at once, without waiting for its own periodic look at
    // the quests.
    button->Refresh();
    EXPECT_FALSE(ui.active("Hud/QuestOverlay/QuestButton/MainIndicatorImage")) << "no quest: no indicator";
    pass();
    button->Refresh();
    EXPECT_EQ(button->IndicatorState(), Verdane::Incendent::QuestIndicatorState::Alert);
    EXPECT_EQ(ui.spriteName("Hud/QuestOverlay/QuestButton/MainIndicatorImage"), "icon/quest/indicators/indicator-attention");
    auto waiting = std::make_shared<Incendent>(*started("plain"));
    waiting->Name = "waiting";
    state().GetCompleted().push_back(waiting);
    // Marked as looked at, so the running quest no longer calls for attention and the change to
    // Complete comes from the waiting reward.
    started("plain")->Quest->Looked = true;
    const int jolts = button->Jolts();
    // No Refresh this time: the button has to notice the change by itself within about a second.
    h.runRealSeconds(1.1);
    EXPECT_EQ(button->IndicatorState(), Verdane::Incendent::QuestIndicatorState::Complete);
    EXPECT_EQ(button->Jolts(), jolts + 1) << "it jolts at the change";
    // The state does not change during this wait, so the second jolt can only be the periodic one.
    h.runRealSeconds(15);
    EXPECT_EQ(button->Jolts(), jolts + 2) << "and again every 15 s";
    EXPECT_EQ(test_support::layoutFaults(h, "quest button"), "");

    // The popup: only after the tutorial, never for the tutorial's first quests; it hides
    // itself after its time even when shown at once.
    auto* popup = ui.find("Hud/QuestOverlay/NewQuestMsg")->getComponent<PanelNewQuestMsg>();
    // While this flag is false a new quest raises no popup; setting it to true below lets one
    // through.
    MyPlayer::instance().tutorial.tutorialQuest = false;
    Events::instance().Raise(EventNewQuest{started("plain")});
    EXPECT_FALSE(ui.active("Hud/QuestOverlay/NewQuestMsg"));
    MyPlayer::instance().tutorial.tutorialQuest = true;
    // A copy under a tutorial quest's name. The event carries only a pointer, so the copy must
    // outlive the call to Raise, which this local does.
    Incendent first = *started("plain");
    first.Name = "quest_002";
    Events::instance().Raise(EventNewQuest{&first});
    EXPECT_FALSE(ui.active("Hud/QuestOverlay/NewQuestMsg"));
    Events::instance().Raise(EventNewQuest{started("plain")});
    ASSERT_TRUE(ui.active("Hud/QuestOverlay/NewQuestMsg"));
    // The stay grows with the length of the text: 9 seconds for 60 characters, 6 for 20.
    EXPECT_EQ(PanelNewQuestMsg::StaySeconds(60), 9);
    EXPECT_EQ(PanelNewQuestMsg::StaySeconds(20), 6);
    EXPECT_GT(popup->HideIn(), 0) << "its wait started although the queue showed it at once";
    // Waits for the stay that belongs to the text really shown, plus half a second of slack, so
    // the test holds if the wording changes.
    h.runRealSeconds(double(PanelNewQuestMsg::StaySeconds(ui.text("Hud/QuestOverlay/NewQuestMsg/Text").size())) + 0.5);
    EXPECT_FALSE(ui.active("Hud/QuestOverlay/NewQuestMsg"));
    // The popup has gone by now, so the quest is announced a second time to have something to tap.
    Events::instance().Raise(EventNewQuest{started("plain")});
    click("Hud/QuestOverlay/NewQuestMsg");
    EXPECT_FALSE(ui.active("Hud/QuestOverlay/NewQuestMsg"));
    EXPECT_TRUE(ui.active(kJournal)) << "a tap opens the journal";
    // The player is a shared instance that outlives the test, so the flag is put back to false for
    // whatever runs next.
    MyPlayer::instance().tutorial.tutorialQuest = false;
}

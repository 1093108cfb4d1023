/*
 * Runs the quest engine from start to payout against a fake world that notes payments, aftermaths
 * and toasts. Most tests alternate between logging a gain and calling a pass, then read the slot's
 * started, completed and failed lists; timer tests tick the counters by hand. Others cover
 * weighted draws, progress texts and a new game. The last test makes no such calls and lets real
 * time drive the engine.
 */
#include "QuestRig.h"

#include "core/Localization.h"
#include "support/LanguageRestore.h"

using namespace quest_rig;

namespace {

// Builds a quest that sums Wood gains from the log and pays one item and one sum of money. The
// properties block is always written, so an empty string is a valid argument and gives a quest
// without timer or repeats.
std::string woodQuest(const std::string& name, const std::string& properties, float amount = 10) {
    // std::to_string writes six decimals, so an amount of 10 reaches the parser as 10.000000.
    return R"(<incendent name=")" + name + R"("><properties>)" + properties +
           R"(</properties><complete><action xsi:type="get" amount=")" + std::to_string(amount) +
           R"(" accumulate="true" desc="#quest_004_task1"><what xsi:type="what_item" name="Wood" amount="1" subtype="None" /></action></complete>
           <aftermath><aftermath_item func="rateUs"><add_item name="Rope" amount="1" /><add_money name="GOLD" currency="GOLD" amount="5" /></aftermath_item></aftermath></incendent>)";
}

} // namespace

// Follows two chained quests. The second may start only once an implement record for "wood"
// exists, which the claim of the first one leaves behind.
TEST_F(QuestRig, aQuestStartsCompletesAndPaysOnceAndTheTableKeepsItsOwnValues) {
    useTable(table(woodQuest("wood", "") +
                   R"(<incendent name="next"><start><action xsi:type="implement" amount="1"><what xsi:type="what_incendent" name="wood" amount="1" /></action></start>
                      <complete><action xsi:type="return" /></complete></incendent>)"));
    pass();
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"wood"}) << "no start conditions: it starts";
    get("Wood", 4);
    pass();
    EXPECT_TRUE(world.paid.empty());
    get("Wood", 6);
    // The two gains add up across passes: 4 was short of 10, and 4 + 6 reaches it. This one pass
    // both completes the quest and pays it.
    pass();
    ASSERT_EQ(world.paid.size(), 1u);
    EXPECT_EQ(world.paid[0].items.size(), 1u);
    EXPECT_EQ(world.paid[0].money.size(), 1u);
    EXPECT_EQ(world.aftermaths, std::vector<int>{1});
    EXPECT_EQ(names(state().GetCompleted()), std::vector<std::string>{"wood"});
    // Asserted rather than expected, because the next line reads through the pointer.
    ASSERT_TRUE(state().GetCompleted()[0]->Quest);
    EXPECT_TRUE(state().GetCompleted()[0]->Quest->Claimed);
    // A claim that cannot be made returns false and pays nothing, both for a quest already claimed
    // and for a name that is unknown. The payment count after these calls confirms it.
    EXPECT_FALSE(checker->ClaimReward("wood")) << "claimed once";
    EXPECT_FALSE(checker->ClaimReward("never"));
    EXPECT_EQ(world.paid.size(), 1u);
    pass();
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"next"}) << "the claim's record starts the chain";
    const Incendent& configured = IncendentConfigCollection::Shared()->Incindents[0].Incindents[0];
    // The finished run had its action met, while the same action in the table is still unchecked.
    // If runs wrote into the table, later runs would begin with conditions already met.
    EXPECT_FALSE(configured.Completes[0].Actions[0]->Check) << "the run was a copy";
}

// The Wood is logged before the quest has started, and a single pass then starts, completes and
// pays it. A repeat of 2 means two runs in total: the claim lowers the count to 1 and restarts the
// quest, and the second claim ends it.
TEST_F(QuestRig, aRepeatedQuestCountsOnlyItsOwnRunAndStopsWhenItsRunsAreSpent) {
    useTable(table(woodQuest("daily", R"(<repeats repeat="2" />)")));
    get("Wood", 10);
    pass();
    ASSERT_EQ(world.paid.size(), 1u);
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"daily"}) << "restarted at the claim";
    EXPECT_EQ(*state().GetStarted()[0]->Properties->Repeats->Repeats, 1);
    pass();
    pass();
    EXPECT_EQ(world.paid.size(), 1u) << "the first run's wood does not complete the second";
    get("Wood", 10);
    pass();
    EXPECT_EQ(world.paid.size(), 2u);
    EXPECT_TRUE(state().GetStarted().empty());
    get("Wood", 10);
    pass();
    EXPECT_EQ(world.paid.size(), 2u) << "no runs left: it does not start again";
    EXPECT_TRUE(state().GetStarted().empty());
}

TEST_F(QuestRig, aQuestWithoutARepeatCountRestartsAfterEveryClaimButNeverFromTheSameRecords) {
    // A repeats element without a number sets no limit on the runs. Five passes over the same 10
    // Wood still pay once, as each new run needs gains of its own.
    useTable(table(woodQuest("always", "<repeats />")));
    get("Wood", 10);
    for (int i = 0; i < 5; ++i)
        pass();
    EXPECT_EQ(world.paid.size(), 1u);
    get("Wood", 10);
    pass();
    EXPECT_EQ(world.paid.size(), 2u);
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"always"});
}

// Compares three quests: one with a time limit, one whose limit also has a cost, and one without a
// limit. A quest fails only when its counter is above the limit, so with 5 seconds the fifth tick
// leaves it running and the sixth fails it.
TEST_F(QuestRig, aTimedQuestFailsWhenItsTimeIsUpUnlessMoreTimeCanBeBought) {
    useTable(table(woodQuest("timed", R"(<repeats repeat="2" /><times timer="5" />)") +
                   woodQuest("bought", R"(<times timer="5" cost="10" />)") + woodQuest("plain", "")));
    pass();
    ASSERT_EQ(state().GetStarted().size(), 3u);
    // The identifier is copied while the quest is still under way, so that its counter can be
    // looked up again after the quest has failed.
    const std::string guid = CurrentIncendentsCollection::Find(state().GetStarted(), "timed")->Properties->Timer->TimerGuid;
    ASSERT_TRUE(timers->GetTimer(guid));
    for (int i = 0; i < 5; ++i)
        timers->Tick();
    checker->CheckTimer();
    EXPECT_EQ(state().GetStarted().size(), 3u) << "5 seconds are not more than 5";
    timers->Tick();
    checker->CheckTimer();
    EXPECT_EQ(names(state().GetFailed()), std::vector<std::string>{"timed"});
    // A failure uses up a run just as a claim does, taking the count from 2 to 1.
    EXPECT_EQ(*state().GetFailed()[0]->Properties->Repeats->Repeats, 1);
    EXPECT_FALSE(timers->GetTimer(guid)) << "its counter goes with it";
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(state().GetStarted(), "bought")) << "waits for more time";
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(state().GetStarted(), "plain"));

    // Gives up a quest by name; this works without a timer and puts it on the failed list.
    checker->FailIncendent("plain");
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(state().GetFailed(), "plain"));
    // The failed quest with runs left starts again; the given-up one without a repeat block does not.
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(state().GetStarted(), "timed"));
    EXPECT_FALSE(CurrentIncendentsCollection::Contains(state().GetStarted(), "plain"));
}

TEST_F(QuestRig, weightedQuestsOfAGroupAreDrawnOneAtATime) {
    // Two quests with weights 0 and 5 compete for one place, while the quest without a weight
    // stays out of the draw and starts every time.
    const std::string group = R"(<incendent name="zero"><weight>0</weight></incendent><incendent name="five"><weight>5</weight></incendent>
        <incendent name="free"><complete><action xsi:type="return" /></complete></incendent>)";
    // The draw picks the first quest at which the running total of weights is not below the number
    // drawn. The totals are 0 and 5: a draw of 0 stops at "zero", 0.1 goes on to "five", and 5
    // still lands there. A weight of 0 can therefore win, but only on a draw of exactly 0.
    const struct {
        float draw;
        const char* started;
    } cases[] = {{0, "zero"}, {0.1f, "five"}, {5, "five"}};
    for (const auto& c : cases) {
        // The quest picked in the previous round would still hold the group and block the next
        // draw.
        state().ClearSlot(0);
        useTable(table(group));
        draws = {c.draw};
        checker->CheckStarts();
        EXPECT_EQ(names(state().GetStarted()), (std::vector<std::string>{"free", c.started})) << c.draw;
        checker->CheckStarts();
        EXPECT_EQ(state().GetStarted().size(), 2u) << "a weighted quest under way holds its group";
    }
}

TEST_F(QuestRig, progressSharesCountdownsAndTextsFollowTheConditions) {
    LanguageRestore restore;
    // The language is fixed because the expected text below begins with the English word "Pick".
    Localization::instance().SetLanguage("EN", false);
    // Both conditions count the same Apple gains, with different amounts: 2 apples finish the
    // first one's gain and half of the second's. The Stone action stays unmet, which keeps the
    // first condition at one half as well.
    useTable(table(std::string(R"(<incendent name="p"><properties><times timer="7200" /></properties>
        <complete><action xsi:type="get" amount="2" accumulate="true"><what xsi:type="what_item" name="Apple" amount="1" subtype="None" /></action>
                  <action xsi:type="use" amount="1"><what xsi:type="what_item" name="Stone" amount="1" subtype="None" /></action></complete>
        <complete><action xsi:type="get" amount="4" accumulate="true" desc="#quest_001_task1">)") +
                   R"(<what xsi:type="what_item" name="Apple" amount="1" subtype="None" /><what xsi:type="what_dino" name="Compsognathus" amount="1" /></action></complete></incendent>)"));
    pass();
    ASSERT_EQ(state().GetStarted().size(), 1u);
    Incendent& q = *state().GetStarted()[0];
    get("Apple", 2);
    pass();
    // First condition: one of two done; second: 2 of 4 apples.
    EXPECT_FLOAT_EQ(checker->ComputeCompletionPercentage(q), 0.5f);
    float sum = 0;
    // Returns the share and hands back the counted amount through the last argument: 2 of 4 gives
    // 0.5 with a sum of 2.
    EXPECT_FLOAT_EQ(checker->PercentEntities(*q.Completes[1].Actions[0], q, sum), 0.5f);
    EXPECT_EQ(sum, 2.f);

    // The two fields shown depend on the size: days and hours from a day up, hours and minutes
    // from an hour up, minutes and seconds below that. So 10920 seconds is 3 hours and 2 minutes,
    // or 03:02. Fractions are cut off, not rounded, and negative values show as zero.
    const struct {
        float left;
        const char* text;
    } clocks[] = {{3 * 3600 + 120, "03:02"}, {2 * 86400 + 3 * 3600, "002:03"}, {65, "01:05"}, {59.9f, "00:59"}, {-3, "00:00"}};
    for (const auto& c : clocks)
        EXPECT_EQ(IncendentChecker::FormatCountdown(c.left), c.text) << c.left;
    for (int i = 0; i < 10; ++i)
        timers->Tick();
    float left = 0;
    // After ten ticks 7200 - 10 = 7190 seconds remain, which is 1 hour, 59 minutes and 50 seconds;
    // the text leaves out the seconds.
    EXPECT_EQ(checker->ParseTimer(q, left), "01:59");
    EXPECT_EQ(left, 7190.f);

    const Action& named = *q.Completes[1].Actions[0];
    // Makes sure the key has a translation. Otherwise the comparison below could pass with the
    // bare key on both sides.
    ASSERT_NE(Localization::GetText("#GameIconAppleInfo"), "#GameIconAppleInfo");
    // The names of all wanted entries are joined by commas. Items and creatures build their text
    // keys differently, which is why one entry of each kind is listed.
    EXPECT_EQ(checker->CheckPlacers(named, "#quest_001_task1"),
              "Pick: " + Localization::GetText("#GameIconAppleInfo") + ", " + Localization::GetText("#Compsognathus"));
    EXPECT_EQ(checker->CheckPlacers(named, "#quest_001_desc"), Localization::GetText("#quest_001_desc"));
}

TEST_F(QuestRig, aRecordThatAdvancesAQuestShowsItsProgressHalfASecondLater) {
    // Both quests can use Wood, and the one needing 10 comes first in the table. Its toast is the
    // one expected, showing the counted sum over the amount.
    useTable(table(woodQuest("count", "", 10) + woodQuest("one", "", 1)));
    pass();
    get("Wood", 4);
    EXPECT_TRUE(world.toasts.empty());
    // No pass is called after the gain, so the toast has to come from the record itself once the
    // delay has run out.
    ASSERT_TRUE(h.runScaledSeconds(0.6));
    ASSERT_EQ(world.toasts.size(), 1u) << "only the first quest that can use it";
    const Incendent& q = *state().GetStarted()[0];
    EXPECT_EQ(world.toasts[0], checker->CheckPlacers(*q.Completes[0].Actions[0], "#quest_004_task1") + ": 4 / 10");
}

TEST_F(QuestRig, aNewGameEmptiesItsSlotAndRestartsTheGameClock) {
    // The quest has a time limit so that a counter of its own exists in slot 0 and its removal can
    // be seen.
    useTable(table(woodQuest("wood", R"(<times timer="50" />)")));
    pass();
    // Slot 1 gets a separate copy, so emptying slot 0 cannot affect it through a shared object.
    state().AddStartedIncident(1, std::make_shared<Incendent>(*state().GetStarted()[0]));
    IncendentChecker::NewGame(0);
    EXPECT_TRUE(state().GetStarted().empty());
    EXPECT_EQ(state().Started[1].size(), 1u) << "other slots stay";
    EXPECT_TRUE(timers->CheckInitStartTimer());
    EXPECT_EQ(Verdane::Timer::TimerChecker::Timers().Timers[0].size(), 1u) << "only the new game-start counter";
}

// The engine on its own clock: nothing calls its steps, records arrive through the log, a second
// of real time passes between ticks, and a paused game (time scale 0) does not stop it.
TEST_F(QuestRig, onItsOwnClockTheEngineStartsCompletesRepeatsAndTimesOutAlsoWhilePaused) {
    useTable(table(woodQuest("daily", R"(<repeats repeat="2" />)") +
                   R"(<incendent name="timed"><properties><times timer="3" /></properties>
                      <complete><action xsi:type="get" amount="1" accumulate="true"><what xsi:type="what_item" name="Stone" amount="1" subtype="None" /></action></complete></incendent>)"));
    h->time().setTimeScale(0);
    // The extra tenth of a second carries the run safely past the first one-second tick.
    h.runRealSeconds(1.1);
    EXPECT_EQ(names(state().GetStarted()), (std::vector<std::string>{"daily", "timed"})) << "the first tick's pass";

    get("Wood", 10);
    EXPECT_TRUE(world.paid.empty()) << "a record waits for the tick";
    h.runRealSeconds(1.0);
    ASSERT_EQ(world.paid.size(), 1u) << "claimed on the pass after the tick";
    // The order is reversed from before: a restarted quest joins the end of the started list.
    EXPECT_EQ(names(state().GetStarted()), (std::vector<std::string>{"timed", "daily"})) << "restarted at the claim";
    // By now 6.1 seconds have passed in total. That takes the timed quest, started on the first
    // tick, beyond its 3 seconds, and gives the Wood already paid for several more ticks in which
    // it must not pay again.
    h.runRealSeconds(4.0);
    EXPECT_EQ(world.paid.size(), 1u) << "paid once";

    // The timed quest's counter passed 3 seconds: the tick failed it.
    EXPECT_EQ(names(state().GetFailed()), std::vector<std::string>{"timed"});
    get("Wood", 10);
    h.runRealSeconds(2.0);
    EXPECT_EQ(world.paid.size(), 2u);
    EXPECT_TRUE(state().GetStarted().empty()) << "its runs are spent, and the failed one has no repeat block";
    h->time().setTimeScale(1);
}

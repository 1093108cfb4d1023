/*
 * Checks how quest conditions are judged, mostly without running the engine's full pass. Quests
 * are parsed from small XML tables, then records are built by hand and placed in slot 0's log, or
 * the fake world's inventory and the timers are set up. The checker is asked for its verdict on
 * one action, one set of conditions or a whole quest. The other tests cover which records the log
 * accepts, the display order of condition lines and the effect of a quest's start time.
 */
#include "QuestRig.h"

#include <functional>

using namespace quest_rig;

namespace {

// Builds one log record of the given kind; a kind other than "get" or "use" becomes a destruction.
// Only gains carry a source, named "Gold" and typed as shop or offer, so the source cases differ
// by type alone. The position is written last because all three kinds share it.
std::unique_ptr<AtomicAction> record(const char* kind, const std::string& what, float amount, float x = 0, float z = 0,
                                     bool creature = false, bool fromOffer = false) {
    std::unique_ptr<ActionEntityWhat> w;
    if (creature) {
        w = std::make_unique<ActionEntityWhatDino>();
    } else {
        auto item = std::make_unique<ActionEntityWhatItem>();
        // Each item record is a Resource whatever its name. That lets a single Wood record match
        // both an entry asking for the name Wood and one asking for the type Resource.
        item->Subtype = WeaponType::Resource;
        w = std::move(item);
    }
    w->Name = what;
    w->Amount = amount;
    std::unique_ptr<AtomicAction> r;
    if (std::string(kind) == "get") {
        auto g = std::make_unique<AtomicGet>();
        g->What = std::move(w);
        if (fromOffer)
            g->From = std::make_unique<ActionEntityWhereFromOffer>();
        else
            g->From = std::make_unique<ActionEntityWhereFromShop>();
        g->From->Name = "Gold";
        r = std::move(g);
    } else if (std::string(kind) == "use") {
        auto u = std::make_unique<AtomicUse>();
        u->What = std::move(w);
        r = std::move(u);
    } else {
        auto d = std::make_unique<AtomicDestruction>();
        d->What = std::move(w);
        r = std::move(d);
    }
    r->Position = {x, z};
    return r;
}

// One row of the table below: an action, the state it is judged against and the expected verdict.
// A row that needs no log or no inventory passes nullptr, which leaves that function empty.
struct Case {
    const char* what;
    std::string action; ///< one action's XML
    std::function<void()> log;
    std::function<void(FakeWorld&)> bag;
    bool done;
    bool emptyWhats = false; ///< a what-array present with no entries, which no file can say
};

// Appends straight to slot 0's log instead of going through AddAction, whose filter has its own
// test further down. The log takes over ownership of the record.
void put(std::unique_ptr<AtomicAction> r) {
    AtomicActionChecker::Log().Append(0, std::move(r));
}

// Asks for Wood by name with subtype None. It still matches records typed Resource, so with a name
// given, None does not act as a type to compare.
const std::string kWood = R"(<what xsi:type="what_item" name="Wood" amount="1" subtype="None" />)";

} // namespace

// A gain with accumulate set is summed from the log; without it the inventory is counted. On the
// log side 4 + 5.9 = 9.9 counts as 9 and misses 10, and a target of 2.5 is met by 2. On the
// inventory side 2 misses 2.5 and 3 meets it. An item that matches two entries adds up twice, so 5
// Wood gives 10.
TEST_F(QuestRig, conditionActionsAreJudgedAgainstTheLogTheInventoryAndTheTimers) {
    // Zone bounds are exclusive: with bx at 10, a record at x = 10 is outside, as is one at x =
    // -1. The edge row asks for only 1, so either record counting would turn it true. Stays
    // compare strictly too: for an amount of 3, four ticks pass and three do not.
    const Case cases[] = {
        {"log sums reach 10", R"(<action xsi:type="get" amount="10" accumulate="true">)" + kWood + "</action>",
         [] { put(record("get", "Wood", 4)), put(record("get", "Wood", 6)); }, nullptr, true},
        {"9.9 truncates to 9", R"(<action xsi:type="get" amount="10" accumulate="true">)" + kWood + "</action>",
         [] { put(record("get", "Wood", 4)), put(record("get", "Wood", 5.9f)); }, nullptr, false},
        {"2.5 is reached at 2 in the log", R"(<action xsi:type="get" amount="2.5" accumulate="true">)" + kWood + "</action>",
         [] { put(record("get", "Wood", 2)); }, nullptr, true},
        {"the inventory needs 3 for 2.5", R"(<action xsi:type="get" amount="2.5">)" + kWood + "</action>", nullptr,
         [](FakeWorld& w) { w.bag["Wood"] = 2; }, false},
        {"the inventory holds 3", R"(<action xsi:type="get" amount="2.5">)" + kWood + "</action>", nullptr,
         [](FakeWorld& w) { w.bag["Wood"] = 3; }, true},
        {"the inventory by type", R"(<action xsi:type="get" amount="4"><what xsi:type="what_item" name="" amount="1" subtype="Resource" /></action>)",
         nullptr, [](FakeWorld& w) { w.byType[int(WeaponType::Resource)] = 4; }, true},
        {"listed twice, counted twice",
         R"(<action xsi:type="get" amount="10" accumulate="true">)" + kWood +
             R"(<what xsi:type="what_item" name="" amount="1" subtype="Resource" /></action>)",
         [] { put(record("get", "Wood", 5)); }, nullptr, true},
        {"an absent what lets every use through", R"(<action xsi:type="use" amount="2" />)",
         [] { put(record("use", "Fist", 1)), put(record("use", "Axe", 1)); }, nullptr, true},
        {"a present but empty what lets no use through", R"(<action xsi:type="use" amount="1" />)",
         [] { put(record("use", "Fist", 1)); }, nullptr, false, true},
        {"another item does not count", R"(<action xsi:type="use" amount="1">)" + kWood + "</action>",
         [] { put(record("use", "Stone", 1)); }, nullptr, false},
        {"inside the zone", R"(<action xsi:type="get" amount="1" accumulate="true"><coordinates ax="0" ay="0" bx="10" by="10" />)" + kWood + "</action>",
         [] { put(record("get", "Wood", 1, 5, 5)); }, nullptr, true},
        {"on the zone's edge", R"(<action xsi:type="get" amount="1" accumulate="true"><coordinates ax="0" ay="0" bx="10" by="10" />)" + kWood + "</action>",
         [] { put(record("get", "Wood", 1, 10, 5)), put(record("get", "Wood", 1, -1, 5)); }, nullptr, false},
        {"an unnamed creature counts every kill",
         R"(<action xsi:type="destruction" amount="2"><what xsi:type="what_dino" name="" amount="1" /></action>)",
         [] { put(record("destruction", "Raptor", 1, 0, 0, true)), put(record("destruction", "Tree", 1)); }, nullptr, true},
        {"a shop source is not an offer source",
         R"(<action xsi:type="get" amount="1" accumulate="true"><wherefrom xsi:type="wherefrom_shop" name="Gold" /></action>)",
         [] { put(record("get", "Wood", 1, 0, 0, false, true)); }, nullptr, false},
        {"the shop source", R"(<action xsi:type="get" amount="1" accumulate="true"><wherefrom xsi:type="wherefrom_shop" name="Gold" /></action>)",
         [] { put(record("get", "Wood", 1)); }, nullptr, true},
        {"a return is never met here", R"(<action xsi:type="return" amount="1" />)", nullptr, nullptr, false},
        {"a stay without its own counter runs on the game-start one", R"(<action xsi:type="time" amount="3" />)",
         [this] { for (int i = 0; i < 4; ++i) timers->Tick(); }, nullptr, true},
        {"the game-start counter has not passed it", R"(<action xsi:type="time" amount="3" />)",
         [this] { for (int i = 0; i < 3; ++i) timers->Tick(); }, nullptr, false},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        // Records would otherwise carry over: the 10 Wood of the first row would complete the
        // second, which has to stay at 9.
        AtomicActionChecker::ClearLog(0);
        world = FakeWorld{};
        // Restarts the game-start counter for each row. Without it the four ticks of the second
        // last row would add to the three of the last one, and 7 is past the limit of 3.
        timers->AddGameStartTimer();
        useTable(table(R"(<incendent name="q"><complete>)" + c.action + "</complete></incendent>"));
        Incendent quest = IncendentConfigCollection::Shared()->Incindents[0].Incindents[0];
        // Creates the array without entries after parsing, as absent and empty mean opposite
        // things: an absent array accepts every use, an empty one accepts none.
        if (c.emptyWhats) quest.Completes[0].Actions[0]->Whats.emplace();
        // Calling an empty std::function throws, so rows that passed nullptr are skipped here and
        // on the next check.
        if (c.log) c.log();
        if (c.bag) c.bag(world);
        EXPECT_EQ(checker->CheckIncendentAction(*quest.Completes[0].Actions[0], quest), c.done);
    }
}

// A choice of 1 needs one met action, while 0 needs them all. The single Stone record meets the
// second of three actions, which is enough for the first condition, and the check flags must still
// show each action's own result.
TEST_F(QuestRig, aConditionNeedsItsChoiceOfActionsAndEveryActionGetsItsCheck) {
    useTable(table(R"(<incendent name="q"><complete choice="1">
        <action xsi:type="use" amount="1">)" + kWood + R"(</action>
        <action xsi:type="use" amount="1"><what xsi:type="what_item" name="Stone" amount="1" subtype="None" /></action>
        <action xsi:type="return" amount="1" /></complete><complete choice="0"><action xsi:type="return" amount="1" /></complete></incendent>)"));
    Incendent quest = IncendentConfigCollection::Shared()->Incindents[0].Incindents[0];
    put(record("use", "Stone", 1));
    // Holds the first condition alone, so the second one, made of a return only, cannot influence
    // this verdict. The flags are then read from this same vector.
    std::vector<Condition> first;
    first.push_back(quest.Completes[0]);
    EXPECT_TRUE(checker->CheckAllConditions(first, quest)) << "one of three";
    EXPECT_FALSE(first[0].Actions[0]->Check);
    EXPECT_TRUE(first[0].Actions[1]->Check);
    EXPECT_FALSE(checker->CheckIncendentComplete(quest)) << "all of a condition holding a return never hold";
}

// AddAction stores a record only if a quest could count it in its present state. Neither quest is
// started here, so the one with alloted false can use earlier records and the one with alloted
// true cannot.
TEST_F(QuestRig, theLogKeepsOnlyWhatSomeQuestCanUse) {
    useTable(table(R"(
        <incendent name="open"><complete alloted="false"><action xsi:type="use" amount="1">)" + kWood + R"(</action></complete></incendent>
        <incendent name="closed"><complete alloted="true"><action xsi:type="use" amount="1"><what xsi:type="what_item" name="Stone" amount="1" subtype="None" /></action></complete></incendent>)"));
    AtomicActionChecker::AddAction(record("use", "Wood", 1), false);
    EXPECT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 1u) << "a quest not under way may count it";
    // Lowered by hand so that the later check sees only what the Stone and Rock uses did, not a
    // value left by the Wood record.
    AtomicActionChecker::newActionAdded = false;
    AtomicActionChecker::AddAction(record("use", "Stone", 1), false);
    EXPECT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 1u) << "only its allotted run would count it";
    AtomicActionChecker::AddAction(record("use", "Rock", 1), false);
    EXPECT_FALSE(AtomicActionChecker::newActionAdded) << "a use nobody counts asks for nothing";
    // Storing and signalling are separate: this gain is not kept, yet it raises the flag, because
    // inventory conditions read the bag and need another look when it changes.
    AtomicActionChecker::AddAction(record("get", "Rock", 1), false);
    EXPECT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 1u);
    EXPECT_TRUE(AtomicActionChecker::newActionAdded) << "a gain may complete an inventory quest";
}

TEST_F(QuestRig, conditionLinesSortUnmetFirstThenMetAndTheReturnLastKeepingTheirOrder) {
    // The check attributes preset the flags, so no judging is needed before sorting. The return
    // stands first in the table to show that it is moved: back, a, b, c, d becomes b, d, then a,
    // c, then back.
    useTable(table(R"(<incendent name="q"><complete>
        <action xsi:type="return" desc="back" /><action xsi:type="use" desc="a" check="true" />
        <action xsi:type="use" desc="b" /><action xsi:type="use" desc="c" check="true" /><action xsi:type="use" desc="d" />
        </complete></incendent>)"));
    std::string order;
    for (const Action* a : ActionSorter::Sorted(IncendentConfigCollection::Shared()->Incindents[0].Incindents[0]))
        order += a->Text + " ";
    EXPECT_EQ(order, "b d a c back ");
}

TEST_F(QuestRig, noRecordCountsWhileTheClockReadsEarlierThanTheQuestsStart) {
    // The properties element is empty but present, since the test writes the start time through
    // quest.Properties.
    useTable(table(R"(<incendent name="q"><properties /><complete><action xsi:type="get" amount="1" accumulate="true">)" +
                   kWood + "</action></complete></incendent>"));
    Incendent quest = IncendentConfigCollection::Shared()->Incindents[0].Incindents[0];
    const Action& wood = *quest.Completes[0].Actions[0];
    put(record("get", "Wood", 1));
    // Started in a run with network time; this run has none and reads the clock's base date.
    quest.Properties->StartTime = engine::DateTime::fromParts(2026, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_FALSE(checker->CheckIncendentAction(wood, quest));
    EXPECT_EQ(checker->PercentEntities(wood, quest), 0.f);
    const auto& slot = AtomicActionChecker::CurrentSlotActions();
    // The list takes plain pointers; the slot keeps owning the record, so the slot must not be
    // cleared while they are in use.
    EXPECT_TRUE(checker->FillAtomicActionList({slot.front().get()}, wood, quest).empty()) << "nor is it useful";
    // Only the start time changes. The record refused above is now accepted and meets the amount
    // of 1.
    quest.Properties->StartTime = IncendentChecker::Now();
    EXPECT_TRUE(checker->CheckIncendentAction(wood, quest)) << "records from before the start count";
}

/*
 * Checks that quest tables, running quests, counters and the action log survive the trip between
 * memory and XML. The table tests parse text into a collection and inspect its fields. The
 * persistence tests share one path: change the in-memory state, save, wait for the write, perhaps
 * damage the files, reset the state and read it again. The wait must come before the reset or the
 * damage, or the disk may still hold an older file. State is kept per slot, and the slot set in
 * SaveController decides which list the short accessors see.
 */
#include "QuestRig.h"

#include "engine/files/DataFolder.h"
#include "engine/xml/XmlWriter.h"

#include <filesystem>

using namespace quest_rig;

namespace {

// The first quest mixes filled, empty and absent optional attributes on purpose: currency_skip is
// "1" on the get action, empty on the return action and absent on the time action. The xsi prefix
// is not declared here, so this text parses only inside the root element that table() wraps around
// it.
const std::string kQuests = R"(
<incendent name="donate">
  <properties start_time="2026-01-02T03:04:05Z">
    <repeats cost="20" ratio="1.5" currency="CRYSTAL_EGG" />
    <times timer="3600" count="1800" currency="GOLD" guid="00000000-0000-0000-0000-000000000000" />
  </properties>
  <weight xsi:nil="true" />
  <quest claimed="false" looked="true"><properties icon="quest_well" description="#desc" /></quest>
  <start choice="0" alloted="false">
    <action xsi:type="implement" amount="1"><what xsi:type="what_incendent" name="quest_001" amount="1" /></action>
  </start>
  <complete choice="1" alloted="true">
    <action xsi:type="get" amount="2.5" max_amount="4" currency_skip="1" cost="3" switch="constant" accumulate="false" takeaway="true">
      <coordinates ax="5" ay="0" bx="1" by="9" />
      <what xsi:type="what_item" name="Stone" amount="1" subtype="None" />
    </action>
    <action xsi:type="return" amount="1" currency_skip="" weight=""><what xsi:type="what_item" name="Stone" amount="1" subtype="None" /></action>
    <action xsi:type="time" amount="60" timer_guid="00000000-0000-0000-0000-000000000000" />
  </complete>
  <aftermath><aftermath_item func="offerClub" ui="Standart"><add_item name="Rope" amount="2" /><add_money name="GOLD" currency="GOLD" amount="5" /><add_pet name="Compsognathus" color="RED" /></aftermath_item></aftermath>
</incendent>
<incendent name="light"><weight>0.5</weight></incendent>)";

} // namespace

TEST_F(QuestRig, theTableReadsEveryFieldWithOptionalValuesUnsetWhenEmptyOrAbsent) {
    auto t = IncendentConfigCollection::LoadFromText(table(kQuests), "test");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Incindents.size(), 1u);
    const auto& group = t->Incindents[0];
    ASSERT_EQ(group.Incindents.size(), 2u);
    const Incendent& q = group.Incindents[0];
    EXPECT_FALSE(q.Weight) << "a nil weight is none";
    // The second quest gives its weight as element text, so this checks the plain number beside
    // the nil form above.
    EXPECT_EQ(group.Incindents[1].Weight, 0.5f);
    ASSERT_TRUE(q.Properties && q.Properties->Repeats && q.Properties->Timer);
    EXPECT_FALSE(q.Properties->Repeats->Repeats) << "no 'repeat': restarts after every claim";
    EXPECT_EQ(q.Properties->Repeats->Cost, 20.f);
    EXPECT_EQ(q.Properties->Repeats->Currency, Currency::CRYSTAL_EGG);
    EXPECT_FALSE(q.Properties->Timer->Cost);
    EXPECT_EQ(q.Properties->Timer->Timer, 3600.f);
    ASSERT_EQ(q.Completes.size(), 1u);
    const Condition& c = q.Completes[0];
    EXPECT_EQ(c.Choice, 1);
    EXPECT_TRUE(c.Alloted);
    ASSERT_EQ(c.Actions.size(), 3u);
    const Get* g = nullptr;
    // The actions are held through a base pointer. Cast fills g only on a match, so it is asserted
    // before g is read below.
    ASSERT_TRUE(ActionCastHelper::Cast(c.Actions[0].get(), g));
    EXPECT_EQ(g->Amount, 2.5f);
    EXPECT_EQ(g->MaxAmount, 4.f);
    EXPECT_EQ(g->SkipCurrency(), Currency::CRYSTAL_EGG) << "currency_skip is the currency's number";
    EXPECT_EQ(g->Switch, SkipSwitch::constant);
    EXPECT_TRUE(g->TakeAway);
    ASSERT_TRUE(g->Coords);
    // The zone runs from ax=5 to bx=1, so no x can be at least 5 and at most 1. The y of 4 does
    // lie between 0 and 9, which leaves the x range as the reason for the miss.
    EXPECT_FALSE(g->Coords->Contains(3, 4)) << "ax above bx: a zone without points";
    EXPECT_FALSE(c.Actions[1]->CurrencySkip) << "an empty optional attribute is unset";
    EXPECT_FALSE(c.Actions[1]->Weight);
    EXPECT_TRUE(dynamic_cast<const ReturnTo*>(c.Actions[1].get()));
    EXPECT_TRUE(dynamic_cast<const Time*>(c.Actions[2].get()));
    ASSERT_EQ(q.Aftermaths.size(), 1u);
    EXPECT_EQ(q.Aftermaths[0].func, IncindentAfterMathFunc::offerClub);
    EXPECT_EQ(q.Aftermaths[0].Items.size(), 1u);
    EXPECT_EQ(q.Aftermaths[0].Money.size(), 1u);
    EXPECT_EQ(q.Aftermaths[0].Pet.size(), 1u);

    // Written and read again, the table is the same table.
    const std::string text = engine::xml::write(*t, IncendentConfigCollection::xmlType);
    // These two searches look at the first written text itself: an optional that is set must be
    // written as its number, and an unset weight must be written as nil instead of being dropped.
    EXPECT_NE(text.find("currency_skip=\"1\""), std::string::npos) << text;
    EXPECT_NE(text.find("<weight xsi:nil=\"true\""), std::string::npos) << text;
    auto again = IncendentConfigCollection::LoadFromText(text, "again");
    ASSERT_TRUE(again);
    // Comparing text with text covers fields that have no check of their own: an optional that
    // came back as a default instead of unset would change the second output.
    EXPECT_EQ(engine::xml::write(*again, IncendentConfigCollection::xmlType), text);
}

TEST_F(QuestRig, hostileTablesAreRefusedWithoutACrash) {
    // One kind of bad input a row: an unknown action type, an action without a type, a word where
    // a number belongs, a foreign root, an unclosed root, and a document that is too long. The
    // last is well formed and holds just spaces, but its two tags add 47 bytes to kMaxBytes and so
    // push it over the limit.
    const std::string cases[] = {
        table(R"(<incendent name="x"><complete><action xsi:type="fly" /></complete></incendent>)"),
        table(R"(<incendent name="x"><complete><action amount="1" /></complete></incendent>)"),
        table(R"(<incendent name="x"><properties><repeats repeat="many" /></properties></incendent>)"),
        "<shop_templates />",
        "<incindent_collections>",
        std::string("<incindent_collections>") + std::string(IncendentConfigCollection::kMaxBytes, ' ') +
            "</incindent_collections>",
    };
    // The message is cut to 120 characters because the oversized case would otherwise print its
    // whole padding on failure.
    for (const std::string& text : cases)
        EXPECT_FALSE(IncendentConfigCollection::LoadFromText(text, "hostile")) << text.substr(0, 120);
}

TEST_F(QuestRig, theShippedTableHoldsTheQuestsTheGameNamesAndRunsTheTutorialChain) {
    auto t = IncendentConfigCollection::LoadFromTextAsset(IncendentConfigCollection::kAsset);
    ASSERT_TRUE(t);
    std::vector<std::string> all;
    // Names are gathered across the groups, so moving a quest from one group to another does not
    // break this test.
    for (const auto& g : t->Incindents)
        for (const auto& q : g.Incindents)
            all.push_back(q.Name);
    // The count is pinned to the shipped asset: adding or removing a quest there means changing
    // this number too.
    EXPECT_EQ(all.size(), 12u);
    for (const char* name : {"quest_001", "quest_002", "quest_003", "quest_006", "quest_007"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
}

TEST_F(QuestRig, theStateFileKeepsEachSlotApartAndARunningQuestWithAllItsParts) {
    useTable(table(kQuests));
    // No file: three empty lists in every field, and the file is made.
    EXPECT_EQ(state().Started.size(), 3u);
    EXPECT_EQ(state().Failed.size(), 3u);
    // Saving finishes in the background, so the file can be looked for only after this wait.
    Verdane::LoadSaveHelper::WaitForWrites();
    const auto file = h.dataDir() / "data" / "currentIncendents.xml";
    EXPECT_TRUE(std::filesystem::exists(file));

    // The shared table is const and serves as the template. A run gets its own copy, which can
    // then change without touching the table.
    auto run = std::make_shared<Incendent>(IncendentConfigCollection::Shared()->Incindents[0].Incindents[0]);
    // The run goes to slot 1 while slot 0 is current, so GetStarted(), which reads the current
    // slot, must stay empty after the reload.
    state().AddStartedIncident(1, run);
    CurrentIncendentsCollection::SaveCurrentIncendents();
    Verdane::LoadSaveHelper::WaitForWrites();
    // Dropping the in-memory state makes the next state() call read the file; without this the
    // checks below would just see the objects added above.
    CurrentIncendentsCollection::Reset();
    EXPECT_TRUE(state().GetStarted().empty()) << "slot 0 holds nothing of slot 1";
    ASSERT_EQ(state().Started[1].size(), 1u);
    const Incendent& back = *state().Started[1][0];
    ASSERT_EQ(back.Completes.size(), 1u);
    ASSERT_EQ(back.Completes[0].Actions.size(), 3u);
    // The concrete type must survive the file, not just the number of actions: a return read back
    // as another kind would still give three.
    EXPECT_TRUE(dynamic_cast<const ReturnTo*>(back.Completes[0].Actions[1].get())) << "the donation's return";
    EXPECT_TRUE(state().Started[2].empty());

    // A file without the failed lists reads with three empty ones.
    ASSERT_TRUE(engine::writeFileAtomic(file, std::string("<current_incendents") + kXsi +
                                                  "><started><ArrayOfIncendent><Incendent name=\"a\" />"
                                                  "</ArrayOfIncendent></started></current_incendents>"));
    // The text just written names one started list and no others, so the reload has to fill up the
    // missing slots and the missing completed and failed lists by itself.
    CurrentIncendentsCollection::Reset();
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"a"});
    EXPECT_EQ(state().Failed.size(), 3u);
    EXPECT_EQ(state().Completed.size(), 3u);
}

TEST_F(QuestRig, aStateFileCutShortFallsBackToItsOldCopyAndAnUnreadableOneIsKeptAside) {
    auto quest = std::make_shared<Incendent>();
    quest->Name = "kept";
    state().AddStartedIncident(0, quest);
    CurrentIncendentsCollection::SaveCurrentIncendents(); // becomes the old copy below
    Verdane::LoadSaveHelper::WaitForWrites();
    // A second quest of the same name makes the two saves differ: the old copy holds one "kept"
    // and the current copy two. The single name expected after the damage can therefore come only
    // from the old copy.
    state().AddStartedIncident(0, std::make_shared<Incendent>(*quest));
    CurrentIncendentsCollection::SaveCurrentIncendents();
    Verdane::LoadSaveHelper::WaitForWrites();
    const auto dir = h.dataDir() / "data";
    // A kill in the middle of a write that left the current copy cut short.
    auto bytes = engine::readFile(dir / "currentIncendents.xml");
    ASSERT_TRUE(bytes);
    // Half of the bytes leaves the root element unclosed, so the parser must reject the file
    // instead of accepting a part of it.
    ASSERT_TRUE(engine::writeFileAtomic(dir / "currentIncendents.xml", bytes->substr(0, bytes->size() / 2)));
    CurrentIncendentsCollection::Reset();
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"kept"}) << "the old copy";

    ASSERT_TRUE(engine::writeFileAtomic(dir / "currentIncendents.xml", "<current_incendents><started>"));
    // With both copies broken there is nothing to fall back to. The state must start empty, yet a
    // file must remain under the Unreadable name so that its data is not lost.
    ASSERT_TRUE(engine::writeFileAtomic(dir / "currentIncendentsOld.xml", "not xml"));
    CurrentIncendentsCollection::Reset();
    EXPECT_TRUE(state().GetStarted().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "currentIncendentsUnreadable.xml"));
}

TEST_F(QuestRig, countersCountWholeSecondsOfTheirSlotAndAnswerMissingOnesAsRunOut) {
    using Verdane::Timer::TimerChecker;
    // A counter belongs to the slot that is current when it is added, hence the switching: g lands
    // in slot 1 and other in slot 0.
    SaveController::SetCurrentSlot(1);
    const std::string g = timers->AddTimer();
    SaveController::SetCurrentSlot(0);
    const std::string other = timers->AddTimer();
    SaveController::SetCurrentSlot(1);
    for (int i = 0; i < 5; ++i)
        timers->Tick();
    // CheckTimer returns an optional, so comparing with false demands a real answer of "not yet".
    // The limit is strict: 5 ticks against 5 is not run out, and the sixth tick makes it so.
    EXPECT_EQ(timers->CheckTimer(g, 5), false) << "5 ticks are not more than 5";
    timers->Tick();
    EXPECT_EQ(timers->CheckTimer(g, 5), true);
    for (int i = 0; i < 39; ++i)
        timers->Tick();
    // 6 + 39 = 45 ticks against a limit of 30 gives -15: the time left goes below zero and is not
    // clamped.
    EXPECT_EQ(timers->LeftTime(g, 30), -15.f);
    EXPECT_EQ(timers->ProceedTimer(g), 45.f);
    // An optional converts to false only when it is empty, so this asserts that there is no answer
    // at all, unlike the comparison with false above.
    EXPECT_FALSE(timers->CheckTimer(other, 0)) << "slot 0's counter is not in slot 1";
    SaveController::SetCurrentSlot(0);
    EXPECT_EQ(timers->ProceedTimer(other), 0.f) << "slot 0 did not move";
    EXPECT_EQ(timers->LeftTime("nope", 30), 0.f) << "a missing counter has no time left";
    EXPECT_FALSE(timers->CheckTimer("nope", 1).has_value());
    SaveController::SetCurrentSlot(-1);
    timers->Tick(); // no slot: nothing moves, nothing breaks
    SaveController::SetCurrentSlot(0);

    // Entering twice leaves one game-start counter, at 0.
    const std::size_t before = TimerChecker::Timers().Timers[0].size();
    // This tick moves the game-start counter off 0, so the value checked below shows that entering
    // again restarted it.
    timers->Tick();
    timers->AddGameStartTimer();
    ASSERT_TRUE(timers->GameStartTimer());
    EXPECT_EQ(timers->GameStartTimer()->Ticks, 0.f);
    EXPECT_EQ(TimerChecker::Timers().Timers[0].size(), before);

    TimerChecker::Save();
    Verdane::LoadSaveHelper::WaitForWrites();
    TimerChecker::ResetTimers();
    // g lives in slot 1, so the slot must be switched back before it can be found. The tick made
    // in slot 0 left it at 45.
    SaveController::SetCurrentSlot(1);
    EXPECT_EQ(timers->ProceedTimer(g), 45.f) << "read back from the file";
    EXPECT_EQ(TimerChecker::Timers().GamestartTimers.size(), 3u);
}

TEST_F(QuestRig, aCountersFileCutShortByAKillFallsBackToItsOldCopy) {
    using Verdane::Timer::TimerChecker;
    const std::string g = timers->AddTimer();
    for (int i = 0; i < 7; ++i)
        timers->Tick();
    TimerChecker::Save();
    Verdane::LoadSaveHelper::WaitForWrites();
    // One more tick separates the copies: the current file says 8 and the old one 7, so the value
    // read at the end tells which was used.
    timers->Tick();
    TimerChecker::Save(); // the 7-tick copy becomes the old one
    Verdane::LoadSaveHelper::WaitForWrites();
    const auto file = h.dataDir() / "data" / "timers.xml";
    auto bytes = engine::readFile(file);
    ASSERT_TRUE(bytes);
    // Losing the last 20 bytes removes closing markup, so the file no longer parses although its
    // counters may still be legible.
    ASSERT_TRUE(engine::writeFileAtomic(file, bytes->substr(0, bytes->size() - 20)));
    TimerChecker::ResetTimers();
    EXPECT_EQ(timers->ProceedTimer(g), 7.f);
}

// A kill during a save, before the new copy replaced the current one, leaves a half-written
// temporary file beside the current copy: the next run reads the current copy, and the next save
// lands over the leftover.
TEST_F(QuestRig, aSaveKilledBeforeItsRenameLeavesTheQuestFilesAsTheyWere) {
    using Verdane::Timer::TimerChecker;
    auto quest = std::make_shared<Incendent>();
    quest->Name = "kept";
    state().AddStartedIncident(0, quest);
    const std::string guid = timers->AddTimer();
    for (int i = 0; i < 3; ++i)
        timers->Tick();
    AtomicActionChecker::Log().Append(0, std::make_unique<AtomicEnter>());
    CurrentIncendentsCollection::SaveCurrentIncendents();
    TimerChecker::Save();
    AtomicActionsLog::SaveCurrentIncendents(&AtomicActionChecker::Log()); // the file's writer, without the clean-up
    Verdane::LoadSaveHelper::WaitForWrites();

    const auto dir = h.dataDir() / "data";
    for (const char* name : {"currentIncendents", "timers", "atomicActionsLog"}) {
        auto whole = engine::readFile(dir / (std::string(name) + ".xml"));
        ASSERT_TRUE(whole) << name;
        // Each leftover is the first third of a good file, put under the Temp name by hand, while
        // the current copy stays whole.
        ASSERT_TRUE(engine::writeFileAtomic(dir / (std::string(name) + "Temp.xml"), whole->substr(0, whole->size() / 3)));
    }
    // All three in-memory states are dropped, so each value below has to come from its file with
    // the leftover lying beside it.
    CurrentIncendentsCollection::Reset();
    TimerChecker::ResetTimers();
    AtomicActionChecker::ResetLog();
    EXPECT_EQ(names(state().GetStarted()), std::vector<std::string>{"kept"});
    EXPECT_EQ(timers->ProceedTimer(guid), 3.f);
    EXPECT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 1u);

    state().AddStartedIncident(0, std::make_shared<Incendent>(*quest));
    CurrentIncendentsCollection::SaveCurrentIncendents();
    Verdane::LoadSaveHelper::WaitForWrites();
    CurrentIncendentsCollection::Reset();
    // The file held one quest before this save, so a count of two can come only from the new copy.
    EXPECT_EQ(state().GetStarted().size(), 2u) << "the save after the kill went through";
}

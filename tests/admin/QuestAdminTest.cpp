// The admin panel's quest page: paged rows of the quest table, ticking a quest completed in the
// current slot (debug builds only, into the completed quests only), and the chain report.
#include "admin/AdminQuestContainer.h"
#include "admin/PanelQuestAdmin.h"

#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"

#include "core/BuildSettings.h"
#include "core/ParseObjects.h"
#include "flow/SaveController.h"
#include "game/GameComponents.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Q = Verdane::Incendent;
using Q::CurrentIncendentsCollection;

// Binds the xsi prefix on the root element. The quests below use xsi:type, whose prefix would be
// undeclared without it.
const char* kXsi = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")";

/// A quest that starts when `parent` is claimed (none: no start condition), completed by one get.
std::string quest(const std::string& name, const std::string& parent = "") {
    std::string q = "<incendent name=\"" + name + "\">";
    if (!parent.empty())
        q += "<start><action xsi:type=\"implement\"><what xsi:type=\"what_incendent\" name=\"" + parent +
             "\"/></action></start>";
    // Each quest gets one completion with one action, so tests can reach that action as
    // Completes[0].Actions[0].
    q += "<complete><action xsi:type=\"get\" amount=\"1\"><what xsi:type=\"what_item\" name=\"Stone\"/></action></complete>";
    return q + "</incendent>";
}

std::string group(const std::string& name, const std::string& quests) {
    return "<incindent_lists name=\"" + name + "\">" + quests + "</incindent_lists>";
}

// Parses the groups under one root element and installs the result as the shared table. Tests call
// it before Show, so the pages are built from the new table. On a failed parse ASSERT_TRUE returns
// from this helper only, and the calling test goes on.
void useTable(const std::string& groups) {
    const std::string xml = std::string("<incindent_collections") + kXsi + ">" + groups + "</incindent_collections>";
    auto t = Q::IncendentConfigCollection::LoadFromText(xml, "test");
    ASSERT_TRUE(t) << xml;
    Q::IncendentConfigCollection::SetShared(std::make_shared<const Q::IncendentConfigCollection>(std::move(*t)));
}

class QuestAdmin : public ::testing::Test {
protected:
    // The debug flag, the slot and the quest state are static, so they are set before each test.
    // The layout has to be loaded and stepped before Instance is read, because the panel comes
    // from that layout.
    void SetUp() override {
        engine::Log::setStderr(false);
        BuildSettings::isDebug = true;
        SaveController::SetCurrentSlot(0);
        CurrentIncendentsCollection::Reset();
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        ASSERT_NE(engine::UiLayout::load(h.engine(), "ui/admin_quests"), nullptr);
        h.step();
        panel = PanelQuestAdmin::Instance();
        ASSERT_NE(panel, nullptr);
    }
    // These statics outlive the fixture. Putting them back keeps one test's table, completed
    // quests or debug flag from reaching the next.
    void TearDown() override {
        Q::IncendentConfigCollection::SetShared(nullptr);
        CurrentIncendentsCollection::Reset();
        BuildSettings::isDebug = false;
        engine::Log::setStderr(true);
    }
    // An index past the last page throws through at(). Use the reference only while the panel is
    // shown, since Hide empties the list.
    AdminQuestContainer& page(std::size_t i) { return *panel->QuestPagesList.at(i).get(); }
    static CurrentIncendentsCollection& state() { return CurrentIncendentsCollection::Current(); }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    PanelQuestAdmin* panel = nullptr;
};

// The 60 quests split into 29 + 29 + 2 rows. A group starts its own page even when it has no
// quests, which gives the fourth page with no rows.
TEST_F(QuestAdmin, sixtyQuestsMakeThreePagesAndTheButtonsStopAtEitherEnd) {
    std::string quests;
    for (int i = 0; i < 60; ++i) quests += quest("q" + std::to_string(i));
    useTable(group("main", quests) + group("empty", ""));
    panel->Show();
    h.step();
    ASSERT_EQ(panel->QuestPagesList.size(), 4u) << "three pages, and one for the empty group";
    EXPECT_EQ(page(0)._questList.size(), 29u);
    EXPECT_EQ(page(1)._questList.size(), 29u);
    EXPECT_EQ(page(2)._questList.size(), 2u);
    EXPECT_EQ(page(3)._questList.size(), 0u);
    EXPECT_TRUE(panel->StartPage);
    EXPECT_FALSE(panel->PrevButton->interactable());
    EXPECT_TRUE(panel->NextButton->interactable());
    EXPECT_TRUE(page(0).gameObject().activeSelf());
    EXPECT_FALSE(page(1).gameObject().activeSelf());

    // Page 0 plus three clicks is index 3, the last of four pages, where Next must turn itself
    // off.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui.click("AdminQuests/Panel/Next")) << ui.lastError();
    EXPECT_EQ(panel->PageIndex, 3);
    EXPECT_TRUE(panel->EndPage);
    EXPECT_FALSE(panel->NextButton->interactable());
    EXPECT_TRUE(panel->PrevButton->interactable());

    panel->Hide();
    EXPECT_TRUE(panel->QuestPagesList.empty());
}

TEST_F(QuestAdmin, tickingMarksAQuestCompletedOnlyUntickingTakesItOutAndAReleaseBuildChangesNothing) {
    useTable(group("main", quest("first") + quest("second", "first")));
    // The started quest carries a name and nothing else. That is enough for the page to match it
    // with the table's "second" and list it first.
    auto running = std::make_shared<Incendent>();
    running->Name = "second";
    state().AddStartedIncident(running);
    panel->Show();
    h.step();
    ASSERT_EQ(page(0)._questList.size(), 2u);
    // Row order differs from table order here: row 0 is "second", although the table lists "first"
    // before it.
    PanelAdminQuestRow& second = *page(0)._questList[0].get();
    PanelAdminQuestRow& first = *page(0)._questList[1].get();
    EXPECT_EQ(second.Name, "second") << "the slot's own quests come first";
    EXPECT_FALSE(first.Complete);

    first.QuestToggle->setIsOn(true);
    ASSERT_TRUE(CurrentIncendentsCollection::Contains(state().GetCompleted(), "first"));
    EXPECT_FALSE(CurrentIncendentsCollection::Contains(state().GetStarted(), "first"))
        << "not also started, where the engine would complete it again";
    const Incendent* done = CurrentIncendentsCollection::Find(state().GetCompleted(), "first");
    // The completed entry is separate from the table's quest: its action is checked while the same
    // action in the shared table stays unchecked. Sharing the action would change the table for
    // later readers.
    EXPECT_TRUE(done->Completes.at(0).Actions.at(0)->Check) << "every action met";
    const auto table = Q::IncendentConfigCollection::Shared();
    EXPECT_FALSE(table->Incindents[0].Incindents[0].Completes[0].Actions[0]->Check) << "the table keeps its own";
    // Ticking a box that is already on must not add the quest a second time.
    first.QuestToggle->setIsOn(true);
    EXPECT_EQ(state().GetCompleted().size(), 1u);

    first.QuestToggle->setIsOn(false);
    EXPECT_TRUE(state().GetCompleted().empty());
    EXPECT_EQ(state().GetStarted().size(), 1u) << "the started quests are not touched";

    // The page's box sets every row of it.
    page(0).CheckAllToggle->setIsOn(true);
    // The count is 2 because "second" is completed too, although it was already in the started
    // list.
    EXPECT_EQ(state().GetCompleted().size(), 2u);
    EXPECT_TRUE(second.Complete && first.Complete);

    // The page's box is cleared while the build still counts as debug, which empties the completed
    // list. If the flag were dropped first, the two quests would stay and the last check would
    // fail.
    page(0).CheckAllToggle->setIsOn(false);
    BuildSettings::isDebug = false;
    first.QuestToggle->setIsOn(true);
    EXPECT_TRUE(state().GetCompleted().empty()) << "outside a debug build the page changes no quest";
}

TEST_F(QuestAdmin, theChainReportRunsFromTheOldestQuestAndStopsWhereAChainComesRound) {
    // B has no parent, A follows B and C follows A. X and Y each name the other as parent, so that
    // chain has no oldest quest.
    useTable(group("tutorial", quest("t1")) +
             group("story", quest("B") + quest("A", "B") + quest("C", "A") + quest("X", "Y") + quest("Y", "X")));
    const auto table = Q::IncendentConfigCollection::Shared();
    const std::vector<std::string> lines = PanelQuestAdmin::ChainReport(table->Incindents[1]);
    // One heading and one line for each of the five story quests. The report covers the group
    // passed in, so t1 does not appear.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Тестирование связности. Лог от самого первого квеста к последнему");
    EXPECT_EQ(lines[1], "B  \t:  B");
    // From C the parents are A, then B, which has none. The line prints them oldest first, with
    // the quest itself last.
    EXPECT_EQ(lines[3], "C  \t:  B -> A -> C");
    // X leads to Y, and Y leads back to X, which is already in the chain, so the walk stops with
    // two names.
    EXPECT_EQ(lines[4], "X  \t:  Y -> X") << "the loop of X and Y ends";
    EXPECT_EQ(lines[5], "Y  \t:  X -> Y");

    // The capture has to exist before Show, because the report is logged while the pages are being
    // built.
    engine::LogCapture capture;
    panel->Show();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "C  \t:  B -> A -> C")) << "written when the pages are built";
}

} // namespace

// The paid quest services: a run more, new time and a condition bought off, paid in gold or
// crystal eggs only, refused without funds, and the journal's presentation and indicators.
#include "QuestRig.h"

#include "quests/QuestPresenter.h"

#include "core/BuildSettings.h"

using namespace quest_rig;

namespace {

// Builds one quest whose aftermath pays 5 gold, so a finished quest leaves an entry in world.paid.
// Passing an empty questPart gives a quest without its quest element, which is how a test makes
// one that the journal leaves out.
std::string quest(const std::string& name, const std::string& properties, const std::string& complete,
                  const std::string& questPart = R"(<quest><properties icon="quest_wood" description="#d" /></quest>)") {
    return R"(<incendent name=")" + name + R"("><properties>)" + properties + "</properties>" + questPart +
           "<complete>" + complete +
           R"(</complete><aftermath><aftermath_item><add_money name="GOLD" currency="GOLD" amount="5" /></aftermath_item></aftermath></incendent>)";
}

// A condition on gathered wood that accumulates from the logged records, not from the bag, so
// get("Wood", n) moves it forward. The extra text goes inside the action tag and carries the skip
// price.
std::string wood(float amount, const std::string& extra = "") {
    return R"(<action xsi:type="get" amount=")" + std::to_string(amount) + R"(" accumulate="true" )" + extra +
           R"(><what xsi:type="what_item" name="Wood" amount="1" subtype="None" /></action>)";
}

class QuestServices : public QuestRig {
protected:
    void SetUp() override {
        QuestRig::SetUp();
        // Counts how often the checker asks for the screens to close. The callback captures the
        // fixture and is set after the base SetUp, because the checker does not exist before that.
        checker->hideQuestScreens = [this] { ++hidden; };
    }
    // Both lookups work on the current slot and give null for a name that is not in the list, so
    // they also serve as yes-or-no checks.
    Incendent* started(const std::string& name) { return CurrentIncendentsCollection::Find(state().GetStarted(), name); }
    Incendent* completed(const std::string& name) { return CurrentIncendentsCollection::Find(state().GetCompleted(), name); }
    int hidden = 0;
};

} // namespace

TEST_F(QuestServices, aRepeatIsBoughtAtARisingPriceUntilItsCountIsSpentAndTheRunCarriesThePrice) {
    useTable(table(quest("daily", R"(<repeats repeat="1" cost="100" ratio="1.5" count="2" currency="GOLD" />)", wood(1))));
    // 250 is exactly the price of the two runs on offer: 100, then 100 x 1.5 = 150.
    world.wallet[Currency::GOLD] = 250;
    pass();
    get("Wood", 1);
    pass();
    ASSERT_TRUE(completed("daily")) << "one run in all: it stays finished";
    ASSERT_FALSE(started("daily"));

    struct Case {
        float walletAfter;
        bool bought;
        std::optional<float> nextCost;
        std::optional<int> countLeft;
    };
    // The price goes 100, 150, 225 and the count 2, 1, 0. In the third row the wallet is empty as
    // well, but the count is what refuses: a refusal for lack of funds would send the player to
    // the shop, and the check after the loop expects no prompt.
    const Case cases[] = {{150, true, 150, 1}, {0, true, 225, 0}, {0, false, 225, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walletAfter);
        // The first purchase starts from a finished quest, so this branch is skipped then. Later
        // rows find the run bought in the row before.
        if (Incendent* run = started("daily")) {
            // Finish the bought run so the next purchase is for a finished quest again.
            get("Wood", 1);
            pass();
            ASSERT_FALSE(run == started("daily"));
        }
        EXPECT_EQ(checker->AddRepeat("daily"), c.bought);
        EXPECT_FLOAT_EQ(world.wallet[Currency::GOLD], c.walletAfter);
        // A bought quest must be looked up among the started ones, while a refused one has to be
        // still where it was, among the finished.
        Incendent* q = c.bought ? started("daily") : completed("daily");
        ASSERT_TRUE(q) << "a bought run starts at once";
        EXPECT_EQ(q->Properties->Repeats->Cost, c.nextCost) << "the run carries the raised price";
        EXPECT_EQ(q->Properties->Repeats->Count, c.countLeft);
        if (c.bought) {
            EXPECT_FALSE(completed("daily")) << "shown once, as the run under way";
        }
    }
    EXPECT_TRUE(world.shopPrompts.empty());
}

TEST_F(QuestServices, aServiceThatTheWalletCannotPayIsRefusedWithTheShopAndChangesNothing) {
    // Gold and crystal eggs only: store money, videos and the minor currency pay for nothing.
    struct Case {
        const char* currency;
        float held;
        bool bought;
        bool prompt;
    };
    // Holding exactly the price is enough, while one less is refused with a prompt. The last three
    // rows hold plenty yet are refused without a prompt, because more funds would not help there.
    const Case cases[] = {{"GOLD", 50, false, true},     {"GOLD", 100, true, false}, {"CRYSTAL_EGG", 99, false, true},
                          {"CRYSTAL_EGG", 100, true, false}, {"REAL", 1000, false, false}, {"ADS", 1000, false, false},
                          {"ANCILLARY", 1000, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // The rows reuse the same quest names, so the slot is emptied for the quests to start
        // afresh, and the log is cleared so that wood from the row before does not count again.
        CurrentIncendentsCollection::Current().ClearSlot(0);
        AtomicActionChecker::ClearLog(0);
        world.shopPrompts.clear();
        hidden = 0;
        const std::string cur = c.currency;
        useTable(table(quest("r", R"(<repeats repeat="0" cost="100" ratio="2" currency=")" + cur + R"(" />)", wood(1)) +
                       quest("t", R"(<times timer="5" cost="100" ratio="2" count="60" currency=")" + cur + R"(" />)", wood(50)) +
                       quest("s", "", wood(50, R"(currency_skip="0" cost="100" switch="constant")"))));
        // For the currencies that are not accepted the money is put in as gold, so those refusals
        // cannot be explained by an empty wallet.
        const Currency money = c.currency == std::string("CRYSTAL_EGG") ? Currency::CRYSTAL_EGG : Currency::GOLD;
        // The first pass starts the quests. One wood then finishes "r", which needs 1, while "t"
        // needs 50 and stays under way, ready for a purchase of time.
        pass();
        get("Wood", 1);
        pass();
        ASSERT_TRUE(completed("r"));
        world.wallet.clear();
        world.wallet[money] = c.held;
        EXPECT_EQ(checker->AddRepeat("r"), c.bought);
        // Filled up again because the repeat may just have spent it; each service is judged with
        // the same funds.
        world.wallet[money] = c.held;
        EXPECT_EQ(checker->AddTime("t"), c.bought);
        // A purchase puts the count of 60 in place of the limit of 5 and doubles the price from
        // 100 to 200. A refusal leaves both as they were.
        EXPECT_EQ(started("t")->Properties->Timer->Timer, c.bought ? 60.f : 5.f);
        EXPECT_EQ(*started("t")->Properties->Timer->Cost, c.bought ? 200.f : 100.f);
        // Two services are tried in each row, so a shortage gives two prompts and closes the
        // screens twice.
        EXPECT_EQ(world.shopPrompts.size(), c.prompt ? 2u : 0u);
        EXPECT_EQ(hidden, c.prompt ? 2 : 0) << "the quest window and the journal close for the prompt";
        if (!c.bought) {
            EXPECT_FLOAT_EQ(world.wallet[money], c.held) << "nothing charged";
            EXPECT_EQ(*completed("r")->Properties->Repeats->Cost, 100.f);
        }
    }
    // A skip priced in the minor currency, or a negative price, never pays or credits.
    CurrentIncendentsCollection::Current().ClearSlot(0);
    useTable(table(quest("neg", "", wood(50, R"(currency_skip="0" cost="-30" switch="constant")")) +
                   quest("minor", "", wood(50, R"(currency_skip="4" cost="1" switch="constant")"))));
    pass();
    world.wallet.clear();
    world.wallet[Currency::GOLD] = 10;
    const Action& neg = *started("neg")->Completes[0].Actions[0];
    // 50 missing at -30 each, or a constant -30, would give a negative price; it must be brought
    // up to 0.
    EXPECT_EQ(checker->SkipPrice(neg, *started("neg")), 0);
    EXPECT_TRUE(checker->SkipAction(neg, "neg"));
    EXPECT_FLOAT_EQ(world.wallet[Currency::GOLD], 10) << "a negative price is free, not a credit";
    EXPECT_FALSE(checker->SkipAction(*started("minor")->Completes[0].Actions[0], "minor"));
    // A refused skip must leave the condition unmarked, or the quest could finish without payment.
    EXPECT_FALSE(started("minor")->Completes[0].Actions[0]->Check);
}

TEST_F(QuestServices, boughtTimeReplacesTheLimitForTheRunUnderWay) {
    useTable(table(quest("t", R"(<times timer="600" cost="10" ratio="2" count="300" currency="CRYSTAL_EGG" />)", wood(50))));
    pass();
    Incendent* run = started("t");
    ASSERT_TRUE(run);
    // 550 of the 600 seconds pass, so 50 are left at the moment of the purchase.
    for (int i = 0; i < 550; ++i)
        timers->Tick();
    world.wallet[Currency::CRYSTAL_EGG] = 10;
    ASSERT_TRUE(checker->AddTime("t"));
    const auto& timer = *run->Properties->Timer;
    // 350 would mean the new time was added to the 50 left, and 900 that it was added to the old
    // limit. A limit of 300 against the 550 ticks already counted would give -250, so the elapsed
    // time must have been dropped as well.
    EXPECT_FLOAT_EQ(timers->LeftTime(timer.TimerGuid, timer.Timer), 300) << "300 left, not 350 or 900";
    EXPECT_FLOAT_EQ(world.wallet[Currency::CRYSTAL_EGG], 0);
    EXPECT_FALSE(checker->AddTime("nothing")) << "no run of that name: nothing bought";
}

TEST_F(QuestServices, skipPricesFollowTheMissingAmountAndABoughtInventoryConditionStaysBought) {
    // Four ways to price a skip: by the missing amount, as a constant, for a condition judged on
    // the bag, and for a wait. No amount is taken from the bag for "f", which follows the log.
    useTable(table(quest("f", "", wood(10, R"(currency_skip="0" cost="1.5")")) +
                   quest("c", "", wood(10, R"(currency_skip="1" cost="12.7" switch="constant")")) +
                   quest("inv", "", R"(<action xsi:type="get" amount="5" currency_skip="0" cost="2"><what xsi:type="what_item" name="Leather" amount="1" subtype="None" /></action>)") +
                   quest("wait", "", R"(<action xsi:type="time" amount="60" currency_skip="0" cost="2" />)")));
    pass();
    get("Wood", 4);
    EXPECT_EQ(checker->SkipPrice(*started("f")->Completes[0].Actions[0], *started("f")), 9) << "(10 - 4) x 1.5";
    // The constant price ignores the 6 wood still missing, and 12.7 becomes 12: the fraction is
    // dropped, not rounded.
    EXPECT_EQ(checker->SkipPrice(*started("c")->Completes[0].Actions[0], *started("c")), 12);
    // The 60 seconds are charged in full at 2 each, whatever part of them has already passed.
    EXPECT_EQ(checker->SkipPrice(*started("wait")->Completes[0].Actions[0], *started("wait")), 120)
        << "a wait is missing whole";
    world.wallet[Currency::GOLD] = 100;
    ASSERT_TRUE(checker->SkipAction(*started("inv")->Completes[0].Actions[0], "inv"));
    // The bag is empty, so all 5 pieces are missing: 5 x 2 = 10 gold leaves 90.
    EXPECT_FLOAT_EQ(world.wallet[Currency::GOLD], 90);
    // The inventory is judged afresh at each check: the bought mark must outlive it, and a
    // restart of the game.
    CurrentIncendentsCollection::SaveCurrentIncendents();
    Verdane::LoadSaveHelper::WaitForWrites();
    // Stands in for a restart: the next pass reads the saved state, so the bought mark has to be
    // part of the file.
    CurrentIncendentsCollection::Reset();
    pass();
    // The bag still holds no leather, so only the bought mark can have completed this quest.
    EXPECT_TRUE(completed("inv")) << "the bought condition held at the next check";
    EXPECT_EQ(world.paid.size(), 1u);
}

TEST_F(QuestServices, onlyAFinishedUnclaimedQuestPaysAndCompleteNowPaysOnceThroughTheCompletion) {
    useTable(table(quest("a", "", wood(10))));
    pass();
    EXPECT_FALSE(checker->ClaimReward("a")) << "a run under way is not claimed";
    // The flag is global to the process, so its value is remembered and put back below. The checks
    // in between are EXPECTs, which do not leave the test early and so cannot skip the restore.
    const bool debug = BuildSettings::isDebug;
    BuildSettings::isDebug = false;
    EXPECT_FALSE(checker->CompleteNow("a")) << "the shortcut is for debug builds";
    BuildSettings::isDebug = true;
    // No wood has been logged, so the quest finishes through the shortcut and not through its
    // condition.
    EXPECT_TRUE(checker->CompleteNow("a"));
    BuildSettings::isDebug = debug;
    EXPECT_EQ(world.paid.size(), 1u);
    EXPECT_FALSE(checker->ClaimReward("a"));
    // A normal pass after the shortcut must find nothing left to complete, or the reward would be
    // paid a second time.
    pass();
    EXPECT_EQ(world.paid.size(), 1u) << "paid once";
}

TEST_F(QuestServices, theJournalPresentsEachQuestOnceInItsOrder) {
    using Verdane::Incendent::PresentedQuest;
    using Verdane::Incendent::QuestPresenter;
    using Verdane::Incendent::QuestSorter;
    // The order's rules, one pair a row: the first comes before the second.
    struct Case {
        QuestSorter::Key first, second;
        const char* why;
    };
    const std::string a = "a", b = "b";
    // The key keeps a pointer to the name, not a copy, so the strings passed in must outlive it; a
    // and b above do.
    auto k = [](bool completed, bool timerCost, bool repeatCost, bool timed, float left, float progress,
                const std::string& name) {
        QuestSorter::Key key;
        key.completed = completed;
        key.timerCost = timerCost;
        key.repeatCost = repeatCost;
        key.timed = timed;
        key.left = left;
        key.progress = progress;
        key.name = &name;
        return key;
    };
    // Apart from the two ties, equal times and the last row, the lesser fields favour the second
    // key: in the first row it has the earlier name, both prices and full progress, yet loses to
    // the finished one. A rule applied in the wrong order would turn such a row round.
    const Case cases[] = {
        {k(true, false, false, false, 0, 0, b), k(false, true, true, true, 0, 1, a), "finished first"},
        {k(true, false, false, false, 0, 0, a), k(true, true, false, false, 0, 1, b), "finished ones by name"},
        {k(false, true, false, true, 500, 0, b), k(false, false, true, true, 1, 1, a), "a time price next"},
        {k(false, false, true, false, 0, 0, b), k(false, false, false, true, 1, 1, a), "then a repeat price"},
        {k(false, false, false, true, 10, 0, b), k(false, false, false, true, 20, 1, a), "timed ones, less time first"},
        {k(false, false, false, true, 10, 0, a), k(false, false, false, true, 10, 0, b), "equal times by name"},
        {k(false, false, false, true, 99, 0, b), k(false, false, false, false, 0, 1, a), "timed before untimed"},
        {k(false, false, false, false, 0, 0.7f, b), k(false, false, false, false, 0, 0.2f, a), "further along first"},
        {k(false, false, false, false, 0, 0.5f, a), k(false, false, false, false, 0, 0.5f, b), "then by name"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(QuestSorter::Compare(c.first, c.second), 0) << c.why;
        // The swapped call must give the opposite sign, since a sort needs an ordering that agrees
        // with itself in both directions.
        EXPECT_GT(QuestSorter::Compare(c.second, c.first), 0) << c.why;
    }

    // A restart leaves separate copies of one name in both lists: it is presented once, as the run.
    useTable(table(quest("daily", "<repeats />", wood(1)) + quest("hidden", "", wood(1), "")));
    pass();
    auto copy = std::make_shared<Incendent>(*started("daily"));
    copy->Quest->Claimed = false;
    // Put straight into the finished list to build the state that a reload can leave, with one
    // name in both lists.
    state().GetCompleted().push_back(copy);
    QuestPresenter& presenter = *h->createObject("journal")->addComponent<QuestPresenter>();
    presenter.Init(checker, timers);
    presenter.CheckPresentedQuests();
    ASSERT_EQ(presenter.PresentedQuests.size(), 1u) << "no quest part: never presented";
    // Comparing the pointers proves that the entry is the run itself, since the copy has the same
    // name and would pass a check by name.
    EXPECT_EQ(presenter.PresentedQuests[0].quest.get(), started("daily"));
    EXPECT_FALSE(presenter.PresentedQuests[0].completed);
}

TEST_F(QuestServices, indicatorsFollowTheTimersTheClaimAndWhatWasLookedAt) {
    using Verdane::Incendent::QuestIndicatorState;
    using Verdane::Incendent::QuestPresenter;
    using S = QuestIndicatorState;
    // One quest for each outcome. The two that need 1 wood finish on the single piece logged
    // later, while the two that need 50 stay under way.
    useTable(table(quest("timed", R"(<times timer="5" cost="3" count="5" />)", wood(50)) +
                   quest("new", "", wood(50)) + quest("rep", R"(<repeats cost="10" />)", wood(1)) +
                   quest("done", "", wood(1))));
    pass();
    EXPECT_EQ(QuestPresenter::CheckIndicator(*started("new"), false, timers), S::Alert) << "not looked at";
    // Asked twice on purpose: for a quest under way the call must not mark it as looked at, or the
    // alert would vanish after one refresh.
    EXPECT_EQ(QuestPresenter::CheckIndicator(*started("new"), false, timers), S::Alert);
    started("new")->Quest->Looked = true;
    EXPECT_EQ(QuestPresenter::CheckIndicator(*started("new"), false, timers), S::None);
    // This quest has not been looked at either, so the running timer takes precedence over the
    // alert.
    EXPECT_EQ(QuestPresenter::CheckIndicator(*started("timed"), false, timers), S::Time) << "a running timer wins";
    // The limit of 5 is passed only at the sixth tick, because the comparison is strict.
    for (int i = 0; i < 6; ++i)
        timers->Tick();
    EXPECT_EQ(QuestPresenter::CheckIndicator(*started("timed"), false, timers), S::Question) << "time to buy";

    // A finished quest waiting for its claim (the engine pays at completion, so one is made here).
    auto waiting = std::make_shared<Incendent>(*started("new"));
    waiting->Name = "waiting";
    waiting->Quest->Looked = false;
    // Unlike the alert above, this call has a side effect: it sets Looked on the finished quest,
    // as the next check shows.
    EXPECT_EQ(QuestPresenter::CheckIndicator(*waiting, true, timers), S::Complete) << "and it is marked looked";
    EXPECT_TRUE(waiting->Quest->Looked);
    get("Wood", 1);
    pass();
    Incendent* rep = started("rep");
    ASSERT_TRUE(rep) << "restarted at its claim";
    auto claimed = std::make_shared<Incendent>(*rep);
    // The restart left just a run under way, so a claimed copy is made to play the finished quest.
    // Its repeat price of 10 is what makes the indicator offer another run.
    claimed->Quest->Claimed = true;
    EXPECT_EQ(QuestPresenter::CheckIndicator(*claimed, true, timers), S::Repeat);
    ASSERT_TRUE(completed("done"));
    completed("done")->Quest->Looked = true;
    EXPECT_EQ(QuestPresenter::CheckIndicator(*completed("done"), true, timers), S::None) << "claimed, nothing to buy";

    // The quest button's state: Time before Complete; Complete alone; Repeat alone; none at all.
    struct Case {
        std::vector<Verdane::Incendent::PresentedQuest> quests;
        S expected;
    };
    Incendent* timedRun = started("timed");
    // The six ticks above ran this timer out, which would show Question. Setting it back to zero
    // makes it run again for the first row.
    timers->ZeroTimer(timedRun->Properties->Timer->TimerGuid);
    std::vector<Case> cases;
    // Relies on the timed quest being first in the started list, as it is first in the table; the
    // assertion below guards that. "waiting" is marked as looked at by now and still counts as
    // Complete in the next row, so that state does not depend on Looked.
    cases.push_back({{{state().GetStarted()[0], false}, {waiting, true}}, S::Time});
    cases.push_back({{{waiting, true}}, S::Complete});
    cases.push_back({{{claimed, true}}, S::Repeat});
    cases.push_back({{}, S::None});
    ASSERT_EQ(state().GetStarted()[0].get(), timedRun);
    for (Case& c : cases)
        EXPECT_EQ(QuestPresenter::CheckIndicatorState(c.quests, timers), c.expected);
}

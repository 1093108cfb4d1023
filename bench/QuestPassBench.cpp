// One check pass of the quest engine (start checks, then completion checks) over a long log and
// a large table: 100,000 records in the slot and 2,000 quests under way, each counting its own
// item, none done.
#include "quests/AtomicActionChecker.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/LoadSaveHelper.h"
#include "flow/SaveController.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Verdane::Incendent;

// Has to be a multiple of 50: bigTable fills kQuests / 50 = 40 groups of 50, and the records cycle
// through kQuests item names, so a remainder would leave items that no quest counts.
constexpr int kQuests = 2000;
constexpr int kRecords = 100000;

std::shared_ptr<const IncendentConfigCollection> bigTable() {
    auto table = std::make_shared<IncendentConfigCollection>();
    for (int g = 0; g < kQuests / 50; ++g) {
        IncendentList group;
        group.Name = "group" + std::to_string(g);
        for (int i = 0; i < 50; ++i) {
            Incendent q;
            q.Name = "quest" + std::to_string(g * 50 + i);
            q.Properties.emplace();
            Condition c;
            auto get = std::make_unique<Get>();
            get->Accumulate = true;
            // Far above what 50 records per item (100,000 / 2,000) bring, so no quest completes
            // and each timed pass meets the same load.
            get->Amount = 1e9f;
            auto what = std::make_shared<ActionEntityWhatItem>();
            // The same g * 50 + i numbers the quest and its item, 0 to 1,999: group 3, place 7
            // gives quest157 and item157.
            what->Name = "item" + std::to_string(g * 50 + i);
            get->Whats = WhatList{what};
            c.Actions.push_back(std::move(get));
            q.Completes.push_back(std::move(c));
            group.Incindents.push_back(std::move(q));
        }
        table->Incindents.push_back(std::move(group));
    }
    return table;
}

// The log, the started quests, the timers and the shared table are reached through static calls
// and outlive the harness, so they are reset before the checker is set up and again at the end.
void BM_QuestPass(benchmark::State& state) {
    engine::Log::setStderr(false);
    engine::testing::Harness h;
    SaveController::SetCurrentSlot(0);
    AtomicActionChecker::ResetLog();
    CurrentIncendentsCollection::Reset();
    Verdane::Timer::TimerChecker::ResetTimers();
    IncendentConfigCollection::SetShared(bigTable());
    AtomicActionChecker::GameActive = true;
    engine::GameObject* o = h->createObject("quests");
    auto* timers = o->addComponent<Verdane::Timer::TimerChecker>();
    auto* checker = o->addComponent<IncendentChecker>();
    checker->Init(timers);
    h.step();
    // Done once outside the timed loop, so the loop measures passes over quests already started
    // and not the cost of starting them.
    checker->CheckStarts(); // all 2,000 under way
    // The log is filled past the producers' bound, as a worst case.
    auto& slot = AtomicActionChecker::Log().AtomicActionsSlot[0];
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_unique<AtomicGet>();
        auto w = std::make_unique<ActionEntityWhatItem>();
        // Must match the names from bigTable: records 5, 2,005 and 4,005 all name item5.
        w->Name = "item" + std::to_string(i % kQuests);
        r->What = std::move(w);
        r->Number = i;
        slot.push_back(std::move(r));
    }
    for (auto _ : state) {
        checker->CheckStarts();
        checker->CheckCompletes();
    }
    // Read after the loop: 2,000 here shows that the passes left the quests under way.
    state.counters["started"] = double(CurrentIncendentsCollection::Current().GetStarted().size());
    AtomicActionChecker::GameActive = false;
    AtomicActionChecker::Init(nullptr);
    IncendentConfigCollection::SetShared(nullptr);
    Verdane::LoadSaveHelper::WaitForWrites();
    AtomicActionChecker::ResetLog();
    CurrentIncendentsCollection::Reset();
    Verdane::Timer::TimerChecker::ResetTimers();
}
BENCHMARK(BM_QuestPass)->Unit(benchmark::kMillisecond);

} // namespace

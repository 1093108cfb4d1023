/*
 * Gives the quest tests one fixture that drives the real checker and counters against a recorded
 * fake world. SetUp clears the process-wide state and then builds the components on a harness
 * object; a test next installs a table with useTable, logs actions with get, and calls pass to let
 * quests start and finish. Payouts, prompts and charges end in FakeWorld, where the test reads
 * them. The quest state lives in statics shared by all tests in the process, so TearDown has to
 * undo what SetUp installed.
 */
#pragma once

// A headless quest engine on a scripted clock: the table from text, a fake game side (inventory,
// position, payouts), slot 0, and the log, the state and the counters starting empty.

#include "quests/ActionSorter.h"
#include "quests/AtomicActionChecker.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/LoadSaveHelper.h"
#include "base/QuestWorld.h"
#include "flow/SaveController.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quest_rig {

using namespace Verdane::Incendent;

// Tests write the maps and the position to set the scene, and read the vectors to see what the
// engine asked for, in call order.
struct FakeWorld final : QuestWorld {
    std::map<std::string, int> bag;
    std::map<int, int> byType;
    glm::vec2 at{0, 0};
    std::vector<Reward> paid;
    std::vector<int> aftermaths;
    std::vector<std::string> toasts;
    // Looks up with find because operator[] would insert missing names and cannot be used in a
    // const method. An unknown item counts as 0.
    int ItemCount(const std::string& name) const override {
        auto it = bag.find(name);
        return it == bag.end() ? 0 : it->second;
    }
    int ItemTypeCount(int type) const override {
        auto it = byType.find(type);
        return it == byType.end() ? 0 : it->second;
    }
    // Nothing stops the count at zero: taking 2 of an item that is not in the bag leaves -2, which
    // a test can notice.
    void TakeItems(const std::string& name, int count) override { bag[name] -= count; }
    glm::vec2 PlayerXZ() const override { return at; }
    // Accepts each reward and records it without crediting the wallet, so wallet checks see just
    // charges and never the quests' own payouts.
    bool PayReward(const Reward& reward) override {
        paid.push_back(reward);
        return true;
    }
    void Aftermath(int func) override { aftermaths.push_back(func); }
    void Toast(const std::string& text) override { toasts.push_back(text); }
    std::map<Currency, float> wallet;
    std::vector<Currency> shopPrompts;
    float Balance(Currency c) const override {
        auto it = wallet.find(c);
        return it == wallet.end() ? 0 : it->second;
    }
    // The balance is not checked here, so a charge made without funds shows up as a negative
    // wallet.
    void Charge(Currency c, float amount) override { wallet[c] -= amount; }
    void GoToShop(Currency c) override { shopPrompts.push_back(c); }
};

// Begins with a space so that it can follow a tag name directly.
inline const char* kXsi = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")";

/// A table of one group holding the quests' XML.
inline std::string table(const std::string& quests, const std::string& group = "g") {
    // The arguments are pasted in unescaped: quests must be valid XML, and group must not hold a
    // quote.
    return std::string("<incindent_collections") + kXsi + "><incindent_lists name=\"" + group + "\">" + quests +
           "</incindent_lists></incindent_collections>";
}

class QuestRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        SaveController::SetCurrentSlot(0);
        AtomicActionChecker::ResetLog();
        CurrentIncendentsCollection::Reset();
        Verdane::Timer::TimerChecker::ResetTimers();
        long long n = 0;
        // The lambda owns its copy of n, so the ids restart with each test and repeat from run to
        // run. Multiplying by an odd number modulo 2^64 keeps different counts different.
        Verdane::Timer::TimerChecker::SetGuidSource([n]() mutable { return std::uint64_t(++n) * 0x9E3779B97F4A7C15ull; });
        QuestWorld::Install(&world);
        AtomicActionChecker::GameActive = true;
        AtomicActionChecker::newActionAdded = false;
        engine::GameObject* o = h->createObject("quests");
        timers = o->addComponent<Verdane::Timer::TimerChecker>();
        checker = o->addComponent<IncendentChecker>();
        checker->Init(timers);
        // Scripted draws are used up from the front. Once they run out, a draw returns the whole
        // total.
        checker->SetDraw([this](float total) { return draws.empty() ? total : pop(); });
        h.step(); // the counters load and the game-start counter starts
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        AtomicActionChecker::GameActive = false;
        AtomicActionChecker::Init(nullptr);
        // The world is a member of the fixture and dies with it, so the global pointer must be
        // cleared first.
        QuestWorld::Install(nullptr);
        IncendentConfigCollection::SetShared(nullptr);
        AtomicActionChecker::ResetLog();
        CurrentIncendentsCollection::Reset();
        Verdane::Timer::TimerChecker::ResetTimers();
        engine::Log::setStderr(true);
    }
    // Needs a non-empty list, which the draw callback checks before calling.
    float pop() {
        const float v = draws.front();
        draws.erase(draws.begin());
        return v;
    }
    void useTable(const std::string& xml) {
        auto t = IncendentConfigCollection::LoadFromText(xml, "test");
        // A failed ASSERT leaves only this helper: the test body goes on, with the previously
        // shared table still in place.
        ASSERT_TRUE(t) << xml;
        IncendentConfigCollection::SetShared(std::make_shared<const IncendentConfigCollection>(std::move(*t)));
    }
    /// Logs a get record of an item through the producers' entry.
    static void get(const std::string& item, float amount, float x = 0, float z = 0) {
        auto r = std::make_unique<AtomicGet>();
        auto w = std::make_unique<ActionEntityWhatItem>();
        w->Name = item;
        w->Amount = amount;
        w->Subtype = WeaponType::Resource;
        r->What = std::move(w);
        r->Position = {x, z};
        AtomicActionChecker::AddAction(std::move(r), false);
    }
    /// A full pass: the start checks, then the completion checks.
    void pass() {
        // Starts come first, so a quest that starts in this pass is already in the list when
        // completions are checked.
        checker->CheckStarts();
        checker->CheckCompletes();
    }
    CurrentIncendentsCollection& state() { return CurrentIncendentsCollection::Current(); }
    std::vector<std::string> names(const CurrentIncendentsCollection::List& list) {
        std::vector<std::string> out;
        for (const auto& q : list)
            out.push_back(q->Name);
        return out;
    }

    engine::testing::Harness h;
    FakeWorld world;
    // Borrowed from the harness object; the fixture does not delete them.
    Verdane::Timer::TimerChecker* timers = nullptr;
    IncendentChecker* checker = nullptr;
    std::vector<float> draws;
};

} // namespace quest_rig

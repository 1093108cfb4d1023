/*
 * Checks the queue that carries work from other threads to the main one. AddAction puts an action
 * in a static queue, and a DoOnMainThread component runs what is waiting when it is created and
 * then at intervals of real time. MyDebug uses the same queue, so its lines appear only after a
 * drain. Tests therefore queue first, then create the component or step frames, and read the order
 * in which names landed in ran.
 */
#include "core/DoOnMainThread.h"
#include "core/BuildSettings.h"
#include "core/MyDebug.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class DoOnMainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        // The queue is static and could still hold actions from an earlier test.
        DoOnMainThread::Clear();
    }
    void TearDown() override {
        // Queued actions capture this fixture. They must be dropped while it exists, or a later
        // drain would call into a destroyed object.
        DoOnMainThread::Clear();
        BuildSettings::isDebug = false;
        engine::Log::setStderr(true);
    }
    DoOnMainThread* makeDrain() { return h->createObject("main thread")->addComponent<DoOnMainThread>(); }

    engine::testing::Harness h;
    std::vector<std::string> ran;
};

TEST_F(DoOnMainThreadTest, WorkerActionsQueuedBeforeAnyDrainRunInOrderAtTheFirstDrain) {
    std::thread worker([this] {
        for (const char* name : {"one", "two", "three"})
            DoOnMainThread::AddAction([this, name] { ran.emplace_back(name); });
    });
    // The join makes the worker's actions visible in the queue before the main thread looks at it.
    worker.join();
    // Frames alone run nothing: without a drain object the actions simply wait.
    h.frames(3);
    EXPECT_TRUE(ran.empty());
    makeDrain(); // its first drain runs as it is created
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(DoOnMainThreadTest, AThrowingActionIsLoggedAndTheRestOfTheDrainRuns) {
    engine::LogCapture log;
    DoOnMainThread::AddAction([] { throw std::runtime_error("disk full"); });
    DoOnMainThread::AddAction([this] { ran.emplace_back("after 1"); });
    DoOnMainThread::AddAction([this] { ran.emplace_back("after 2"); });
    makeDrain();
    EXPECT_EQ(ran, (std::vector<std::string>{"after 1", "after 2"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "disk full"));
}

TEST_F(DoOnMainThreadTest, WhatAnActionQueuesRunsInTheSameDrainEvenFromAWorkerItWaitsOn) {
    DoOnMainThread::AddAction([this] {
        ran.emplace_back("first");
        DoOnMainThread::AddAction([this] { ran.emplace_back("queued by first"); });
        // Waiting on a worker that itself queues must not block: the drain holds no lock now.
        std::thread worker(
            [this] { DoOnMainThread::AddAction([this] { ran.emplace_back("from worker"); }); });
        worker.join();
    });
    DoOnMainThread::AddAction([this] { ran.emplace_back("second"); });
    makeDrain();
    // "second" was already queued when the drain began, so it comes before both additions. The
    // join inside the first action fixes the order of the last two.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first", "from worker"}));
    EXPECT_EQ(DoOnMainThread::pendingCount(), 0u);
}

TEST_F(DoOnMainThreadTest, TheQueueIsDrainedEveryTenthOfARealSecondEvenWhilePaused) {
    makeDrain();
    h->time().setTimeScale(0);
    DoOnMainThread::AddAction([this] { ran.emplace_back("late"); });
    // 0.05 s is short of the interval. The next step brings the total to 0.11 s and the action
    // runs, although game time stands still.
    h.step(0.05);
    EXPECT_TRUE(ran.empty());
    h.step(0.06);
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

TEST_F(DoOnMainThreadTest, NullActionsAreReportedQueuedAndSkipped) {
    BuildSettings::isDebug = true;
    engine::LogCapture log;
    DoOnMainThread::AddAction(nullptr);
    DoOnMainThread::AddAction([this] { ran.emplace_back("real"); });
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AddAction == null"));
    // The null action takes a place in the queue like the real one. It is skipped at the drain,
    // and the action behind it still runs.
    EXPECT_EQ(DoOnMainThread::pendingCount(), 2u);
    makeDrain();
    EXPECT_EQ(ran, (std::vector<std::string>{"real"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "DoOnMainThread action == null"));
}

TEST_F(DoOnMainThreadTest, ASecondDrainObjectDestroysItself) {
    makeDrain();
    // The Ref turns false once its object is destroyed, so it can be tested after the step where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> second(h->createObject("second"));
    second->addComponent<DoOnMainThread>();
    h.step();
    EXPECT_FALSE(second);
    EXPECT_EQ(h->findObjectsOfType<DoOnMainThread>().size(), 1u);
}

TEST_F(DoOnMainThreadTest, DebugLinesAreWrittenOnlyInDebugBuildsAndOnlyAtTheNextDrain) {
    engine::LogCapture log;
    MyDebug::Log("release line");
    MyDebug::LogError("release error");
    MyDebug::Log("release area", MyDebug::Area::none);
    // In a release build the lines are not even queued, so turning the flag on later does not
    // bring them back.
    EXPECT_EQ(DoOnMainThread::pendingCount(), 0u);

    BuildSettings::isDebug = true;
    std::thread worker([] {
        // Five calls leave three lines: the saveload and actionChecker areas write nothing, while
        // none writes its name and colour before the text.
        MyDebug::Log("x", MyDebug::Area::saveload);
        MyDebug::Log("x", MyDebug::Area::actionChecker);
        MyDebug::Log("x", MyDebug::Area::none);
        MyDebug::LogError("bad");
        MyDebug::Log("green", Color(0, 1, 0, 1));
    });
    worker.join();
    EXPECT_TRUE(log.lines().empty());
    makeDrain();
    std::vector<std::string> texts;
    for (const auto& l : log.lines())
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"none: <color=#7F7F7FFF>x</color>", "bad",
                                               "<color=#00FF00FF>green</color>"}));
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Error);
}

} // namespace

/*
 * Sends events through MyAnalytics and compares the JSON lines that AnalyticsRecorder leaves in
 * its file. Consent is checked when an event is raised: it passes outside the region, or inside it
 * once the player has agreed. The recorder is given the engine's worker pool, so a test reads its
 * file through lines(), which waits for the pool first.
 */
#include "services/AnalyticsRecorder.h"
#include "services/ConsentSettings.h"
#include "services/MyAnalytics.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
    // Waits for the workers before opening the file, since a line still being written would be
    // missed. If the file was never created the stream fails and the result is empty.
    std::vector<std::string> lines() {
        h->workers().waitIdle();
        std::vector<std::string> out;
        std::ifstream in(recorder.file());
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    engine::testing::Harness h;
    // Has to stand after `h`, whose folder and workers it uses, and before `analytics`, which is
    // given a reference to it.
    AnalyticsRecorder recorder{h.dataDir() / "data" / "analytics.jsonl", h->workers()};
    MyAnalytics analytics{"1.2.3", recorder};
};

TEST_F(AnalyticsTest, TheCataloguesEventsAreRecordedInTheirFormsWithVersionAndPlatformLast) {
    Pelk::GDPR::Settings::InEU(false); // consent is assumed outside the region
    analytics.RateUs(3);
    analytics.SpinRoulette(1, 10);
    analytics.RouletteAwards(1, {{"Wood", 20}}, {{"GOLD", 50}});
    analytics.LogEvent("Time", "Played", 42);
    analytics.QuestStart("quest_001");
    analytics.StartDinoTutorialStep(2);
    analytics.EndHuntTutorialStep();
    // The shared end of each line: version, platform, then the braces closing the parameters and
    // the event. What differs is the value before it: the star count is written as the string "3",
    // while 42 stays a number.
    const std::string tail = R"(,"Version":"1.2.3","Platform":"google"}})";
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"event":"Rate Us","parameters":{"Star 3":"3")" + tail,
                           R"({"event":"Roulette","parameters":{"Crystal":"Spin","SubEvent":"10 times")" + tail,
                           R"({"event":"Roulette Drop","parameters":{"Crystal":"Wood","SubEvent":"20")" + tail,
                           R"({"event":"Roulette Drop","parameters":{"Crystal":"GOLD","SubEvent":"50")" + tail,
                           R"({"event":"Time","parameters":{"Played":42)" + tail,
                           R"({"event":"Quest","parameters":{"Start":"quest_001")" + tail,
                           R"({"event":"TutorialDino","parameters":{"Step_2":"Start")" + tail,
                           R"({"event":"TutorialHunt","parameters":{"End":"End")" + tail,
                       }));
}

TEST_F(AnalyticsTest, NothingIsSentInTheRegionUntilThePlayerAgrees) {
    // The region setting starts as inside, so without a stored choice this event is dropped.
    analytics.TestEvent(); // no choice yet
    Pelk::GDPR::Settings::ConsentIsSelect(true);
    analytics.TestEvent(); // declined
    Pelk::GDPR::Settings::Consent(true);
    analytics.QuestComplete("quest_002");
    const auto got = lines();
    // One line shows that the two earlier events were discarded and not held back until consent
    // came.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find(R"("Complete":"quest_002")"), std::string::npos);
}

TEST_F(AnalyticsTest, TheFirstLaunchEventsAreSentOncePerInstall) {
    Pelk::GDPR::Settings::InEU(false);
    analytics.FirstLaunchBegin();
    // The repeat adds nothing; begin and complete are remembered separately, so two lines remain
    // out of four calls.
    analytics.FirstLaunchBegin();
    analytics.FirstLaunchComplete();
    analytics.FirstLaunchComplete();
    const std::string r = R"({"event":"Retention","parameters":{"First_play":)";
    const std::string tail = R"(,"Version":"1.2.3","Platform":"google"}})";
    EXPECT_EQ(lines(), (std::vector<std::string>{r + R"("Begin")" + tail, r + R"("Complete")" + tail}));
}

TEST_F(AnalyticsTest, AShopEventWithoutAnEntrySendsNothing) {
    Pelk::GDPR::Settings::InEU(false);
    // A null name stands for a missing shop entry. The valid call after it shows that the null one
    // is skipped without stopping later events.
    analytics.ResourceEvent(nullptr, "Shop");
    const std::string name = "shop_starter_house";
    analytics.ResourceEvent(&name, "Craft");
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find(R"({"event":"Purchases","parameters":{"From Gold":"Craft","SubEvent":"shop_starter_house")"),
              std::string::npos);
}

} // namespace

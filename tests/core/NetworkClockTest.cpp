#include "core/MyNetworkTime.h"
#include "core/NISTDate.h"

#include "support/SntpServer.h"

#include "engine/log/Log.h"
#include "engine/time/DeviceTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using engine::DateTime;

namespace {
struct ServerList {
    std::array<std::string, 5> saved = NISTDate::servers;
    explicit ServerList(std::array<std::string, 5> list) { NISTDate::servers = std::move(list); }
    ~ServerList() { NISTDate::servers = saved; }
};
} // namespace

TEST(NetworkClock, withoutAnAnswerReadsTheBaseDateForTheWholeRun) {
    double unscaled = 0;
    MyNetworkTime clock([&] { return unscaled; }, [] { return NISTDate::UTC_TIME; });
    clock.join();
    unscaled = 100;
    EXPECT_FALSE(clock.isNetworkTime());
    EXPECT_EQ(clock.GetTimeUTC(), NISTDate::UTC_TIME);
    EXPECT_EQ(clock.GetTimeUTCSecond(), 0);
}

TEST(NetworkClock, followsUnscaledTimeFromTheAnswerAndCountsWholeSeconds) {
    double unscaled = 5;
    DateTime answer = DateTime::fromParts(2022, 10, 15, 21, 33, 36, 500, engine::DateTimeKind::Local);
    MyNetworkTime clock([&] { return unscaled; }, [&] { return answer; });
    clock.join();
    ASSERT_TRUE(clock.isNetworkTime());
    DateTime start = clock.GetTimeUTC();
    EXPECT_LT(std::abs(start.secondsSince(answer)), 1.0);
    std::int64_t s0 = clock.GetTimeUTCSecond();
    unscaled += 10.6;
    EXPECT_NEAR(clock.GetTimeUTC().secondsSince(start), 10.6, 1e-3);
    std::int64_t grown = clock.GetTimeUTCSecond() - s0;
    EXPECT_TRUE(grown == 10 || grown == 11) << grown;
}

TEST(NetworkClock, triesServersInOrderAndStopsAtTheFirstAnswer) {
    testsupport::SntpServer server;
    if (!server.running())
        GTEST_SKIP() << server.why();
    ServerList list({"127.0.0.1:9", server.address(), "never-asked.invalid", "", ""});
    engine::FixedDeviceTime device(std::chrono::system_clock::now(), 3 * 3600);
    engine::LogCapture log;
    DateTime t = NISTDate::GetNetworkTime(device);
    ASSERT_TRUE(NISTDate::IsNetworkTime(t));
    EXPECT_EQ(t.kind, engine::DateTimeKind::Local);
    double aheadOfUtc = t.secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_NEAR(aheadOfUtc, 3 * 3600, 5) << "the answer is given in the device's time zone";
    EXPECT_TRUE(log.contains("127.0.0.1:9 1900-01-01"));
    EXPECT_TRUE(log.contains(server.address()));
    EXPECT_FALSE(log.contains("never-asked"));
}

TEST(NetworkClock, theServerExchangeOutlivesTheDeviceClockItWasMadeFrom) {
    testsupport::SntpServer server;
    if (!server.running())
        GTEST_SKIP() << server.why();
    ServerList list({server.address(), "", "", "", ""});
    auto device = std::make_unique<engine::FixedDeviceTime>(std::chrono::system_clock::now(), -2 * 3600);
    MyNetworkTime::Exchange exchange = MyNetworkTime::ServerExchange(*device);
    device.reset(); // the engine that owned it is gone before the worker asks
    DateTime t = exchange();
    ASSERT_TRUE(NISTDate::IsNetworkTime(t));
    double aheadOfUtc = t.secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_NEAR(aheadOfUtc, -2 * 3600, 5);
}

TEST(NetworkClock, badServerEntriesAreFailuresNotCrashes) {
    engine::SystemDeviceTime device;
    for (const char* bad : {"host:0", "host:99999", "host:12ab", ":123", ""})
        EXPECT_FALSE(NISTDate::IsNetworkTime(NISTDate::GetNetworkTimeFromServer(bad, device))) << bad;
}

TEST(NetworkClock, theGameDoesNotWaitForTheExchange) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    DateTime answer = DateTime::fromParts(2026, 12, 27, 12, 0, 0, 0, engine::DateTimeKind::Local);
    MyNetworkTime clock([] { return 0.0; }, [gate, answer] {
        gate.wait();
        return answer;
    });
    EXPECT_TRUE(clock.pending());
    EXPECT_FALSE(clock.isNetworkTime()) << "reads as no network time while the server is asked";
    EXPECT_EQ(clock.GetTimeUTC(), NISTDate::UTC_TIME);
    release.set_value();
    clock.join();
    EXPECT_TRUE(clock.isNetworkTime());
    EXPECT_LT(std::abs(clock.GetTimeUTC().secondsSince(answer)), 1.0);
}

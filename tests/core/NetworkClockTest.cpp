/*
 * These tests cover the network time query in NISTDate and the clock MyNetworkTime builds on it.
 * The clock runs an exchange on a worker thread and, once read, either follows unscaled time from
 * the answer or stays at the base date, NISTDate::UTC_TIME, which stands for no answer. Tests of
 * the clock pass in their own time source and exchange and call join before relying on the result.
 * Tests of the query swap the static server list for local servers and check the log for who was
 * asked.
 */
#include "core/MyNetworkTime.h"
#include "core/NISTDate.h"

#include "support/FakeSntpServer.h"
#include "support/SntpServer.h"

#include "engine/log/Log.h"
#include "engine/time/DeviceTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using engine::DateTime;

namespace {
// Replaces the static server list for one scope. The member saved is initialised before the
// constructor body overwrites the list, so it holds the old entries for the destructor to put
// back.
struct ServerList {
    std::array<std::string, 5> saved = NISTDate::servers;
    explicit ServerList(std::array<std::string, 5> list) { NISTDate::servers = std::move(list); }
    ~ServerList() { NISTDate::servers = saved; }
};
} // namespace

TEST(NetworkClock, withoutAnAnswerReadsTheBaseDateForTheWholeRun) {
    double unscaled = 0;
    // The first callable supplies the unscaled time, the second the answer; returning the base
    // date means that no server answered.
    MyNetworkTime clock([&] { return unscaled; }, [] { return NISTDate::UTC_TIME; });
    clock.join();
    // Time moves on, but without an answer the clock must not move with it.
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
    // Whole seconds are counted, so the growth depends on the fraction at the start: from .2, 10.6
    // more reaches 10.8 and counts 10; from .5 it reaches 11.1 and counts 11.
    EXPECT_TRUE(grown == 10 || grown == 11) << grown;
}

TEST(NetworkClock, triesServersInOrderAndStopsAtTheFirstAnswer) {
    testsupport::SntpServer server;
    // Without a running local server there is nothing to measure, so the test is skipped, not
    // failed.
    if (!server.running()) GTEST_SKIP() << server.why();
    // The first entry is expected to give no answer, the second answers, and the third would leave
    // its name in the log if it were tried.
    ServerList list({"127.0.0.1:9", server.address(), "never-asked.invalid", "", ""});
    engine::FixedDeviceTime device(std::chrono::system_clock::now(), 3 * 3600);
    engine::LogCapture log;
    DateTime t = NISTDate::GetNetworkTime(device);
    ASSERT_TRUE(NISTDate::IsNetworkTime(t));
    EXPECT_EQ(t.kind, engine::DateTimeKind::Local);
    // The answer is local time and is compared with the current UTC time, so the difference is the
    // device's offset of three hours, with 5 seconds allowed for the exchange.
    double aheadOfUtc = t.secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_NEAR(aheadOfUtc, 3 * 3600, 5) << "the answer is given in the device's time zone";
    // A server that failed is logged with the base date.
    EXPECT_TRUE(log.contains("127.0.0.1:9 1900-01-01"));
    EXPECT_TRUE(log.contains(server.address()));
    EXPECT_FALSE(log.contains("never-asked"));
}

TEST(NetworkClock, theServerExchangeOutlivesTheDeviceClockItWasMadeFrom) {
    testsupport::SntpServer server;
    if (!server.running()) GTEST_SKIP() << server.why();
    ServerList list({server.address(), "", "", "", ""});
    // Held by pointer so that it can be destroyed before the exchange runs; the exchange has to
    // carry the offset itself and not refer to the device.
    auto device = std::make_unique<engine::FixedDeviceTime>(std::chrono::system_clock::now(), -2 * 3600);
    MyNetworkTime::Exchange exchange = MyNetworkTime::ServerExchange(*device);
    device.reset(); // the engine that owned it is gone before the worker asks
    DateTime t = exchange();
    ASSERT_TRUE(NISTDate::IsNetworkTime(t));
    double aheadOfUtc = t.secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_NEAR(aheadOfUtc, -2 * 3600, 5);
}

TEST(NetworkClock, theServerExchangeAsksTheServersListedWhenItWasMade) {
    testsupport::SntpServer server;
    if (!server.running()) GTEST_SKIP() << server.why();
    ServerList list({server.address(), "", "", "", ""});
    engine::SystemDeviceTime device;
    MyNetworkTime::Exchange exchange = MyNetworkTime::ServerExchange(device);
    // The list it was made from changes (or is destroyed at exit) while it runs on its thread.
    NISTDate::servers = {"127.0.0.1:9", "", "", "", ""};
    // The list now names only the entry that does not answer, so a network time proves that the
    // exchange kept its own copy.
    EXPECT_TRUE(NISTDate::IsNetworkTime(exchange()));
}

TEST(NetworkClock, badServerEntriesAreFailuresNotCrashes) {
    engine::SystemDeviceTime device;
    // In turn: port zero, a port above 65535, trailing letters after the digits, no host, and
    // nothing at all. Each must come back as the base date.
    for (const char* bad : {"host:0", "host:99999", "host:12ab", ":123", ""})
        EXPECT_FALSE(NISTDate::IsNetworkTime(NISTDate::GetNetworkTimeFromServer(bad, device))) << bad;
}

TEST(NetworkClock, theFirstReadFixesTheStateForTheRunAndALateAnswerIsDropped) {
    std::promise<void> release;
    // A shared future can be copied into the lambda's capture; a plain one can only be moved.
    std::shared_future<void> gate = release.get_future().share();
    DateTime answer = DateTime::fromParts(2026, 12, 27, 12, 0, 0, 0, engine::DateTimeKind::Local);
    MyNetworkTime clock([] { return 0.0; },
                        [gate, answer] {
                            gate.wait();
                            return answer;
                        });
    // Asking for these two states does not settle the clock; the isNetworkTime call below does.
    EXPECT_FALSE(clock.answered());
    EXPECT_FALSE(clock.settled());
    EXPECT_FALSE(clock.isNetworkTime()) << "a read before the answer settles without network time";
    EXPECT_TRUE(clock.settled());
    // The worker is waiting at the gate, so the release has to come before join, or join would
    // never return.
    release.set_value();
    clock.join();
    EXPECT_TRUE(clock.answered());
    EXPECT_FALSE(clock.isNetworkTime()) << "and it stays so for the run";
    EXPECT_EQ(clock.GetTimeUTC(), NISTDate::UTC_TIME);
    EXPECT_EQ(clock.GetTimeUTCSecond(), 0);
}

// One reply that must be refused, with the text the log has to give as the reason.
struct HostileReply {
    const char* what;
    int leap;
    std::uint32_t seconds; ///< 0: now
    const char* why;       ///< what the log says of it
};
class NetworkClockHostile : public ::testing::TestWithParam<HostileReply> {};

TEST_P(NetworkClockHostile, isRefusedAndTheNextServerIsAsked) {
    const HostileReply& c = GetParam();
    using testsupport::FakeSntpServer;
    FakeSntpServer hostile([&](const std::vector<std::uint8_t>& request) {
        return FakeSntpServer::reply(
            request, c.leap,
            c.seconds ? c.seconds : FakeSntpServer::ntpSeconds(std::chrono::system_clock::now()));
    });
    FakeSntpServer honest([](const std::vector<std::uint8_t>& request) {
        return FakeSntpServer::reply(request, 0,
                                     FakeSntpServer::ntpSeconds(std::chrono::system_clock::now()));
    });
    ServerList list({hostile.address(), honest.address(), "", "", ""});
    engine::FixedDeviceTime device(std::chrono::system_clock::now(), 0);
    engine::LogCapture log;
    DateTime t = NISTDate::GetNetworkTime(device);
    ASSERT_TRUE(NISTDate::IsNetworkTime(t)) << c.what;
    EXPECT_LT(std::abs(t.secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()))), 5.0)
        << c.what;
    // One request each: the refused server is not asked again, and the next one is asked straight
    // away.
    EXPECT_EQ(hostile.requests(), 1) << c.what;
    EXPECT_EQ(honest.requests(), 1) << c.what;
    EXPECT_TRUE(log.contains(c.why)) << c.what;
}

// The seconds count from 1900, so 2,208,988,800 is the start of 1970. The 1950 value is below 2^31
// and is taken as belonging to the next 2^32 second era, about 136 years later, hence 2086. The
// last value is one day short of 2000. Leap indicator 3 marks a server whose clock is not
// synchronised.
INSTANTIATE_TEST_SUITE_P(Table, NetworkClockHostile,
                         ::testing::Values(HostileReply{"unsynchronised server", 3, 0, "leap indicator 3"},
                                           HostileReply{"1970-01-01", 0, 2'208'988'800u,
                                                        "implausible transmit time 1970-01-01"},
                                           HostileReply{"1950-01-01, read as 2086", 0, 1'577'836'800u,
                                                        "implausible transmit time 2086"},
                                           HostileReply{"a day before 2000", 0, 3'155'587'200u,
                                                        "implausible transmit time 1999"}));

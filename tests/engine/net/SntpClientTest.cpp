#include "engine/net/SntpClient.h"

#include "support/SntpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using engine::DateTime;
using engine::SntpClient;

namespace {
struct Reply {
    std::uint8_t bytes[48] = {};
    Reply(int mode, int stratum, std::uint64_t originate, std::uint32_t seconds, std::uint32_t fraction) {
        bytes[0] = std::uint8_t(0x18 | mode);
        bytes[1] = std::uint8_t(stratum);
        for (int i = 0; i < 8; ++i)
            bytes[24 + i] = std::uint8_t(originate >> (56 - 8 * i));
        for (int i = 0; i < 4; ++i) {
            bytes[40 + i] = std::uint8_t(seconds >> (24 - 8 * i));
            bytes[44 + i] = std::uint8_t(fraction >> (24 - 8 * i));
        }
    }
};
} // namespace

TEST(SntpClient, transmitStampBecomesUtcMilliseconds) {
    DateTime t = SntpClient::fromNtpTimestamp(3'874'858'416u, 0x80000000u);
    EXPECT_EQ(t.toIsoString(), "2022-10-15T21:33:36.5000000");
    EXPECT_EQ(t.kind, engine::DateTimeKind::Utc);
    // Past the 2036 wrap the seconds start again from zero.
    EXPECT_EQ(SntpClient::fromNtpTimestamp(0xFFFFFFFFu, 0).toIsoString(), "2036-02-07T06:28:15.0000000");
    EXPECT_EQ(SntpClient::fromNtpTimestamp(1, 0).toIsoString(), "2036-02-07T06:28:17.0000000");
}

struct ReplyCase {
    const char* what;
    int mode;
    int stratum;
    bool echoes;
    std::uint32_t seconds;
    std::size_t length;
    bool accepted;
};
class SntpReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SntpReplies, areCheckedBeforeTheyAreTrusted) {
    const auto& c = GetParam();
    const std::uint64_t sent = 0x1234567890abcdefull;
    Reply r(c.mode, c.stratum, c.echoes ? sent : sent + 1, c.seconds, 0);
    auto result = SntpClient::parseReply(r.bytes, c.length, sent);
    EXPECT_EQ(bool(result.utc), c.accepted) << c.what << ": " << result.error;
    if (!c.accepted) {
        EXPECT_FALSE(result.error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SntpReplies,
                         ::testing::Values(ReplyCase{"good", 4, 2, true, 3'874'858'416u, 48, true},
                                           ReplyCase{"short", 4, 2, true, 3'874'858'416u, 47, false},
                                           ReplyCase{"client mode", 3, 2, true, 3'874'858'416u, 48, false},
                                           ReplyCase{"kiss of death", 4, 0, true, 3'874'858'416u, 48, false},
                                           ReplyCase{"stratum 16", 4, 16, true, 3'874'858'416u, 48, false},
                                           ReplyCase{"not our request", 4, 2, false, 3'874'858'416u, 48, false},
                                           ReplyCase{"no transmit time", 4, 2, true, 0, 48, false}));

TEST(SntpClient, realServerOnLoopbackAnswersWithItsClock) {
    testsupport::SntpServer server;
    if (!server.running())
        GTEST_SKIP() << server.why();
    auto result = SntpClient::query("127.0.0.1", server.port(), 1000);
    ASSERT_TRUE(result.utc) << result.error;
    double skew = result.utc->secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_LT(std::abs(skew), 5.0) << "chrony serves this machine's own clock";
}

TEST(SntpClient, silentOrUnknownServersFailWithAReason) {
    // The discard port on loopback has nothing behind it: the request is refused or unanswered.
    auto quiet = SntpClient::query("127.0.0.1", 9, 200);
    EXPECT_FALSE(quiet.utc);
    EXPECT_FALSE(quiet.error.empty());
    auto unknown = SntpClient::query("no-such-host.invalid", 123, 200);
    EXPECT_FALSE(unknown.utc);
    EXPECT_NE(unknown.error.find("resolve"), std::string::npos);
}

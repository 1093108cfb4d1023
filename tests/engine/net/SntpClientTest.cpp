/*
 * Checks how SNTP replies are decoded, which of them are believed and how a query fails. Reply
 * lays out a 48-byte packet by hand, and the table of ReplyCase rows feeds parseReply one good
 * packet and variants that each change a single thing, so a wrong verdict points at that change.
 * The other tests cover the timestamp conversion, the window of believable dates and live queries,
 * where the loopback server test is skipped if the server cannot run.
 */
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
    Reply(int mode, int stratum, std::uint64_t originate, std::uint32_t seconds, std::uint32_t fraction,
          int leap = 0) {
        // Leap takes the top two bits, 0x18 puts version 3 in the next three and mode fills the
        // low three, so leap 3 with mode 4 gives 0xDC. Nothing is masked: a mode above 7 would
        // spill into the version.
        bytes[0] = std::uint8_t(leap << 6 | 0x18 | mode);
        bytes[1] = std::uint8_t(stratum);
        // Fields are big-endian, so the shift starts at the highest byte. Bytes 24 to 31 carry the
        // echoed request stamp and 40 to 47 the transmit stamp.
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
    // NTP counts from 1900: 3,874,858,416 less 2,208,988,800 leaves 1,665,869,616 Unix seconds.
    // The fraction is in units of 2^-32, so 0x80000000 is half a second.
    DateTime t = SntpClient::fromNtpTimestamp(3'874'858'416u, 0x80000000u);
    EXPECT_EQ(t.toIsoString(), "2022-10-15T21:33:36.5000000");
    EXPECT_EQ(t.kind, engine::DateTimeKind::Utc);
    // Past the 2036 wrap the seconds start again from zero.
    EXPECT_EQ(SntpClient::fromNtpTimestamp(0xFFFFFFFFu, 0).toIsoString(), "2036-02-07T06:28:15.0000000");
    // Zero would be 06:28:16, one second after 0xFFFFFFFF, which makes 1 the second after that.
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
    int leap = 0;
};
class SntpReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SntpReplies, areCheckedBeforeTheyAreTrusted) {
    const auto& c = GetParam();
    const std::uint64_t sent = 0x1234567890abcdefull;
    // Adding one changes only the last originate byte, 0xef to 0xf0, so a comparison that stopped
    // short of the full stamp would miss it.
    Reply r(c.mode, c.stratum, c.echoes ? sent : sent + 1, c.seconds, 0, c.leap);
    // 2022-01-01 to 2042-01-01
    const SntpClient::Window window{DateTime::fromParts(2022, 1, 1), DateTime::fromParts(2042, 1, 1)};
    auto result = SntpClient::parseReply(r.bytes, c.length, sent, window);
    EXPECT_EQ(bool(result.utc), c.accepted) << c.what << ": " << result.error;
    if (!c.accepted) {
        EXPECT_FALSE(result.error.empty());
    }
}

// 3,849,983,999 is 2021-12-31T23:59:59, one second before the window opens. Leap 1 only announces
// a leap second and is accepted, while leap 3 means the server has no valid time.
INSTANTIATE_TEST_SUITE_P(
    Table, SntpReplies,
    ::testing::Values(ReplyCase{"good", 4, 2, true, 3'874'858'416u, 48, true},
                      ReplyCase{"short", 4, 2, true, 3'874'858'416u, 47, false},
                      ReplyCase{"client mode", 3, 2, true, 3'874'858'416u, 48, false},
                      ReplyCase{"kiss of death", 4, 0, true, 3'874'858'416u, 48, false},
                      ReplyCase{"stratum 16", 4, 16, true, 3'874'858'416u, 48, false},
                      ReplyCase{"not our request", 4, 2, false, 3'874'858'416u, 48, false},
                      ReplyCase{"no transmit time", 4, 2, true, 0, 48, false},
                      ReplyCase{"leap second warning", 4, 2, true, 3'874'858'416u, 48, true, 1},
                      ReplyCase{"not synchronised", 4, 2, true, 3'874'858'416u, 48, false, 3},
                      // 1970-01-01: a server whose clock was never set
                      ReplyCase{"the Unix epoch", 4, 2, true, 2'208'988'800u, 48, false},
                      ReplyCase{"before the window", 4, 2, true, 3'849'983'999u, 48, false},
                      // 1950-01-01 lies in the next era: 2086
                      ReplyCase{"1950 read as 2086", 4, 2, true, 1'577'836'800u, 48, false}));

TEST(SntpClient, thePlausibleWindowStartsAtTheBuildAndSpansItsYears) {
    const SntpClient::Window w = SntpClient::plausibleWindow();
    const DateTime now = DateTime::fromSystem(std::chrono::system_clock::now());
    EXPECT_TRUE(w.contains(now)) << "this build was made before it runs";
    // The divisor is a year of 31,557,600 seconds, so the tolerance of 1e-6 years is about 32
    // seconds.
    EXPECT_NEAR(w.latest.secondsSince(w.earliest) / (365.25 * 86400), SntpClient::kPlausibleYears, 1e-6);
    EXPECT_FALSE(w.contains(SntpClient::fromNtpTimestamp(1'577'836'800u, 0)));
}

TEST(SntpClient, realServerOnLoopbackAnswersWithItsClock) {
    testsupport::SntpServer server;
    if (!server.running()) GTEST_SKIP() << server.why();
    auto result = SntpClient::query("127.0.0.1", server.port(), 1000);
    ASSERT_TRUE(result.utc) << result.error;
    // The local clock is read after the reply arrives, so a small difference is normal and its
    // sign does not matter.
    double skew = result.utc->secondsSince(DateTime::fromSystem(std::chrono::system_clock::now()));
    EXPECT_LT(std::abs(skew), 5.0) << "chrony serves this machine's own clock";
}

TEST(SntpClient, silentOrUnknownServersFailWithAReason) {
    // The discard port on loopback has nothing behind it: the request is refused or unanswered.
    auto quiet = SntpClient::query("127.0.0.1", 9, 200);
    EXPECT_FALSE(quiet.utc);
    EXPECT_FALSE(quiet.error.empty());
    // The .invalid domain is reserved and does not resolve, so the error has to blame the name
    // lookup and not a missing answer.
    auto unknown = SntpClient::query("no-such-host.invalid", 123, 200);
    EXPECT_FALSE(unknown.utc);
    EXPECT_NE(unknown.error.find("resolve"), std::string::npos);
}

/*
 * These tests pin down the stored form of the PlayerPrefsX values, so that settings already saved
 * keep reading the same. Arrays become a type byte followed by little-endian elements, are Base64
 * encoded and go into the SettingsStore as strings; booleans are stored as integers, and longs as
 * two integers under suffixed keys. Reading runs the same path backwards and checks length and
 * type, logging an error and returning an empty array when the data does not fit. The last tests
 * cover the Base64 coder and the serializable vector and quaternion types.
 */
#include "core/PlayerPrefsX.h"
#include "core/Base64.h"
#include "core/SerializableQuaternion.h"
#include "core/SerializableVector3.h"

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class PlayerPrefsXTest : public ::testing::Test {
protected:
    // Some cases log errors on purpose; the global switch is restored in TearDown.
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
    engine::SettingsStore& store() { return h->settings(); }
    engine::testing::Harness h;
};

TEST_F(PlayerPrefsXTest, ArraysEncodeToTheStoredBytes) {
    struct IntCase {
        std::vector<int> values;
        Bytes bytes;
    };
    // 0x01 marks integers, and each value follows with its lowest byte first, so 0x12345678 is
    // stored as 78 56 34 12. An empty array is the type byte alone.
    for (const IntCase& c : {IntCase{{1, -1}, {0x01, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
                             IntCase{{}, {0x01}}, IntCase{{0x12345678}, {0x01, 0x78, 0x56, 0x34, 0x12}}}) {
        EXPECT_EQ(PlayerPrefsX::EncodeIntArray(c.values), c.bytes);
        ASSERT_TRUE(PlayerPrefsX::SetIntArray("ints", c.values));
        EXPECT_EQ(store().getString("ints"), Base64::encode(c.bytes));
        // A failed lookup would give nine nines, which matches no case.
        EXPECT_EQ(PlayerPrefsX::GetIntArray("ints", 9, 9), c.values);
    }
    // 0x05 marks vectors. 1.0 is 0x3F800000 and -2.5 is 0xC0200000 as floats, both written lowest
    // byte first.
    const Bytes vec{0x05, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0};
    EXPECT_EQ(PlayerPrefsX::EncodeVector3Array({{1, 0, -2.5f}}), vec);
    ASSERT_TRUE(PlayerPrefsX::SetVector3Array("vecs", {{1, 0, -2.5f}}));
    EXPECT_EQ(store().getString("vecs"), "BQAAgD8AAAAAAAAgwA==");
    EXPECT_EQ(PlayerPrefsX::GetVector3Array("vecs"), (std::vector<glm::vec3>{{1, 0, -2.5f}}));
}

TEST_F(PlayerPrefsXTest, BadStoredArraysReadEmptyWithAnErrorAndStayStored) {
    struct Case {
        const char* stored;
        bool asVectors;
        const char* error;
    };
    // One type byte and three integers make 13 bytes, as long as one vector, so only the type byte
    // tells them apart. Two integers make 9 bytes, which fits no whole number of vectors, and the
    // length error is reported before the type is looked at.
    const std::string threeInts = Base64::encode(PlayerPrefsX::EncodeIntArray({1, 2, 3})); // 13 bytes
    const std::string twoInts = Base64::encode(PlayerPrefsX::EncodeIntArray({1, 2}));      // 9 bytes
    const std::string vectors = Base64::encode(PlayerPrefsX::EncodeVector3Array({{1, 2, 3}}));
    // "AQ" lacks its padding and "AQ=A" has it in the middle; both are refused, although "AQ=="
    // would decode to the single byte 0x01.
    for (const Case& c : {Case{threeInts.c_str(), true, "k is not a Vector3 array"},
                          Case{twoInts.c_str(), true, "Corrupt preference file for k"},
                          Case{vectors.c_str(), false, "k is not a Int32 array"},
                          Case{"", false, "Corrupt preference file for k"},
                          Case{"not base64!", false, "Corrupt preference file for k"},
                          Case{"AQ=A", false, "Corrupt preference file for k"},
                          Case{"AQ", true, "Corrupt preference file for k"}}) {
        engine::LogCapture log;
        store().setString("k", c.stored);
        // Present but bad data gives an empty array and not the default of three sevens, which is
        // only for a missing key.
        if (c.asVectors)
            EXPECT_TRUE(PlayerPrefsX::GetVector3Array("k").empty()) << c.stored;
        else
            EXPECT_TRUE(PlayerPrefsX::GetIntArray("k", 7, 3).empty()) << c.stored;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.error)) << c.stored;
        // Reading must not repair or delete the stored value.
        EXPECT_EQ(store().getString("k"), c.stored);
    }
}

TEST_F(PlayerPrefsXTest, MissingArraysGiveTheirDefaults) {
    EXPECT_EQ(PlayerPrefsX::GetIntArray("none", 7, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("none", 7, 0).empty());
    EXPECT_TRUE(PlayerPrefsX::GetVector3Array("none").empty());
    engine::LogCapture log;
    // The type byte alone is a valid empty array: no default is filled in and no error is logged.
    store().setString("typeOnly", Base64::encode({0x01}));
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("typeOnly", 7, 3).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsXTest, BooleansAreOneOrZero) {
    EXPECT_TRUE(PlayerPrefsX::GetBool("b", true));
    EXPECT_FALSE(PlayerPrefsX::GetBool("b", false));
    ASSERT_TRUE(PlayerPrefsX::SetBool("b", true));
    EXPECT_EQ(store().getInt("b", -5), 1);
    EXPECT_TRUE(PlayerPrefsX::GetBool("b", false));
    // Only exactly 1 reads as true. The key exists, so the default of true is not used either.
    store().setInt("b", 2);
    EXPECT_FALSE(PlayerPrefsX::GetBool("b", true));
    PlayerPrefsX::SetBool("b", false);
    EXPECT_EQ(store().getInt("b", -5), 0);
}

TEST_F(PlayerPrefsXTest, LongsAreTwoSignedHalves) {
    // 2^32 + 2 splits into a high half of 1 and a low half of 2. The plain key stays unused, so a
    // check for presence has to use a suffixed one.
    PlayerPrefsX::SetLong("t", (std::int64_t(1) << 32) + 2);
    EXPECT_EQ(store().getInt("t_lowBits"), 2);
    EXPECT_EQ(store().getInt("t_highBits"), 1);
    EXPECT_FALSE(store().hasKey("t"));
    EXPECT_EQ(PlayerPrefsX::GetLong("t"), (std::int64_t(1) << 32) + 2);

    PlayerPrefsX::SetLong("neg", -3);
    // The low 32 bits of -3, read as a signed integer, are -3 again, and the high half is all
    // ones, which is -1.
    EXPECT_EQ(store().getInt("neg_lowBits"), -3);
    EXPECT_EQ(store().getInt("neg_highBits"), -1);
    EXPECT_EQ(PlayerPrefsX::GetLong("neg"), -3);

    EXPECT_EQ(PlayerPrefsX::GetLong("absent", -1), -1);
    // A missing half is taken from the same half of the default: the high half of -1 is
    // 0xFFFFFFFF, joined with the stored 5.
    store().setInt("half_lowBits", 5);
    EXPECT_EQ(PlayerPrefsX::GetLong("half", -1), static_cast<std::int64_t>(0xFFFFFFFF00000005ull));
    // The low half has to be joined as unsigned. Extending its sign would fill the high half with
    // ones and give -1 instead of 2^32 - 1.
    store().setInt("mix_lowBits", -1);
    store().setInt("mix_highBits", 0);
    EXPECT_EQ(PlayerPrefsX::GetLong("mix"), (std::int64_t(1) << 32) - 1);
}

TEST(Base64Test, RoundTripsEveryPaddingLength) {
    // Lengths 0 to 4 cover no padding, one and two padding characters, and a second group after a
    // full one.
    for (Bytes b : {Bytes{}, Bytes{0}, Bytes{0xFF, 0x10}, Bytes{1, 2, 3}, Bytes{0xFB, 0xFF, 0xBF, 0x00}}) {
        auto decoded = Base64::decode(Base64::encode(b));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, b);
    }
    // These 24 bits split into the values 62, 63, 62, 63, the two characters where Base64
    // alphabets differ.
    EXPECT_EQ(Base64::encode({0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(SerializableTest, VectorAndQuaternionCarryTheirComponentsUnchanged) {
    SerializableVector3 v = glm::vec3(1.5f, -2, 0.1f);
    EXPECT_EQ(v, SerializableVector3(1.5f, -2, 0.1f));
    EXPECT_EQ(glm::vec3(v), glm::vec3(1.5f, -2, 0.1f));
    EXPECT_EQ(v.ToString(), "[1.5, -2, 0.1]");

    // The glm constructor takes w first while SerializableQuaternion takes it last, so 2 moves
    // from the first place to the fourth. The length is not 1, so any normalising on the way would
    // change the values checked below.
    const glm::quat unnormalised(2, 0, 3, 0); // w, x, y, z
    SerializableQuaternion q = unnormalised;
    EXPECT_EQ(q, SerializableQuaternion(0, 3, 0, 2));
    const glm::quat back = q;
    EXPECT_EQ(back.w, 2.f);
    EXPECT_EQ(back.y, 3.f);
}

} // namespace

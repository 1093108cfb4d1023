#include "engine/xml/XmlText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

/// "1234" with point digits after the point: "1.234" for point 3, "0.0012" for point 4 and "12".
std::string decimal(std::uint64_t mantissa, int point, bool negative) {
    std::string d = std::to_string(mantissa);
    if (point > 0) {
        while (int(d.size()) <= point)
            d.insert(0, "0");
        d.insert(d.size() - std::size_t(point), ".");
    }
    return negative ? "-" + d : d;
}

template <class F> void expectNearest(const std::string& text) {
    F ours{}, nearest{};
    bool read;
    if constexpr (sizeof(F) == sizeof(float))
        read = engine::xml::parseFloat(text, ours);
    else
        read = engine::xml::parseDouble(text, ours);
    ASSERT_TRUE(read) << text;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    EXPECT_EQ(std::memcmp(&ours, &nearest, sizeof(F)), 0) << text; // bit for bit, so -0 is kept too
}

TEST(XmlTextTest, decimalsReadAsTheNearestValue) {
    // Short decimals take a quicker path than long ones; both must round the same way.
    std::mt19937_64 random(7);
    auto digits = [&](int most) { // a mantissa of 1 to most digits
        std::uint64_t limit = 10;
        for (int n = int(random() % std::uint64_t(most)); n > 0; --n)
            limit *= 10;
        return random() % limit;
    };
    for (int i = 0; i < 20000; ++i) {
        const bool negative = i % 2;
        expectNearest<float>(decimal(digits(9), int(random() % 12), negative));
        expectNearest<double>(decimal(digits(18), int(random() % 24), negative));
    }
    for (const char* text :
         {"0", "-0", "-0.0", "0.1", "16777217", "9999999", "0.3", "1.0000001", "3.4028235"}) {
        expectNearest<float>(text);
        expectNearest<double>(text);
    }
}

TEST(XmlTextTest, numberShapesOutsideTheQuickPathKeepTheirMeaning) {
    struct Case {
        const char* text;
        bool accepted;
        float value;
    };
    const Case cases[] = {
        {" 2.5 ", true, 2.5f}, {"+4", true, 4.f},  {"1.5E+2", true, 150.f}, {"1.", true, 1.f},
        {".5", true, 0.5f},    {"", false, 0},     {"-", false, 0},         {"1..2", false, 0},
        {"1,5", false, 0},     {"0x10", false, 0}, {"inf", false, 0},       {"1.5.", false, 0},
        {"--1", false, 0},     {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        float v = -1;
        EXPECT_EQ(engine::xml::parseFloat(c.text, v), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(XmlTextTest, numbersBeyondTheTypesRangeAreRefusedAndTinyOnesAreZero) {
    // The runtime's reader refuses what does not fit (each verdict as the peer gives it) and
    // reads a value too small to hold as zero; infinity is only ever "INF".
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        bool floatReads;
        float asFloat;
        bool doubleReads;
    };
    const Case cases[] = {
        {"1e39", false, 0, true},
        {"3.5E+38", false, 0, true},
        {"-1e39", false, 0, true},
        {"3.4028236e38", false, 0, true},
        {"3.4028235e38", true, kMax, true},
        {"3.40282356e38", true, kMax, true}, // rounds down to the largest float
        {"-3.4028235e38", true, -kMax, true},
        {"1e-50", true, 0, true},
        {"1e309", false, 0, false},
        {"-1e309", false, 0, false},
        {"1e-400", true, 0, true},
    };
    for (const auto& c : cases) {
        float f = -1;
        EXPECT_EQ(engine::xml::parseFloat(c.text, f), c.floatReads) << c.text;
        if (c.floatReads) {
            EXPECT_EQ(f, c.asFloat) << c.text;
        }
        double d = -1;
        EXPECT_EQ(engine::xml::parseDouble(c.text, d), c.doubleReads) << c.text;
    }
}

TEST(XmlTextTest, integersOnAndOffTheQuickPathKeepTheirMeaning) {
    // Short runs of digits are read without the general parser; signs, blanks, long numbers and
    // the limits of the member's type take the general one.
    constexpr std::int64_t kInt32Min = -2147483648LL, kInt32Max = 2147483647LL;
    constexpr std::int64_t kInt64Max = 9223372036854775807LL;
    struct Case {
        const char* text;
        std::int64_t min, max;
        bool accepted;
        std::int64_t value;
    };
    const Case cases[] = {
        {"7", kInt32Min, kInt32Max, true, 7},
        {"-7", kInt32Min, kInt32Max, true, -7},
        {"007", kInt32Min, kInt32Max, true, 7},
        {"-0", kInt32Min, kInt32Max, true, 0},
        {"2147483647", kInt32Min, kInt32Max, true, kInt32Max},
        {"2147483648", kInt32Min, kInt32Max, false, 0},
        {"-2147483648", kInt32Min, kInt32Max, true, kInt32Min},
        {"-2147483649", kInt32Min, kInt32Max, false, 0},
        {"-1", 0, 255, false, 0},
        {"256", 0, 255, false, 0},
        {"999999999999999999", -kInt64Max, kInt64Max, true, 999999999999999999LL},
        {"9223372036854775807", -kInt64Max, kInt64Max, true, kInt64Max},
        {"9223372036854775808", -kInt64Max, kInt64Max, false, 0},
        {"+5", kInt32Min, kInt32Max, true, 5},
        {" 5\n", kInt32Min, kInt32Max, true, 5},
        {"", kInt32Min, kInt32Max, false, 0},
        {"-", kInt32Min, kInt32Max, false, 0},
        {"--1", kInt32Min, kInt32Max, false, 0},
        {"+-1", kInt32Min, kInt32Max, false, 0},
        {"-+1", kInt32Min, kInt32Max, false, 0},
        {"1-", kInt32Min, kInt32Max, false, 0},
        {"12a", kInt32Min, kInt32Max, false, 0},
        {"1e3", kInt32Min, kInt32Max, false, 0},
        {"1.0", kInt32Min, kInt32Max, false, 0},
        {"1 2", kInt32Min, kInt32Max, false, 0},
    };
    for (const auto& c : cases) {
        std::int64_t v = -12345;
        EXPECT_EQ(engine::xml::parseInt(c.text, c.min, c.max, v), c.accepted) << c.text;
        EXPECT_EQ(v, c.accepted ? c.value : -12345) << c.text; // a refused text leaves the value alone
    }
}

} // namespace

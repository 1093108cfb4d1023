/*
 * These tests check how ParseObjects loads its XML tables on first use, caches them and hands them
 * out as shared pointers. A table that cannot be read becomes an empty table plus logged errors,
 * so callers get an object either way. Reset drops the cached tables while existing holders keep
 * theirs. The cache is a singleton and the tables come from the current harness's assets, so the
 * fixture clears it around each test.
 */
#include "core/ParseObjects.h"
#include "core/DefaultCollection.h"
#include "core/TestCollection.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::testing::Harness;

namespace {
Harness::Options registryData() {
    Harness::Options o;
    o.assetDir = std::string(TESSARINE_TEST_DATA) + "/registry";
    return o;
}
} // namespace

class ParseObjectsTest : public ::testing::Test {
protected:
    // Without this a table cached under another test's assets would be returned here.
    void SetUp() override { ParseObjects::instance().clearAll(); }
    void TearDown() override { ParseObjects::instance().clearAll(); }
};

TEST_F(ParseObjectsTest, shippedDefaultsLoadOnceAndMissingElementsReadAsZero) {
    Harness h(registryData());
    auto first = ParseObjects::instance().defaultValue();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->ArmorK, 1.5f);
    EXPECT_FLOAT_EQ(first->DEFAULT_HP, 120.f);
    EXPECT_FLOAT_EQ(first->DEFAULT_OXYGEN, 0.f) << "an element the document lacks reads as 0";
    EXPECT_EQ(ParseObjects::instance().defaultValue(), first) << "read once, then cached";
    EXPECT_NE(first->ToString().find(" DEFAULT_HP: 120\n"), std::string::npos);
    EXPECT_EQ(first->ToString().find("OXYGEN"), std::string::npos) << "the oxygen default is not listed";
}

TEST_F(ParseObjectsTest, aTableThatDoesNotReadIsAnEmptyTableAndIsNotRetriedWhenReadOnce) {
    Harness h(registryData());
    engine::LogCapture log;
    // The first read logs both the offending text and the table's path.
    auto test = ParseObjects::instance().isTest();
    ASSERT_TRUE(test) << "never a missing table";
    EXPECT_FALSE(test->DAILY_REWARD) << "an unreadable document gives the empty table";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "maybe"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "data/test"));
    // Drops the lines of the first read, so that the check below sees only the second.
    log.clear();
    EXPECT_EQ(ParseObjects::instance().isTest(), test);
    EXPECT_FALSE(log.contains("data/test")) << "a table read once is not parsed again";
}

TEST_F(ParseObjectsTest, aDefaultValueIsTheWholeTextOfItsElement) {
    // Text split by a CDATA section or a comment is one value, as the runtime's reader gives it.
    auto d = DefaultCollection::LoadFromText(
        "<default><ArmorK><![CDATA[1]]>5</ArmorK><WeaponK>0<!-- half -->.5</WeaponK></default>");
    ASSERT_TRUE(d);
    // The pieces are joined before the number is read: "1" and "5" give 15, and "0" and ".5" give
    // 0.5.
    EXPECT_EQ(d->ArmorK, 15.f);
    EXPECT_EQ(d->WeaponK, 0.5f);
}

TEST_F(ParseObjectsTest, resetInitReloadsButHoldersKeepTheirCopy) {
    Harness h(registryData());
    auto before = ParseObjects::instance().defaultValue();
    ParseObjects::Reset();
    auto after = ParseObjects::instance().defaultValue();
    // The old table is still held here, so the new one cannot share its address and comparing
    // pointers is meaningful.
    EXPECT_NE(before, after);
    EXPECT_FLOAT_EQ(before->ArmorK, 1.5f) << "the old table stays valid for whoever holds it";
}

TEST_F(ParseObjectsTest, cacheRulesDifferForAMissingResult) {
    ParseObjects::TableSlot<int> once, untilLoaded;
    int loads = 0;
    auto none = [&]() -> std::shared_ptr<const int> {
        ++loads;
        return nullptr;
    };
    // Under Once a null result counts as loaded, so the second get does not call the loader.
    // UntilLoaded tries again while the result is null, which adds two calls and makes three.
    once.get(ParseObjects::CacheRule::Once, none);
    once.get(ParseObjects::CacheRule::Once, none);
    EXPECT_EQ(loads, 1);
    untilLoaded.get(ParseObjects::CacheRule::UntilLoaded, none);
    untilLoaded.get(ParseObjects::CacheRule::UntilLoaded, none);
    EXPECT_EQ(loads, 3);
}

TEST_F(ParseObjectsTest, theShippedTablesRead) {
    // No options, so the tables come from the harness's default assets and not from the test
    // registry.
    Harness h;
    engine::LogCapture log;
    EXPECT_GT(ParseObjects::instance().defaultValue()->DEFAULT_HP, 0.f);
    EXPECT_FALSE(ParseObjects::instance().isTest()->DAILY_REWARD);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "table"));
}

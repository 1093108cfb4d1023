// The helpers the rest of the library offers: text, numbers, containers and the JSON list reader.
#include "core/CachedValue.h"
#include "core/ExtensionMethods.h"
#include "core/JsonHelper.h"
#include "core/MultiKeyDictionary.h"
#include "core/MyUtils.h"
#include "core/PlatformNames.h"
#include "core/StringExtensions.h"
#include "core/Currency.h"
#include "base/StatEnum.h"

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MSystem::Utility::MyUtils;

TEST(LibraryHelpersTest, NumberFormatsAndPacking) {
    struct Case {
        float value;
        bool forced;
        const char* two;
        const char* one;
    };
    // Unless forced, trailing zeros are dropped: 2.0 gives "2", and forced it gives "2.00". Digits
    // past the second are rounded, so 0.126 gives "0.13".
    for (const Case& c : {Case{1.5f, false, "1.5", "1.5"}, Case{1.5f, true, "1.50", "1.5"},
                          Case{2.0f, false, "2", "2"}, Case{2.0f, true, "2.00", "2.0"},
                          Case{0.126f, false, "0.13", "0.1"}, Case{-3.1f, false, "-3.1", "-3.1"}})
        EXPECT_EQ(ExtensionMethods::FormatToTwoDigits(c.value, c.forced), c.two) << c.value;
    for (const Case& c :
         {Case{1.5f, true, "", "1.5"}, Case{2.0f, true, "", "2.0"}, Case{2.0f, false, "", "2"}})
        EXPECT_EQ(ExtensionMethods::FormatToOneDigits(c.value, c.forced), c.one) << c.value;

    struct Pow {
        int x;
        unsigned power;
        int result;
    };
    // The product wraps to 32 bits: 2^31 lands on the smallest int and 2^32 leaves 0. A power of 0
    // gives 1.
    for (const Pow& p :
         {Pow{2, 10, 1024}, Pow{-3, 3, -27}, Pow{7, 0, 1}, Pow{2, 31, INT32_MIN}, Pow{2, 32, 0}})
        EXPECT_EQ(ExtensionMethods::IntPow(p.x, p.power), p.result) << p.x << "^" << p.power;

    // 360 degrees pack into one byte; 180 comes back within one step of the byte.
    EXPECT_EQ(ExtensionMethods::PackAngleToByte(180), 127);
    EXPECT_EQ(ExtensionMethods::PackAngleToByte(360), 255); // single precision rounds the product up
    EXPECT_EQ(ExtensionMethods::PackAngleToByte(720), 254); // low 8 bits of 510
    // One step of the byte is 360 / 255, about 1.41 degrees, so a tolerance of 1.5 allows for the
    // loss of a single step.
    EXPECT_NEAR(ExtensionMethods::UnpackToAngle(127), 180, 1.5f);

    // Zero gives an empty text, and other values carry their sign. Floats keep one decimal; 2.25
    // lies exactly halfway and comes out as "+2.2".
    EXPECT_EQ(MyUtils::GetString(0.0f), "");
    EXPECT_EQ(MyUtils::GetString(2.25f), "+2.2");
    EXPECT_EQ(MyUtils::GetString(-1.0f), "-1.0");
    EXPECT_EQ(MyUtils::GetString(0), "");
    EXPECT_EQ(MyUtils::GetString(5), "+5");
    EXPECT_EQ(MyUtils::GetString(-5), "-5");
    // 26 hours, 3 minutes and 4 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds. The
    // 999 milliseconds are dropped, not rounded up.
    EXPECT_EQ(MyUtils::MSecToString(((26LL * 60 + 3) * 60 + 4) * 1000 + 999), "1 2 3 4");
    // The value equals the lower bound in both checks: the inclusive test accepts it and the
    // exclusive one does not.
    EXPECT_TRUE(ExtensionMethods::IsInRangeInc(5, 5, 6));
    EXPECT_FALSE(ExtensionMethods::IsInRangeExc(5.0f, 5.0f, 6.0f));
    EXPECT_TRUE(Extensions::IsMult(StatEnum::SPEED_RUN));
    EXPECT_FALSE(Extensions::IsMult(StatEnum::ATTACK));
}

TEST(LibraryHelpersTest, TextFunctions) {
    EXPECT_EQ(ExtensionMethods::Bold("x"), "<b>x</b>");
    // The ASCII angle brackets become similar-looking characters, so the tags remain readable as
    // text but no longer work as markup.
    EXPECT_EQ(ExtensionMethods::RemoveRichTextBrackets("<b>x</b>"), "〈b〉x〈/b〉");
    // The placeholders stand for days, hours, minutes and seconds: 26 hours and 5 seconds give 1,
    // 2, 0 and 5.
    EXPECT_EQ(
        ExtensionMethods::GetStringLeft(std::chrono::hours(26) + std::chrono::seconds(5), "{0}/{1}/{2}/{3}"),
        "1/2/0/5");
    EXPECT_EQ(ExtensionMethods::GetStringLeft(std::chrono::seconds(5), "{9}"),
              "{9}"); // a bad format is shown
    EXPECT_EQ(ExtensionMethods::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MyUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The separator goes between elements only, so a list of one has none.
    EXPECT_EQ(ExtensionMethods::GenerateSeparatedString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(ExtensionMethods::GenerateSeparatedString(std::vector<std::string>{"a"}, ","), "a");

    struct Case {
        const char* text;
        const char* expected;
    };
    // An underscore is dropped and the letter after it is raised, while the first letter stays as
    // it was. The underscore in "end_" has no letter after it and is kept.
    for (const Case& c : {Case{"max_hp", "maxHp"}, Case{"a_b_c", "aBC"}, Case{"end_", "end_"}, Case{"", ""}})
        EXPECT_EQ(StringExtensions::ToTitleCase(c.text), c.expected) << c.text;
    // A run of capitals stays together up to the one that starts the next word, hence "XML File".
    for (const Case& c :
         {Case{"playerHealthBar", "player Health Bar"}, Case{"XMLFile", "XML File"}, Case{"lower", "lower"}})
        EXPECT_EQ(StringExtensions::SplitCamelCase(c.text), c.expected) << c.text;
    // Splits like the camel case form and also raises the first letter.
    EXPECT_EQ(StringExtensions::SplitPascalCase("itemName"), "Item Name");
    EXPECT_EQ(StringExtensions::SplitPascalCase(""), "");
    // Only the part after the last dot is removed, so "a.b.c" keeps "a.b".
    for (const Case& c : {Case{"icon/wood.png", "icon/wood"}, Case{"a.b.c", "a.b"}, Case{"plain", "plain"}})
        EXPECT_EQ(StringExtensions::RemoveExtension(c.text), c.expected) << c.text;
    EXPECT_EQ(StringExtensions::ToProperCase("hELLO wORLD"), "Hello World");
    EXPECT_EQ(StringExtensions::NormalizePath("a/b/c"), "a\\b\\c");
    EXPECT_EQ(StringExtensions::ToUpperAt("abc", 1), "aBc");
    // An index past the end returns the text unchanged.
    EXPECT_EQ(StringExtensions::ReplaceAt("abc", 9, 'x'), "abc");
    // The count starts at 1 and the result at 0: in "a,b,c" the second comma is at index 3. Too
    // few matches give -1.
    EXPECT_EQ(StringExtensions::IndexOfNth("a,b,c", ',', 2), 3);
    EXPECT_EQ(StringExtensions::IndexOfNth("a,b,c", ',', 3), -1);
    EXPECT_TRUE(
        StringExtensions::Contains("Wood Log", "wood", StringExtensions::Comparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StringExtensions::Contains("Wood Log", "wood", StringExtensions::Comparison::Ordinal));
    EXPECT_EQ(StringExtensions::FormatWith("{0} of {1}", 3, "wood"), "3 of wood");
    EXPECT_EQ(StringExtensions::ParseEnum<Currency>("CRYSTAL_EGG"), Currency::CRYSTAL_EGG);
    EXPECT_EQ(StringExtensions::ParseEnum<Currency>("gold"), std::nullopt); // case-sensitive

    // GetToken changes its argument: it returns the text before the first space and leaves the
    // rest in the string. Without a space the whole text is the token and the string ends up
    // empty. An empty token is replaced by the default passed as second argument.
    std::string line = "give wood 5";
    EXPECT_EQ(StringExtensions::GetToken(line), "give");
    EXPECT_EQ(line, "wood 5");
    std::string last = " 5 ";
    EXPECT_EQ(StringExtensions::GetToken(last, "x"), "x"); // the token before the first space is empty
    std::string one = "5";
    EXPECT_EQ(StringExtensions::GetToken(one), "5");
    EXPECT_EQ(one, "");
    EXPECT_EQ(StringExtensions::GetToken(one, "none"), "none");

    EXPECT_EQ(PlatformsManager::ToLocalizedString(PlatformId::AMAZON_APPSTORE), "Amazon Appstore");
    EXPECT_EQ(FeaturesManager::ToLocalizedString(FeatureId::RATE_US_IN_BONUSES),
              "Кнопка Rate Us в окне бонусов");
    // A value with no name of its own is shown as its number.
    EXPECT_EQ(FeaturesManager::ToLocalizedString(static_cast<FeatureId>(3)), "3");
}

TEST(LibraryHelpersTest, DeterministicHashFollowsTheTwoAccumulators) {
    // A plain second version of the hash to compare against. Characters at even places go into a
    // and those at odd places into b, each step being times 33, then XOR with the character. The
    // arithmetic is unsigned because it is meant to wrap at 32 bits, which signed overflow does
    // not guarantee; the cast to signed comes last.
    auto reference = [](std::u16string_view s) {
        std::uint32_t a = 352654597u, b = a;
        for (std::size_t i = 0; i < s.size(); ++i)
            (i % 2 ? b : a) = ((i % 2 ? b : a) * 33u) ^ s[i];
        return static_cast<std::int32_t>(a + b * 1566083941u);
    };
    // The lengths matter: the empty text touches neither accumulator, "a" only the first, and "ab"
    // both. The last word checks characters beyond ASCII.
    for (std::u16string_view s : {u"", u"a", u"ab", u"Raptor", u"Дерево"})
        EXPECT_EQ(ExtensionMethods::GetDeterministicHashCode(s), reference(s));
    // The UTF-8 form hashes the same 16-bit characters.
    EXPECT_EQ(ExtensionMethods::GetDeterministicHashCode(std::string_view("Дерево")), reference(u"Дерево"));
    // These four UTF-8 bytes are one character outside the 16-bit range. It must become a
    // surrogate pair, so each accumulator takes one half.
    EXPECT_EQ(ExtensionMethods::GetDeterministicHashCode(std::string_view("\xF0\x9F\x8C\xB4")),
              reference(u"\U0001F334"));
}

TEST(LibraryHelpersTest, ContainersAndCachedValues) {
    MultiKeyDictionary<int, std::string, int> kills;
    EXPECT_FALSE(kills.ContainsKey(1, "raptor"));
    EXPECT_TRUE(kills[1].empty());
    EXPECT_EQ(kills.size(), 1u); // the inner map is kept on first access
    kills[1]["raptor"] = 3;
    EXPECT_TRUE(kills.ContainsKey(1, "raptor"));
    // The outer key 2 is absent, so the lookup must answer false without relying on an inner map.
    EXPECT_FALSE(kills.ContainsKey(2, "raptor"));

    // Storing a value sets the flag, and dropping the cache clears only the flag. A reader must
    // therefore check IsCached, since Value() still returns the old 7.
    CachedValue<int> cached;
    EXPECT_FALSE(cached.IsCached);
    cached.Value(7);
    EXPECT_TRUE(cached.IsCached);
    cached.DropCache();
    EXPECT_FALSE(cached.IsCached);
    EXPECT_EQ(cached.Value(), 7); // dropping keeps the value
    ClassCachedValue<std::string> name;
    name.Value("x");
    EXPECT_TRUE(name.IsCached);

    // The enum's values are appended in order after what is already there, without removing
    // duplicates, so ADS appears twice.
    std::vector<Currency> all{Currency::ADS};
    ExtensionMethods::AddFromEnumOfSameType(all);
    EXPECT_EQ(all, (std::vector<Currency>{Currency::ADS, Currency::GOLD, Currency::CRYSTAL_EGG,
                                          Currency::REAL, Currency::ADS, Currency::ANCILLARY}));

    const std::vector<int> list{5, 1, 5, 9};
    EXPECT_EQ(ExtensionMethods::CountOf(list, 5), 2);
    EXPECT_EQ(ExtensionMethods::FindIndex(list, [](int v) { return v > 6; }), 3);
    EXPECT_EQ(ExtensionMethods::FindIndex(list, [](int v) { return v > 60; }), 4); // none: the count
    engine::Random r(3);
    std::vector<int> shuffled = ExtensionMethods::GetShuffled(list, &r);
    // The shuffled order depends on the generator, so sorting first checks only that no element
    // was lost, added or changed, including the repeated 5.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 5, 5, 9}));
    int a = 1, b = 2;
    // Null entries must never be chosen. If the callback did not run, got would stay 0 and the
    // check would fail.
    std::vector<int*> sparse{nullptr, &a, nullptr, &b};
    int got = 0;
    ExtensionMethods::ForRandomNonNullElement(
        sparse, [&](int& v) { got = v; }, &r);
    EXPECT_TRUE(got == 1 || got == 2);
}

TEST(LibraryHelpersTest, RotationsAndVectorsCompareWithinTheirTolerance) {
    // glm takes w first, so this is the rotation by zero degrees.
    const glm::quat id(1, 0, 0, 0);
    const glm::quat turned = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(ExtensionMethods::AlmostEquals(id, id, 0.001f));
    // For rotations the tolerance is an angle in degrees: a turn of 10 passes at 10.5 and fails at
    // 9.5.
    EXPECT_TRUE(ExtensionMethods::AlmostEquals(id, turned, 10.5f));
    EXPECT_FALSE(ExtensionMethods::AlmostEquals(id, turned, 9.5f));
    EXPECT_TRUE(ExtensionMethods::AlmostEquals(id, -id, 0.001f)); // the same rotation
    // For vectors this tolerance is compared with the squared distance: 0.1 apart gives 0.01,
    // which is below 0.011.
    EXPECT_TRUE(ExtensionMethods::AlmostEquals(glm::vec3(0), glm::vec3(0.1f, 0, 0), 0.011f));
    // Here the tolerance acts as a plain length: 0.2 exceeds 0.1, whereas its square, 0.04, would
    // not.
    EXPECT_TRUE(ExtensionMethods::IsDifferentFrom(glm::vec3(0), glm::vec3(0, 0, 0.2f), 0.1f));
    EXPECT_TRUE(ExtensionMethods::IsDifferentFrom(id, turned, 5));
    EXPECT_FALSE(ExtensionMethods::IsDifferentFrom(id, turned, 15));
}

TEST(LibraryHelpersTest, JsonArraysFromOutsideAreReadOrRefused) {
    struct Case {
        const char* json;
        bool ok;
    };
    // The whole text must be one array of the asked type. One wrong element, a missing bracket, an
    // object around the array or text after its end refuses everything, while "[]" is accepted as
    // an empty list. The entry "[1]}, ..." would parse only if the text were pasted into a
    // surrounding object.
    for (const Case& c :
         {Case{"[1, 2, 3]", true}, Case{"[]", true}, Case{"[1, \"x\"]", false}, Case{"[1, 2", false},
          Case{"{\"array\": [1]}", false}, Case{"[1]}, \"array\": [2]", false}, Case{"", false}}) {
        auto list = JsonHelper::getJsonArray<int>(c.json);
        EXPECT_EQ(list.has_value(), c.ok) << c.json;
    }
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[4, 5]"), (std::vector<int>{4, 5}));
    EXPECT_EQ(JsonHelper::getJsonArray<std::string>("[\"a\"]"), (std::vector<std::string>{"a"}));
}

class LibrarySceneTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
};

TEST_F(LibrarySceneTest, ClickListenerReplacementDropsTheLayoutsListenersToo) {
    auto* button = h->createObject("b")->addComponent<engine::Button>();
    int layout = 0, code = 0, mine = 0;
    // A persistent listener stands for one set up in the layout, as opposed to one added by code
    // at run time. Replacement must drop both kinds.
    button->onClick.addPersistentListener([&] { ++layout; });
    button->onClick.addListener([&] { ++code; });
    ExtensionMethods::SetOnClickListener(*button, [&] { ++mine; });
    button->onClick.invoke();
    // Both counters can only grow, so a sum of 0 means that neither listener ran.
    EXPECT_EQ(layout + code, 0);
    EXPECT_EQ(mine, 1);
    // After the removal the click reaches nobody, so mine stays at 1.
    ExtensionMethods::RemoveAllListenersWithPersistentListeners(*button);
    button->onClick.invoke();
    EXPECT_EQ(mine, 1);
}

TEST_F(LibrarySceneTest, SnapPositionIsMinusViewportPlusChild) {
    auto* scroll = h->createObject("Scroll")->addComponent<engine::ScrollRect>();
    auto* viewport = h->createObject("Viewport", &scroll->transform())->addComponent<engine::RectTransform>();
    scroll->setViewport(viewport);
    auto* child = h->createObject("Cell", &viewport->transform())->addComponent<engine::RectTransform>();
    viewport->transform().setLocalPosition({10, -5, 0});
    child->transform().setLocalPosition({3, 40, 0});
    // The two local positions are added and negated: -(10 + 3) is -13 and -(-5 + 40) is -35. The z
    // part is left out.
    EXPECT_EQ(ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*scroll, *child),
              glm::vec2(-13, -35));
}

TEST_F(LibrarySceneTest, NamesChildrenCooldownsAndRepeats) {
    auto* root = h->createObject("Root");
    auto* mid = h->createObject("Mid", &root->transform());
    auto* leaf = h->createObject("Leaf", &mid->transform());
    EXPECT_EQ(ExtensionMethods::GetFullName(*leaf), "Root/Mid/Leaf");
    // Off is inactive and Leaf is a grandchild, so Mid is the one child counted.
    h->createObject("Off", &root->transform())->setActive(false);
    int shown = 0;
    ExtensionMethods::ForEachEnabledChild(root->transform(), [&](engine::GameObject&) { ++shown; });
    EXPECT_EQ(shown, 1);

    int woke = 0;
    // The callback runs only on the change from inactive to active. The first call changes nothing
    // and the second switches off, so just the third one counts.
    ExtensionMethods::ToggleActiveWithEvent(mid, true, [&] { ++woke; }); // already active
    ExtensionMethods::ToggleActiveWithEvent(mid, false, [&] { ++woke; });
    ExtensionMethods::ToggleActiveWithEvent(mid, true, [&] { ++woke; });
    EXPECT_EQ(woke, 1);

    int runs = 0;
    // The first call runs and starts the cooldown for its key. The second comes at the same moment
    // and the third after 0.5 seconds, so both are dropped. The fourth, at 1.1 seconds, runs,
    // which also shows that a dropped call does not restart the wait: it is only 0.6 seconds after
    // the third.
    ExtensionMethods::ExecuteWithCooldown("k", 1.0f, [&] { ++runs; });
    ExtensionMethods::ExecuteWithCooldown("k", 1.0f, [&] { ++runs; });
    h.frames(5, 0.1);
    ExtensionMethods::ExecuteWithCooldown("k", 1.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    h.frames(6, 0.1);
    ExtensionMethods::ExecuteWithCooldown("k", 1.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 2);

    struct Ticker : engine::Component {};
    auto* ticker = root->addComponent<Ticker>();
    int ticks = 0;
    auto handle = ExtensionMethods::RunRepeating(
        *ticker, [&] { ++ticks; }, 0.5f);
    // Eleven frames make 1.1 seconds, enough for ticks near 0.5 and 1.0. A tick at the start would
    // have made three.
    h.frames(11, 0.1);
    EXPECT_EQ(ticks, 2);
    ExtensionMethods::StopRoutineIfNotNull(*ticker, handle);
    // Another full second would bring two more ticks if the routine were still running.
    h.frames(10, 0.1);
    EXPECT_EQ(ticks, 2);
}

} // namespace

/*
 * Parses one well-formed island description, then variants of it that are each wrong in a single
 * spot, so a failure points at the rule that broke. The parser signals a refusal by an empty
 * result and a filled error text. A parsed description then judges the raw height bytes, whose
 * required size follows from its resolution.
 */
#include "world/IslandDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

const std::string kGood = "# made by the baker\n"
                          "island 3 Island_3\n"
                          "terrain 4 100 20\n"
                          "heights Island_3.heights.f32\n"
                          "colourmap Island_3.colour.rgba\n"
                          "layer 1 1 1 1 0 0 0 0\n"
                          "sea 8\n"
                          "cells Island_3.ItemsPoint.bytes\n"
                          "enter 1.5 20 -2\n";

// The text is taken by value, so kGood stays intact. The pattern must occur in it: a failed find
// gives npos, and replace then throws std::out_of_range instead of letting unchanged text through.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

TEST(IslandDescriptionTest, ReadsTheEntriesTheIslandIsBuiltFrom) {
    std::string error;
    auto d = IslandDescription::Parse(kGood, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->islandId, 3);
    EXPECT_EQ(d->sceneName, "Island_3");
    EXPECT_EQ(d->resolution, 4);
    EXPECT_FLOAT_EQ(d->meshScale, 100);
    EXPECT_EQ(d->heightsFile, "Island_3.heights.f32");
    EXPECT_EQ(d->colourmapFile, "Island_3.colour.rgba");
    EXPECT_EQ(d->cellsFile, "Island_3.ItemsPoint.bytes");
    EXPECT_FLOAT_EQ(d->seaLevel, 8);
    EXPECT_EQ(d->enterPoint, glm::vec3(1.5f, 20, -2));
}

TEST(IslandDescriptionTest, RefusesPathsBadNumbersAndMissingEntries) {
    // The NUL case passes its length, 15, because a bare literal would end at the NUL. The last
    // case appends a '#' line as long as the limit, so the text is too long whatever the limit is.
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"a path for the heights", replaced(kGood, "heights Island_3", "heights ../../etc/Island_3")},
        {"a folder in the cell file", replaced(kGood, "cells Island_3", "cells a/Island_3")},
        {"a backslash", replaced(kGood, "colourmap Island_3", "colourmap a\\Island_3")},
        {"a NUL", replaced(kGood, "cells Island_3", std::string("cells Isl\0and_3", 15))},
        {"no sea", replaced(kGood, "sea 8\n", "")},
        {"no enter", replaced(kGood, "enter 1.5 20 -2\n", "")},
        {"a sea that is no number", replaced(kGood, "sea 8", "sea nan")},
        {"an infinite entry", replaced(kGood, "enter 1.5", "enter inf")},
        {"a trailing word", replaced(kGood, "sea 8", "sea 8 9")},
        {"a grid too small", replaced(kGood, "terrain 4", "terrain 1")},
        {"a grid too large", replaced(kGood, "terrain 4", "terrain 100000")},
        {"a scale of zero", replaced(kGood, "terrain 4 100", "terrain 4 0")},
        {"a number with junk", replaced(kGood, "terrain 4 100", "terrain 4x 100")},
        {"too long", kGood + std::string(IslandDescription::kMaxTextBytes, '#')},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(IslandDescription::Parse(c.text, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(IslandDescriptionTest, HeightsMustFillTheGridWithFiniteValues) {
    std::string error;
    auto d = IslandDescription::Parse(kGood, error);
    ASSERT_TRUE(d);
    // Resolution 4 needs 4 x 4 floats of 4 bytes, 64 in total; zero bytes read as 0.0f.
    std::string bytes(16 * 4, '\0');
    const float v = 0.25f;
    std::memcpy(bytes.data() + 4 * 5, &v, 4);
    auto heights = d->ReadHeights(bytes);
    ASSERT_TRUE(heights);
    EXPECT_FLOAT_EQ((*heights)[5], 0.25f);
    // 60 bytes hold 15 floats, one short of the grid.
    EXPECT_FALSE(d->ReadHeights(bytes.substr(0, 60)));
    const float nan = std::nanf("");
    // The size is right here, so the refusal comes from the NaN at index 7.
    std::memcpy(bytes.data() + 4 * 7, &nan, 4);
    EXPECT_FALSE(d->ReadHeights(bytes));
}

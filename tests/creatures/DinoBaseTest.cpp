#include "creatures/DinoBase.h"

#include <gtest/gtest.h>

// The fact texts pick the language's column, fall back to column 1 and then to the key, skip
// comment and blank rows, and keep the first of two rows with the same key.
TEST(DinoBase, textsFollowTheLanguageColumnWithFallbacks) {
    const char* csv = "key,EN,RU\n"
                      "$ A comment\n"
                      "#ALength,1 m,1 м\n"
                      "#AHeight,2 m,\n"
                      "#AInfo,,\n"
                      "#ALength,again,снова\n"
                      ",orphan,row\n"
                      "end,,\n";
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"RU", "#ALength", "1 м"}, {"RU", "#AHeight", "2 m"}, {"RU", "#AInfo", "#AInfo"},
        {"EN", "#ALength", "1 m"}, {"FR", "#ALength", "1 m"},
    };
    for (const Case& c : cases) {
        const auto texts = DinoBase::Parse(csv, c.language);
        auto it = texts.find(c.key);
        ASSERT_NE(it, texts.end()) << c.key;
        EXPECT_EQ(it->second, c.text) << c.language << " " << c.key;
        EXPECT_EQ(texts.count("$ A comment"), 0u);
        EXPECT_EQ(texts.count(""), 0u);
    }
}

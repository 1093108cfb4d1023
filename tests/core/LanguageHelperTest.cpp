/*
 * Checks that device languages map to two-letter codes and that languages without their own code
 * fall back to "EN".
 */
#include "core/LanguageHelper.h"

#include <gtest/gtest.h>

using engine::SystemLanguage;

TEST(LanguageHelper, deviceLanguagesGetTheirCodesAndTheRestEnglish) {
    // Plain Chinese gives "ZH", but the simplified and traditional values fall back to English, as
    // does the number 500 cast to the enum.
    struct Case {
        SystemLanguage language;
        const char* code;
    } cases[] = {{SystemLanguage::Russian, "RU"},      {SystemLanguage::Belarusian, "BY"},
                 {SystemLanguage::Ukrainian, "UK"},    {SystemLanguage::Hebrew, "IW"},
                 {SystemLanguage::Indonesian, "IN"},   {SystemLanguage::SerboCroatian, "SH"},
                 {SystemLanguage::Chinese, "ZH"},      {SystemLanguage::ChineseSimplified, "EN"},
                 {SystemLanguage::ChineseTraditional, "EN"}, {SystemLanguage::Unknown, "EN"},
                 {SystemLanguage::Hungarian, "HU"},    {SystemLanguage(500), "EN"}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageHelper::Get2LetterISOCode(c.language), c.code) << int(c.language);
}

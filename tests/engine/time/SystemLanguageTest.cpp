/*
 * Maps POSIX locale names to language values and those values to names. The table mixes names with
 * and without encoding, region or modifier, and includes names that carry no language, which must
 * give Unknown.
 */
#include "engine/app/SystemLanguage.h"

#include <gtest/gtest.h>

using engine::SystemLanguage;

TEST(SystemLanguage, localeNamesMapToTheEngineValues) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},   {"en_US", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese}, {"uk_UA", SystemLanguage::Ukrainian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},            {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},       {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},              {"POSIX", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::systemLanguageFromLocale(c.locale), c.expected) << c.locale;
    EXPECT_EQ(engine::systemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // A number outside the enumerators must still give a name, so callers can print whatever value
    // they hold.
    EXPECT_EQ(engine::systemLanguageName(SystemLanguage(999)), "Unknown");
}

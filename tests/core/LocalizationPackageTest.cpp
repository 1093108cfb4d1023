/*
 * These tests drive the shared LocalizationPackage directly and through CustomSetLanguage, which
 * picks a language when it wakes. A Harness supplies the device language, the settings and the
 * assets, and the package is reloaded so that it reads the table of the current harness. The
 * chosen language lives in the package singleton and outlasts a harness, so the component tests
 * hold a LanguageRestore.
 */
#include "core/LocalizationPackage.h"
#include "core/CustomSetLanguage.h"

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

using engine::SystemLanguage;
using engine::testing::Harness;

namespace {
Harness::Options device(SystemLanguage language, bool testTable = false) {
    Harness::Options o;
    o.systemLanguage = language;
    // Without the test table the harness keeps its default asset folder.
    if (testTable) o.assetDir = std::string(TESSARINE_TEST_DATA) + "/package";
    return o;
}
// Reloads first, so that the component, which chooses as soon as it is added, works on this
// harness's table. Settings must be stored before this call.
std::string startLanguage(Harness& h) {
    LocalizationPackage::instance().reload();
    h->createObject("lang")->addComponent<CustomSetLanguage>();
    return LocalizationPackage::instance().CurrentLanguage();
}
} // namespace

TEST(LocalizationPackage, switchedOffLanguagesAndRegionsAndFallbacks) {
    Harness h(device(SystemLanguage::English, true));
    auto& p = LocalizationPackage::instance();
    p.reload();
    EXPECT_EQ(p.GetAllLanguages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_FALSE(p.HasLanguage("German")) << "a switched-off language does not count";
    EXPECT_TRUE(p.HasLanguage("Russian (Russia)"));
    ASSERT_TRUE(p.SetCurrentLanguage("Russian"));
    EXPECT_EQ(p.GetTermTranslation("OK"), "ОК");
    // A term with no Russian text borrows one from another language; an unknown term comes back as
    // its own name.
    EXPECT_EQ(p.GetTermTranslation("ONLY_EN"), "Only");
    EXPECT_EQ(p.GetTermTranslation("NO_SUCH"), "NO_SUCH");
    EXPECT_FALSE(p.SetCurrentLanguage("German"));
    EXPECT_EQ(p.CurrentLanguage(), "Russian");
}

TEST(CustomSetLanguage, storedChoiceThenDeviceThenEnglish) {
    LanguageRestore language;
    {
        Harness h(device(SystemLanguage::Russian));
        EXPECT_EQ(startLanguage(h), "Russian") << "the device language";
    }
    {
        Harness h(device(SystemLanguage::Russian));
        h->settings().setString("CurrentLanguage", "English");
        EXPECT_EQ(startLanguage(h), "English") << "the stored choice wins";
    }
    {
        Harness h(device(SystemLanguage::Thai));
        h->settings().setString("CurrentLanguage", "Klingon");
        EXPECT_EQ(startLanguage(h), "English") << "a stored name the package lacks is ignored";
    }
    {
        Harness h(device(SystemLanguage::Ukrainian));
        h->settings().setString("CurrentLanguage", "Ukrainian");
        // Ukrainian leads to Russian, not to the English that Thai ends in.
        EXPECT_EQ(startLanguage(h), "Russian");
    }
}

TEST(CustomSetLanguage, aFixedStartLanguageTheTableLacksIsReportedAndChangesNothing) {
    LanguageRestore language;
    Harness h(device(SystemLanguage::English, true));
    LocalizationPackage::instance().reload();
    // Differs from the device's English, so an unwanted automatic choice would show.
    LocalizationPackage::instance().SetCurrentLanguage("Russian");
    engine::LogCapture log;
    {
        engine::Engine::ActivationBatch batch(h.engine()); // set the fields before it wakes
        auto* c = h->createObject("lang")->addComponent<CustomSetLanguage>();
        c->_autoSelectLanguage = false;
        c->StartLanguage = SystemLanguage::German;
    }
    // The component woke when the batch closed, so the error is already logged here.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No Language: German"));
    EXPECT_EQ(LocalizationPackage::instance().CurrentLanguage(), "Russian");
}

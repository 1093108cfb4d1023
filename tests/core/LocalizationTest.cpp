/*
 * These tests load small tables from the test data through Localization and check column choice,
 * fallbacks, error reports and change events. SetLanguage reads the table for the current harness,
 * so each test builds its Harness first, then sets a language, then looks up keys. The language
 * code is kept by MyGameManager, and changes travel through the Events singleton to listeners such
 * as LocalizationStaticText. All three outlive a single test, so the fixture resets the manager
 * and restores the language.
 */
#include "core/Localization.h"
#include "core/Events.h"
#include "core/LocalizationStaticText.h"
#include "core/MyGameManager.h"
#include "core/SystemEvents.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

using engine::SystemLanguage;
using engine::testing::Harness;

namespace {
// The folder name selects one table variant under the test data; the device language matters only
// when SetLanguage gets an empty code.
Harness::Options withTables(const char* folder, SystemLanguage device = SystemLanguage::English) {
    Harness::Options o;
    o.assetDir = std::string(TESSARINE_TEST_DATA) + "/" + folder;
    o.systemLanguage = device;
    return o;
}
std::string text(std::string_view key) {
    return Localization::GetText(key);
}

// Counts the language events that reach a listener.
struct LangChangeCounter {
    int count = 0;
    void onSetLang(const EventSetLang&) { ++count; }
};
} // namespace

class LocalizationTest : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    // The manager's values are static, so a language stored by an earlier test could otherwise be
    // read here.
    void SetUp() override { MyGameManager::ResetForNewRun(); }
};

TEST_F(LocalizationTest, deviceLanguageChoosesTheColumnAndOnlyAnExplicitChoiceIsStored) {
    struct Case {
        SystemLanguage device;
        const char* hello;
    } cases[] = {{SystemLanguage::Ukrainian, "Привет"},
                 {SystemLanguage::Belarusian, "Привет"},
                 {SystemLanguage::Polish, "Hello"},
                 {SystemLanguage::ChineseSimplified, "Hello"},
                 {SystemLanguage::French, "Bonjour"}};
    for (const auto& c : cases) {
        Harness h(withTables("l10n", c.device));
        // An empty code means the device language decides; the second argument says whether the
        // code is stored.
        Localization::instance().SetLanguage("", false);
        EXPECT_EQ(text("#Hello"), c.hello) << int(c.device);
        EXPECT_EQ(MyGameManager::language(), "") << "a first run follows the device without storing it";
    }
    Harness h(withTables("l10n", SystemLanguage::Polish));
    Localization::instance().SetLanguage("", true);
    // Polish has no column of its own and ends in EN, while the stored code remains PL.
    EXPECT_EQ(Localization::instance().Lang, Localization::LocalizationLanguage::EN);
    EXPECT_EQ(MyGameManager::language(), "PL") << "the device code is stored, not the member it fell back to";
    Localization::instance().SetLanguage("uk", true);
    EXPECT_EQ(MyGameManager::language(), "uk") << "only the exact codes BY and UK become RU";
}

TEST_F(LocalizationTest, emptyCellsFallBackButAbsentOnesStayEmpty) {
    Harness h(withTables("l10n"));
    Localization::instance().SetLanguage("EN", false);
    EXPECT_EQ(text("#OnlyRu"), "Только") << "empty cell: the first language column";
    EXPECT_EQ(text("#Nothing"), "#Nothing") << "both empty: the key";
    // A row that ends before the column differs from an empty cell: there is no fallback to the
    // first column or to the key.
    EXPECT_EQ(text("#Short"), "") << "row shorter than the column: an absent text";
    EXPECT_EQ(text("#Dup"), "First") << "the localisation table wins over the quest table";
    EXPECT_EQ(text("#Quest"), "Quest");
    EXPECT_EQ(text("#Clone (Clone)"), "Clone") << "the copy suffix and spaces are dropped on a miss";
    EXPECT_EQ(text("#Missing"), "#Missing");
    EXPECT_EQ(text("$ comment row"), "$ comment row") << "comment rows are not entries";
    EXPECT_EQ(Localization::GetText("#Hello"), "Hello") << "core code reads through the same table";
}

TEST_F(LocalizationTest, aHeaderWithoutTheLanguageUsesTheFirstColumn) {
    Harness h(withTables("l10n-noen"));
    Localization::instance().SetLanguage("EN", false);
    EXPECT_EQ(text("#Hello"), "Привет");
}

TEST_F(LocalizationTest, carriageReturnLineEndsGiveAnEmptyLastCellThatFallsBack) {
    Harness h(withTables("l10n-crlf"));
    Localization::instance().SetLanguage("EN", false);
    // English was asked for and the Russian text comes back, so the carriage return is not taken
    // as the cell's content.
    EXPECT_EQ(text("#Last"), "Последний");
}

TEST_F(LocalizationTest, rowsWithoutKeysAreReportedAndEveryChangeIsAnnounced) {
    Harness h(withTables("l10n"));
    LangChangeCounter counter;
    Events::instance().AddListener(&counter, &LangChangeCounter::onSetLang);
    engine::LogCapture log;
    // Each call loads the table again and sends one event, hence two events and two reports of
    // each bad row.
    Localization::instance().SetLanguage("RU", false);
    Localization::instance().SetLanguage("EN", false);
    // The event singleton outlives the local counter, so the listener has to go before the test
    // returns.
    Events::instance().RemoveListener(&counter, &LangChangeCounter::onSetLang);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(log.count("Localization error: line 7"), 2) << "the row with an empty key, once per load";
    EXPECT_EQ(log.count("Localization error: line 9"), 2) << "a blank line has an empty key too";
}

TEST_F(LocalizationTest, theShippedTablesHaveEnglishAndRussianTexts) {
    // No options: the default assets are used instead of a test folder.
    Harness h;
    engine::LogCapture log;
    Localization::instance().SetLanguage("RU", false);
    std::string ru = text("#FileSaveErrorMessage");
    Localization::instance().SetLanguage("EN", false);
    std::string en = text("#FileSaveErrorMessage");
    // A missing entry would return the key itself, and a missing translation would make both texts
    // equal; the two checks rule out each case.
    EXPECT_NE(en, "#FileSaveErrorMessage");
    EXPECT_NE(ru, en);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "Localization error"));
}

TEST_F(LocalizationTest, aStaticLabelTakesItsTextAsTheKeyAndFollowsLanguageChanges) {
    Harness h(withTables("l10n"));
    Localization::instance().SetLanguage("RU", false);
    engine::GameObject* o = h->createObject("label");
    auto* label = o->addComponent<engine::Text>();
    // The text has to be there before the component is added, because the component takes its key
    // from the label at that moment.
    label->setText("#Hello");
    auto* l10n = o->addComponent<LocalizationStaticText>();
    EXPECT_EQ(l10n->key, "#Hello");
    EXPECT_EQ(label->text(), "Привет");
    Localization::instance().SetLanguage("EN", false);
    EXPECT_EQ(label->text(), "Hello");
    l10n->UpdateKey("#Quest");
    EXPECT_EQ(label->text(), "Quest");
    // Destroying the object must also end its subscription, or the next language event would reach
    // freed memory.
    h->destroyImmediate(o);
    Localization::instance().SetLanguage("RU", false); // no call into the destroyed label
}

/*
 * Tests the news texts, the shipped news table and the user's own news record. Texts come from a
 * comma-separated table with a column for each language and are looked up by key. The shipped
 * table is reached through a shared object, while the user's record is loaded from and saved to an
 * XML file in the data folder. A record that cannot be read must not stop the game: its bytes are
 * kept in a second file and the game goes on with an empty record.
 */
#include "services/News.h"
#include "services/NewsLocalization.h"

#include "core/Localization.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Assets::Scripts::Parse::NewsCollection::CurrentUserNews;
using Assets::Scripts::Parse::NewsCollection::NewsCollection;

TEST(NewsTexts, TheLanguageColumnFallsBackToTheFirstTextThenToTheKey) {
    engine::testing::Harness h;
    LanguageRestore language;
    engine::Log::setStderr(false);
    // Set before Load, because a switch of language afterwards would read the shipped table in
    // place of these rows.
    Localization::instance().SetLanguage("RU", false);
    NewsLocalization::Load("key,EN,RU\n"
                           "$ section,skipped,skipped\n"
                           "both,Hello,Привет\n"
                           "english_only,Only English,\n"
                           "neither,,\n"
                           "both,Second,Второй\n"
                           ",no key,без ключа\n");
    EXPECT_EQ(NewsLocalization::GetText("both"), "Привет"); // the first of two rows wins
    // The RU cell of this row is empty, so the EN text is used. The next row has both cells empty
    // and gives back its key.
    EXPECT_EQ(NewsLocalization::GetText("english_only"), "Only English");
    EXPECT_EQ(NewsLocalization::GetText("neither"), "neither");
    EXPECT_EQ(NewsLocalization::GetText("$ section"), "$ section");
    EXPECT_EQ(NewsLocalization::GetText("missing"), "missing");
    // A switch of language reads the shipped table again, in the new language.
    Localization::instance().SetLanguage("EN", false);
    EXPECT_EQ(NewsLocalization::GetText("news_welcome"), "Welcome!");
    // The texts are shared beyond this test, so they are dropped before another one runs.
    NewsLocalization::Clear();
    engine::Log::setStderr(true);
}

TEST(NewsTable, TheShippedTableReadsWithItsItemsInOrder) {
    engine::testing::Harness h;
    const NewsCollection& table = NewsCollection::Shipped();
    ASSERT_EQ(table.GetNews().size(), 2u);
    EXPECT_EQ(table.Shelf_life, 2592000);
    EXPECT_EQ(table.GetNews()[0].Name, "news_welcome");
    EXPECT_TRUE(table.GetNews()[0].IsNew);
    EXPECT_EQ(table.GetNews()[1].NewsDate, engine::DateTime::fromParts(2024, 2, 1));
}

struct NewsState : ::testing::Test {
    engine::testing::Harness h;
    // Initialised from h, so it must stay declared after it.
    std::filesystem::path file = h->dataFolder().root() / "data" / "currentNews.xml";
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
};

TEST_F(NewsState, AMissingFileIsCreatedEmptyAndAReplacedRecordReadsBack) {
    // Load has a side effect: with no file there it writes an empty record, so the Save below
    // replaces a file that exists.
    EXPECT_TRUE(CurrentUserNews::Load().GetNews().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    CurrentUserNews record;
    record.CurrentNews.push_back(News{"news_welcome", "", "t", "x", "welcome", false, engine::DateTime::fromParts(2024, 1, 1)});
    ASSERT_TRUE(CurrentUserNews::Save(record));
    const CurrentUserNews back = CurrentUserNews::Load();
    ASSERT_EQ(back.GetNews().size(), 1u);
    // The shipped item of this name has IsNew true, so false here can only come from the saved
    // record.
    EXPECT_FALSE(back.GetNews()[0].IsNew);
    // Nothing of the write is left beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(NewsState, AnUnreadableFileIsKeptAsideAndTheGameGoesOnWithNothingRead) {
    std::filesystem::create_directories(file.parent_path());
    // The texts are, in order, a flag value of maybe in elements left open, a document type
    // declaration, a wrong root element, and ten bytes more than the size limit.
    for (std::string bad : {std::string("<current_user_news><current_news><news is_new=\"maybe\"/>"),
                            std::string("<!DOCTYPE x [<!ENTITY a \"aaaa\">]><current_user_news/>"),
                            std::string("<other_root/>"),
                            std::string(CurrentUserNews::kMaxFileBytes + 10, '<')}) {
        ASSERT_TRUE(engine::writeFileAtomic(file, bad));
        EXPECT_TRUE(CurrentUserNews::Load().GetNews().empty());
        const auto aside = file.parent_path() / "currentNewsUnreadable.xml";
        ASSERT_TRUE(std::filesystem::exists(aside));
        // Even the oversized file must be kept whole and not cut at the limit. A failed read
        // becomes an empty text, which matches none of the four.
        EXPECT_EQ(engine::readFile(aside).value_or(""), bad);
        // Removed so that the next turn cannot pass on this turn's copy.
        std::filesystem::remove(aside);
    }
}

} // namespace

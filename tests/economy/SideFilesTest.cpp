/*
 * Checks that the economy's side files keep working when copies on disk are damaged or blocked.
 * Each test gets its own folder from EconomyEnv, brings the files to a known state through
 * RewardPanel or SideFile, spoils them, then loads or saves again to see which copy is used. A
 * save turns the previous current copy into the backup, so the tests write twice whenever they
 * need both.
 */
#include "EconomyFixture.h"

#include "economy/LocalStore.h"
#include "economy/RewardPanel.h"
#include "economy/SalesChecker.h"
#include "economy/SideFile.h"

#include "engine/files/DataFolder.h"

#include <gtest/gtest.h>

namespace {

// Damaged side files: a current copy that does not read falls back to the backup, and with neither
// readable the state starts fresh; nothing crashes and the damaged copy is not taken for data.
TEST(ShopSideFiles, DamagedCopiesFallBackToTheBackupOrAFreshState) {
    // The fourth text is well-formed XML, so it has to be refused for its content and not for its
    // syntax. The last is 3 MiB of opening brackets.
    const std::string damages[] = {"", "<pending_rewards><reward currency=\"GOLD\"", "\x01\x02\x03 not xml",
                                   "<pending_rewards><reward currency=\"DIAMONDS\"/></pending_rewards>",
                                   std::string(3 << 20, '<')};
    for (const std::string& damage : damages) {
        EconomyEnv env;
        {
            // This panel is gone before the files are damaged, so the counts below come from new
            // panels that can only read the disk.
            RewardPanel panel(env.folder);
            const std::vector<ShopTemplateActionsMoney> first{{"Gold", Currency::GOLD, 10, false}};
            panel.Show(nullptr, &first, nullptr, Currency::GOLD, {});
            panel.Show(nullptr, &first, nullptr, Currency::GOLD, {}); // the first write becomes the backup
        }
        const auto current = env.folder / "data" / "pendingRewards.xml";
        ASSERT_TRUE(engine::writeFileAtomic(current, damage));
        // The current copy held two rewards and the backup holds the state after the first Show,
        // so a count of 1 shows that the backup was read. The size names the damage without
        // printing 3 MiB of it.
        EXPECT_EQ(RewardPanel(env.folder).PendingCount(), 1u) << damage.size();
        ASSERT_TRUE(engine::writeFileAtomic(env.folder / "data" / "pendingRewardsOld.xml", damage));
        EXPECT_EQ(RewardPanel(env.folder).PendingCount(), 0u) << damage.size();

        for (const char* name : {"storeJournal.xml", "currentSales.xml"})
            ASSERT_TRUE(engine::writeFileAtomic(env.folder / "data" / name, damage));
        EXPECT_TRUE(LocalStore(env.folder, {{"p", 1, true}}).Journal().empty());
        EXPECT_FALSE(SalesChecker::LoadState(env.folder).ActiveSale);
    }
}

TEST(ShopSideFiles, aFolderWhereTheSalesFileBelongsIsKeptAsideAndAFreshFileWritten) {
    for (bool backup : {false, true}) {
        EconomyEnv env;
        // Two saves leave both a current copy and a backup, so either one can be replaced in its
        // round.
        ASSERT_TRUE(SideFile::Save(env.folder, "currentSales", CurrentUserSale{}));
        ASSERT_TRUE(SideFile::Save(env.folder, "currentSales", CurrentUserSale{}));
        const engine::BackupPaths p = SideFile::paths(env.folder, "currentSales");
        const auto inTheWay = backup ? p.backup : p.current;
        std::filesystem::remove(inTheWay);
        // The inner folder keeps the obstacle from being empty, and finding it later shows that
        // the whole folder was moved aside.
        std::filesystem::create_directories(inTheWay / "x");
        EXPECT_TRUE(SideFile::Save(env.folder, "currentSales", CurrentUserSale{})) << backup;
        EXPECT_TRUE(std::filesystem::is_regular_file(p.current)) << backup;
        const auto kept = backup ? env.folder / "data" / "currentSalesOldUnreadable.xml" : p.unreadable;
        EXPECT_TRUE(std::filesystem::is_directory(kept / "x")) << backup;
        // One more save has to turn the current copy into the backup, which works only if both
        // names are free again.
        EXPECT_TRUE(SideFile::Save(env.folder, "currentSales", CurrentUserSale{})) << backup;
        EXPECT_TRUE(std::filesystem::is_regular_file(p.backup)) << backup;
    }
}

TEST(ShopSideFiles, areWrittenThroughATempCopyNamedAsEverySideFile) {
    EconomyEnv env;
    for (const char* stem : {"currentSales", "storeJournal", "pendingRewards"}) {
        const engine::BackupPaths p = SideFile::paths(env.folder, stem);
        const auto dir = env.folder / "data";
        EXPECT_EQ(p.current, dir / (std::string(stem) + ".xml"));
        EXPECT_EQ(p.backup, dir / (std::string(stem) + "Old.xml"));
        EXPECT_EQ(p.temp, dir / (std::string(stem) + "Temp.xml"));
    }
    ASSERT_TRUE(SideFile::Save(env.folder, "currentSales", CurrentUserSale{}));
    for (const auto& entry : std::filesystem::directory_iterator(env.folder / "data"))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

} // namespace

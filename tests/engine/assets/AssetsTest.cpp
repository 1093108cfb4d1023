/*
 * Checks how Assets turns a name without extension into text or a picture, and what it answers
 * when it cannot. Each test fills a TempDir, points an Assets at it and asks by name; whatever
 * cannot be found, decoded or allowed comes back empty, with an error line where the log is
 * checked. Answers are cached, misses included, so the order of writing and asking matters.
 */
#include "engine/assets/Assets.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {
// The random number keeps test runs that share the temp folder apart. Removal sits in the
// destructor, so it also happens when an ASSERT leaves the test early.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tessarine-assets-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path / "data"); }
    ~TempDir() { fs::remove_all(path); }
};
// A 1x1 red PNG.
const unsigned char kRedPixel[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
    0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
} // namespace

TEST(Assets, textIsFoundWithoutItsExtensionAndMissesAreRemembered) {
    TempDir dir;
    ASSERT_TRUE(engine::writeFileAtomic(dir.path / "data/items.xml", "<ItemCollection/>"));
    engine::Assets assets(dir.path);
    auto items = assets.text("data/items");
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, "<ItemCollection/>");
    EXPECT_FALSE(assets.text("data/missing"));
    // Created after the miss: the cache keeps the answer it gave.
    ASSERT_TRUE(engine::writeFileAtomic(dir.path / "data/missing.xml", "<x/>"));
    EXPECT_FALSE(assets.text("data/missing"));
    // Forgets the remembered miss, so the next request looks at the disk again and finds the new
    // file.
    assets.clearCache();
    EXPECT_TRUE(assets.text("data/missing"));
}

TEST(Assets, pathsFromDataThatLeaveTheFolderAreMissingAssets) {
    TempDir dir;
    ASSERT_TRUE(engine::writeFileAtomic(dir.path.parent_path() / "outside.txt", "secret"));
    engine::Assets assets(dir.path / "data");
    engine::LogCapture log;
    EXPECT_FALSE(assets.text("../outside"));
    EXPECT_FALSE(assets.image("/etc/passwd"));
    // The caller sees the same empty result as for a missing asset; only the log tells that the
    // path was refused.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "refused"));
    // This file lies beside the temporary folder and not in it, so the destructor would leave it
    // behind.
    fs::remove(dir.path.parent_path() / "outside.txt");
}

TEST(Assets, picturesDecodeAndCorruptOnesAreMissing) {
    TempDir dir;
    // The length is passed explicitly because the picture contains zero bytes, and a plain C
    // string would end after the first eight.
    ASSERT_TRUE(engine::writeFileAtomic(dir.path / "icon/red.png",
                                        std::string(reinterpret_cast<const char*>(kRedPixel), sizeof kRedPixel)));
    ASSERT_TRUE(engine::writeFileAtomic(dir.path / "icon/broken.png", "not a png"));
    engine::Assets assets(dir.path);
    auto red = assets.image("icon/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 1);
    // Pixels come out as RGBA bytes, so index 0 is red and index 1 is green.
    EXPECT_EQ(red->rgba[0], 255);
    EXPECT_EQ(red->rgba[1], 0);
    engine::LogCapture log;
    EXPECT_FALSE(assets.image("icon/broken"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "broken"));
}

TEST(Assets, generatedContentIsFoundAfterTheShippedContent) {
    TempDir shipped, generated;
    fs::create_directories(generated.path / "icon");
    ASSERT_TRUE(engine::writeFileAtomic(generated.path / "icon/Rope.png",
                                        std::string_view(reinterpret_cast<const char*>(kRedPixel), sizeof kRedPixel)));
    // The same name exists in both folders with different text, which shows below that the first
    // folder wins. The icon exists only in the second.
    ASSERT_TRUE(engine::writeFileAtomic(shipped.path / "data/items.xml", "shipped"));
    ASSERT_TRUE(engine::writeFileAtomic(generated.path / "data/items.xml", "generated"));
    engine::Assets assets(shipped.path, generated.path);
    auto icon = assets.image("icon/Rope");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 1);
    EXPECT_EQ(*assets.text("data/items"), "shipped");
    // Without the second folder the icon is not found, so the picture above did come from there.
    EXPECT_FALSE(engine::Assets(shipped.path).image("icon/Rope"));
}

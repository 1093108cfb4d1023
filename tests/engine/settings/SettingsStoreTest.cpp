#include "engine/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tessarine-settings-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(SettingsStore, valuesSurviveReopeningTheStore) {
    TempDir dir;
    {
        SettingsStore s(dir.path / "settings.db");
        ASSERT_TRUE(s.isOpen());
        EXPECT_TRUE(s.setInt("CurrentSlot", 2));
        EXPECT_TRUE(s.setFloat("SoundVolume", 0.25f));
        EXPECT_TRUE(s.setString("CurrentLanguage", "Русский"));
        EXPECT_TRUE(s.setInt("gone", 1));
        EXPECT_TRUE(s.deleteKey("gone"));
    } // no explicit save: every set is already durable
    SettingsStore s(dir.path / "settings.db");
    EXPECT_EQ(s.getInt("CurrentSlot"), 2);
    EXPECT_FLOAT_EQ(s.getFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(s.getString("CurrentLanguage"), "Русский");
    EXPECT_FALSE(s.hasKey("gone"));
}

TEST(SettingsStore, readsGiveTheDefaultForMissingKeysAndOtherTypes) {
    SettingsStore s(":memory:");
    s.setString("name", "x");
    s.setInt("count", 5);
    EXPECT_EQ(s.getInt("missing", 7), 7);
    EXPECT_EQ(s.getInt("name", 3), 3);
    EXPECT_FLOAT_EQ(s.getFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("count", "d"), "d");
    s.setFloat("count", 2.5f); // a set replaces the type too
    EXPECT_EQ(s.getInt("count", -1), -1);
    EXPECT_FLOAT_EQ(s.getFloat("count"), 2.5f);
}

TEST(SettingsStore, aStoreThatCannotOpenReportsFailedWrites) {
    TempDir dir;
    fs::create_directories(dir.path / "settings.db"); // a folder where the file should be
    SettingsStore s(dir.path / "settings.db");
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.setInt("k", 1));
    EXPECT_EQ(s.getInt("k", 9), 9);
}

/*
 * Checks the log's file output: a size cap with one rotated copy beside the file, and a message on
 * stderr when the file cannot be opened. Log is used through static calls, so its settings outlive
 * a test; both tests switch the stderr copy back on and detach the file before they end.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
using engine::Log;

namespace {
// Opened as binary, so the text is compared exactly as it was written.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(LogFile, keepsToItsCapWithOneOlderCopy) {
    const fs::path dir =
        fs::temp_directory_path() / ("tessarine-log-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path file = dir / "tessarine.log";
    // 901 of the 1000 bytes are used before logging starts. A new line takes at least 40 bytes, so
    // the first rotation comes within the first three lines.
    std::ofstream(file) << std::string(900, 'o') << "\n"; // an earlier run's lines count too
    Log::setStderr(false);
    ASSERT_TRUE(Log::attachFile(file, 1000));
    for (int i = 0; i < 100; ++i)
        Log::info("line {:03} {}", i, std::string(30, 'x'));
    // Detaching ends the writing, so the sizes and contents below are final.
    Log::detachFile();
    Log::setStderr(true);
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(Log::rotatedPath(file)), 1000u);
    EXPECT_NE(bytesOf(file).find("line 099"), std::string::npos) << "the newest line is in the file";
    EXPECT_NE(bytesOf(Log::rotatedPath(file)).find("line 0"), std::string::npos);
    // The old block went into the first rotated copy. The 100 lines add at least 4000 bytes, so
    // later rotations must have replaced that copy.
    EXPECT_EQ(bytesOf(Log::rotatedPath(file)).find(std::string(900, 'o')), std::string::npos)
        << "only one older copy is kept";
    std::size_t files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2u);
    fs::remove_all(dir);
}

TEST(LogFile, aLogFileThatCannotBeOpenedIsSaidOnStderrEvenWhenItsCopyIsOff) {
    const fs::path dir = fs::temp_directory_path() / ("tessarine-log-" + std::to_string(std::random_device{}()));
    const fs::path log = dir / "tessarine.log";
    // Creates the log path itself as a folder, and a folder cannot be opened for writing.
    fs::create_directories(log / "in the way"); // a folder where the file goes
    Log::setStderr(false);
    // Capturing starts with the stderr copy already off, so whatever is caught was written in
    // spite of that setting.
    testing::internal::CaptureStderr();
    const bool attached = Log::attachFile(log, 1024);
    const std::string said = testing::internal::GetCapturedStderr();
    Log::setStderr(true);
    EXPECT_FALSE(attached);
    EXPECT_NE(said.find("the log file " + log.string() + " cannot be opened"), std::string::npos) << said;
    EXPECT_NE(said.find("this run keeps no log file"), std::string::npos) << said;
    Log::detachFile();
    fs::remove_all(dir);
}

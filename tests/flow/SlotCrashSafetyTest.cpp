#include "flow/SaveController.h"

#include "engine/files/BackedUpFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A child process writes saves through the slot cycle's write / check / rotate step and tells
// the parent after each one; the parent kills it at some point after the k-th acknowledgement,
// while a later save is somewhere in its temp write or rotation.
[[noreturn]] void saveForever(const engine::BackupPaths& paths, const std::vector<std::string>& saves,
                              int ack) {
    std::mutex lock;
    auto check = [](std::string_view b) { return SaveController::ByteArrayObjectTo(b).has_value(); };
    for (std::size_t i = 0;; i = (i + 1) % saves.size()) {
        if (!engine::writeWithBackup(paths, saves[i], check, lock).ok()) _exit(3);
        const std::int32_t done = static_cast<std::int32_t>(i);
        if (write(ack, &done, sizeof done) != sizeof done) _exit(4);
    }
}

std::optional<SaveLoad> loadLikeTheGame(const engine::BackupPaths& p) {
    for (const fs::path& file : {p.current, p.backup}) {
        auto bytes = SaveController::LoadByte(file.string());
        if (auto got = SaveController::ByteArrayObjectTo(bytes ? *bytes : std::string{})) return got;
    }
    return std::nullopt;
}

} // namespace

TEST(SlotCrashSafety, aKillAtAnyMomentLeavesTheLastOrThePreviousSave) {
    const fs::path dir = fs::temp_directory_path() / ("slot-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const engine::BackupPaths paths{dir / "Save0.bin", dir / "Save0Old.bin", dir / "tempSaveSlot.bin"};

    // Saves of different sizes, so a torn write cannot pass for a whole one.
    std::vector<std::string> saves;
    for (int v = 0; v < 8; ++v) {
        SaveLoad r;
        r.version = v;
        r.PlayerItems = std::vector<SavePlayerItems>(std::size_t(50 * v + 1), SavePlayerItems{1, 2, 3, 4});
        saves.push_back(SaveController::ObjectToByteArray(&r));
    }

    std::mt19937 random(20261227);
    for (int round = 0; round < 300; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            saveForever(paths, saves, pipeFds[1]);
        }
        close(pipeFds[1]);
        const int acks = std::uniform_int_distribution<int>(1, 4)(random);
        std::int32_t last = -1;
        for (int i = 0; i < acks; ++i)
            ASSERT_EQ(read(pipeFds[0], &last, sizeof last), ssize_t(sizeof last));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Saves acknowledged after ours may also have landed before the kill; drain them.
        std::int32_t later = 0;
        while (read(pipeFds[0], &later, sizeof later) == ssize_t(sizeof later))
            last = later;
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself";

        auto loaded = loadLikeTheGame(paths);
        ASSERT_TRUE(loaded) << "round " << round << ": no readable save after the kill";
        const int next = (last + 1) % int(saves.size());
        EXPECT_TRUE(loaded->version == last || loaded->version == next)
            << "round " << round << ": loaded " << loaded->version << ", last acknowledged " << last;
    }
    fs::remove_all(dir);
}

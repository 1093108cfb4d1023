#pragma once

#include "engine/services/LocalGamesService.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A local games service for tests: file work runs at once on the caller's thread, answers wait
// in a queue until the test delivers them, and the picker's choice is the test's.
struct LocalGamesRig {
    explicit LocalGamesRig(std::filesystem::path folder, std::vector<std::string> leaderboards = {},
                           std::vector<engine::AchievementDefinition> achievements = {}) {
        engine::LocalGamesServiceConfig c;
        c.folder = std::move(folder);
        c.leaderboards = std::move(leaderboards);
        c.achievements = std::move(achievements);
        c.background = [](engine::LocalGamesServiceConfig::Task t) { t(); };
        c.toMain = [this](engine::LocalGamesServiceConfig::Task t) {
            if (holdAnswers)
                held.push_back(std::move(t));
            else
                answers.push_back(std::move(t));
        };
        c.picker = [this](const engine::SavedGamesPickerOptions& o,
                          const std::vector<engine::SavedGameMetadata>& l,
                          std::function<void(engine::SavedGamesPickerChoice)> choose) {
            pickerOptions = o;
            listed = l;
            if (pickerChoice)
                choose(*pickerChoice);
            else
                pendingChoice = std::move(choose);
        };
        c.nowUnix = [this] { return now; };
        c.showScreen = [this](std::string_view s) { screens.emplace_back(s); };
        service = std::make_unique<engine::LocalGamesService>(std::move(c));
    }

    /// Delivers every answer queued so far, and those they lead to.
    void deliver() {
        while (!answers.empty()) {
            auto t = std::move(answers.front());
            answers.pop_front();
            t();
        }
    }
    /// Answers the service gave while held are lost, as on a dropped connection.
    void dropHeld() { held.clear(); }

    bool signIn() {
        bool ok = false;
        service->authenticate([&](bool r) { ok = r; });
        deliver();
        return ok;
    }

    std::unique_ptr<engine::LocalGamesService> service;
    std::deque<engine::LocalGamesServiceConfig::Task> answers;
    std::vector<engine::LocalGamesServiceConfig::Task> held;
    bool holdAnswers = false;
    std::optional<engine::SavedGamesPickerChoice> pickerChoice;
    std::function<void(engine::SavedGamesPickerChoice)> pendingChoice;
    engine::SavedGamesPickerOptions pickerOptions;
    std::vector<engine::SavedGameMetadata> listed;
    std::vector<std::string> screens;
    std::int64_t now = 1767268800;
};

/// A fresh folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tessarine-games-" + std::to_string(std::random_device{}()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

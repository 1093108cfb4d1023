/*
 * Wraps a games service so that a test can see which calls were made and make chosen ones fail.
 * Most overrides build a line of text and hand it to enter(), which records it and either throws
 * or lets the call go on to the inner service. The answer callback is moved along untouched, so
 * the inner service decides when it runs. The test fills the two fault sets and reads the recorded
 * lines directly, and nothing here is locked.
 */
#pragma once

#include "engine/services/GamesService.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Passes every call on to a real service and writes it into `calls` as one line. Operations
// named in `throwing` raise instead, and those in `refusing` answer failure without passing on.
struct RecordingGamesService final : engine::GamesService {
    // Only a reference is kept, so the inner service must outlive this wrapper.
    explicit RecordingGamesService(engine::GamesService& inner) : inner(inner) {}

    void authenticate(Answer<bool> a) override {
        if (enter("authenticate")) inner.authenticate(std::move(a));
    }
    // This query and signOut() go straight through: they leave no line in the record and the fault
    // sets do not touch them.
    bool isAuthenticated() const override { return inner.isAuthenticated(); }
    void signOut() override { inner.signOut(); }
    void setDebugLogging(bool on) override {
        if (enter(fmt::format("setDebugLogging {}", on))) inner.setDebugLogging(on);
    }
    void reportScore(std::string_view id, std::int64_t score, Answer<bool> a) override {
        // The line carries arguments, so the bare name is given separately as the key for
        // `throwing`: "reportScore" there stops the call whatever the id and score.
        if (enter(fmt::format("reportScore {} {}", id, score), "reportScore"))
            inner.reportScore(id, score, std::move(a));
    }
    void loadPlayerScore(std::string_view id, Answer<engine::PlayerScore> a) override {
        if (enter(fmt::format("loadPlayerScore {}", id))) inner.loadPlayerScore(id, std::move(a));
    }
    void showLeaderboards() override {
        if (enter("showLeaderboards")) inner.showLeaderboards();
    }
    void reportProgress(std::string_view id, double percent, Answer<bool> a) override {
        // Refusal is checked before `throwing`, so it wins when both sets name the operation. The
        // callback gets its false before this method returns, and the line ends in "refused" to
        // tell it from a call passed on.
        if (refusing.count("reportProgress"))
            return calls.push_back(fmt::format("reportProgress {} refused", id)), a(false);
        // The percentage is passed on but left out of the line.
        if (enter(fmt::format("reportProgress {}", id), "reportProgress"))
            inner.reportProgress(id, percent, std::move(a));
    }
    void incrementAchievement(std::string_view id, int steps, Answer<bool> a) override {
        if (refusing.count("incrementAchievement"))
            return calls.push_back(fmt::format("incrementAchievement {} {} refused", id, steps)), a(false);
        if (enter(fmt::format("incrementAchievement {} {}", id, steps), "incrementAchievement"))
            inner.incrementAchievement(id, steps, std::move(a));
    }
    void loadAchievements(Answer<engine::GamesStatus, std::vector<engine::AchievementState>> a) override {
        if (enter("loadAchievements")) inner.loadAchievements(std::move(a));
    }
    void showAchievements() override {
        if (enter("showAchievements")) inner.showAchievements();
    }
    void openSavedGame(std::string_view name, engine::ConflictPolicy p,
                       Answer<engine::GamesStatus, engine::SavedGameMetadata> a) override {
        if (enter(fmt::format("openSavedGame {}", name), "openSavedGame"))
            inner.openSavedGame(name, p, std::move(a));
    }
    void commitUpdate(const engine::SavedGameMetadata& m, engine::SavedGameUpdate u, std::string d,
                      Answer<engine::GamesStatus, engine::SavedGameMetadata> a) override {
        // Only the file name is recorded; the update and the data reach the inner service without
        // a trace here.
        if (enter(fmt::format("commitUpdate {}", m.filename), "commitUpdate"))
            inner.commitUpdate(m, std::move(u), std::move(d), std::move(a));
    }
    void readSavedGameData(const engine::SavedGameMetadata& m,
                           Answer<engine::GamesStatus, std::string> a) override {
        if (enter(fmt::format("readSavedGameData {}", m.filename), "readSavedGameData"))
            inner.readSavedGameData(m, std::move(a));
    }
    void deleteSavedGame(const engine::SavedGameMetadata& m, Answer<engine::GamesStatus> a) override {
        if (enter(fmt::format("deleteSavedGame {}", m.filename))) inner.deleteSavedGame(m, std::move(a));
    }
    void
    showSavedGamesPicker(engine::SavedGamesPickerOptions o,
                         Answer<engine::GamesStatus, std::optional<engine::SavedGameMetadata>> a) override {
        if (enter(fmt::format("showSavedGamesPicker {}", o.title), "showSavedGamesPicker"))
            inner.showSavedGamesPicker(std::move(o), std::move(a));
    }

    /// The recorded lines that start with prefix.
    std::vector<std::string> starting(std::string_view prefix) const {
        // A plain prefix match: "reportProgress" also finds the refused lines, and "openSavedGame
        // a" would find "openSavedGame ab" too.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.starts_with(prefix)) out.push_back(c);
        return out;
    }

    engine::GamesService& inner;
    std::vector<std::string> calls;
    std::set<std::string> throwing;
    // Consulted only by reportProgress and incrementAchievement; other names put here have no
    // effect.
    std::set<std::string> refusing;

private:
    // Records the line first, so a call that throws is in the record too. The exception leaves the
    // override before the inner service is reached, and the callback is never run. Without op the
    // whole line is the key, arguments included: for loadPlayerScore with id "a" that is
    // "loadPlayerScore a". The result is always true and only lets callers write the forwarding as
    // one condition.
    bool enter(std::string line, std::string_view op = {}) {
        calls.push_back(line);
        if (throwing.count(std::string(op.empty() ? std::string_view(line) : op)))
            throw std::runtime_error("service fault");
        return true;
    }
};

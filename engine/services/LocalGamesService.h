#pragma once

#include "engine/services/GamesService.h"
#include "engine/services/LocalSavedGames.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WorkerPool;

/// One achievement the account defines.
struct AchievementDefinition {
    std::string id;
    int totalSteps = 0; ///< 0 for a one-shot achievement
};

/// What the player does in the local saved-games picker.
struct SavedGamesPickerChoice {
    enum class Kind { Chosen, CreateNew, Closed };
    Kind kind = Kind::Closed;
    std::size_t index = 0; ///< into the listed games, for Chosen
};

/// The settings of a local games service.
struct LocalGamesServiceConfig {
    using Task = std::function<void()>;
    using Executor = std::function<void(Task)>;
    using Picker =
        std::function<void(const SavedGamesPickerOptions&, const std::vector<SavedGameMetadata>& listed,
                           std::function<void(SavedGamesPickerChoice)> choose)>;

    std::filesystem::path folder; ///< the service's folder inside the data folder
    std::vector<std::string> leaderboards;
    std::vector<AchievementDefinition> achievements;
    /// Runs the file work; none: the service's own background thread.
    Executor background;
    /// Hands an answer to the main thread. Required.
    Executor toMain;
    /// Shows the picker and reports the player's choice; none: the picker closes at once.
    Picker picker;
    /// Shows the leaderboards ("leaderboards") or achievements ("achievements") screen; none: logged.
    std::function<void(std::string_view screen)> showScreen;
    /// Unix time for saved-game modification times.
    std::function<std::int64_t()> nowUnix;
    /// False: sign-in fails, as without an account on the device.
    bool accountAvailable = true;
};

/// A games service kept in the data folder: the player's scores and achievements in one record
/// file, saved games in their own folder. It stands in for a networked service on this platform
/// and answers the way one does: later, on the main thread, once per request. State changes are
/// made on the main thread; only file reads and writes run in the background.
class LocalGamesService final : public GamesService {
public:
    static constexpr std::size_t kMaxProfileBytes = std::size_t(256) << 10;
    static constexpr std::size_t kMaxOpenGames = 16;

    explicit LocalGamesService(LocalGamesServiceConfig config);
    ~LocalGamesService() override;

    void authenticate(Answer<bool> answer) override;
    bool isAuthenticated() const override { return m_signedIn; }
    void signOut() override { m_signedIn = false; }
    void setDebugLogging(bool enabled) override { m_debugLogging = enabled; }
    bool debugLogging() const { return m_debugLogging; }

    void reportScore(std::string_view leaderboardId, std::int64_t score, Answer<bool> answer) override;
    void loadPlayerScore(std::string_view leaderboardId, Answer<PlayerScore> answer) override;
    void showLeaderboards() override;

    void reportProgress(std::string_view achievementId, double percent, Answer<bool> answer) override;
    void incrementAchievement(std::string_view achievementId, int steps, Answer<bool> answer) override;
    void loadAchievements(Answer<GamesStatus, std::vector<AchievementState>> answer) override;
    void showAchievements() override;

    void openSavedGame(std::string_view filename, ConflictPolicy policy,
                       Answer<GamesStatus, SavedGameMetadata> answer) override;
    void commitUpdate(const SavedGameMetadata& opened, SavedGameUpdate update, std::string data,
                      Answer<GamesStatus, SavedGameMetadata> answer) override;
    void readSavedGameData(const SavedGameMetadata& opened, Answer<GamesStatus, std::string> answer) override;
    void deleteSavedGame(const SavedGameMetadata& game, Answer<GamesStatus> answer) override;
    void showSavedGamesPicker(SavedGamesPickerOptions options,
                              Answer<GamesStatus, std::optional<SavedGameMetadata>> answer) override;

private:
    struct Profile {
        std::map<std::string, std::int64_t, std::less<>> scores;
        std::map<std::string, AchievementState, std::less<>> achievements;
    };
    struct OpenGame {
        std::string name;
        std::int64_t copy = 0;
    };

    void debug(std::string_view what, std::string_view id) const;
    void inBackground(LocalGamesServiceConfig::Task task);
    /// Runs `then` on the main thread unless the service is gone by then.
    void toMain(LocalGamesServiceConfig::Task then);
    Profile readProfile() const;
    /// Writes the profile and answers with whether it is on disk; a failed write takes the change back.
    void persist(Profile before, Answer<bool> answer);
    std::uint64_t remember(OpenGame game);
    const OpenGame* find(const SavedGameMetadata& opened) const;

    LocalGamesServiceConfig m_config;
    std::shared_ptr<LocalSavedGames> m_savedGames;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    bool m_signedIn = false;
    bool m_debugLogging = false;
    Profile m_profile;
    std::uint64_t m_generation = 0;
    std::map<std::uint64_t, OpenGame> m_open;
    std::uint64_t m_nextHandle = 1;
    /// Last, so it is joined first and finishes its jobs while everything else still exists.
    std::unique_ptr<WorkerPool> m_ownThread;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a games-service request ended.
enum class GamesStatus {
    Success,
    NotSignedIn, ///< the request needs a signed-in player
    BadInput,    ///< unknown id, malformed name, negative steps, ...
    TooLarge,    ///< data or cover over the service's limit
    NotOpen,     ///< the saved game handed over is not an open one
    Cancelled,   ///< the player closed the service's screen
    Failed,      ///< the service could not do it (storage, corrupt record)
};
const char* gamesStatusName(GamesStatus status);

/// One achievement as the service keeps it for the player.
struct AchievementState {
    std::string id;
    bool unlocked = false;
    int currentSteps = 0;
    int totalSteps = 0; ///< 0 for a one-shot achievement
    /// 0..100; a one-shot achievement is 0 or 100.
    double percentCompleted() const;
};

/// The player's own row on a leaderboard (public, all time); none when the player has no score.
struct PlayerScore {
    GamesStatus status = GamesStatus::Success;
    std::optional<std::int64_t> score;
};

/// Which copy wins when copies of one saved game disagree.
enum class ConflictPolicy { LongestPlaytime, MostRecentlySaved };

/// What the service says about one saved game. An open saved game carries the handle of its
/// snapshot; commit and read need it.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    double playedSeconds = 0;
    std::int64_t lastModifiedUnix = 0;
    std::string coverImageUrl; ///< empty without a cover
    std::uint64_t handle = 0;  ///< 0 when not open
    bool isOpen() const { return handle != 0; }
};

/// The metadata change committed with new data; fields left empty stay as they were.
struct SavedGameUpdate {
    std::optional<double> playedSeconds;
    std::optional<std::string> description;
    std::optional<std::string> coverPng;
};

/// The saved-games picker as the caller asks for it.
struct SavedGamesPickerOptions {
    std::string title;
    int maxDisplayed = 4;
    bool allowCreate = false;
    bool allowDelete = false;
};

/// A games service: sign-in, leaderboards, achievements and saved games. Every answer arrives
/// later, on the main thread, exactly once per request.
class GamesService {
public:
    template <class... A> using Answer = std::function<void(A...)>;

    virtual ~GamesService() = default;

    virtual void authenticate(Answer<bool> answer) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void signOut() = 0;
    /// Logs every request and answer; for debug builds.
    virtual void setDebugLogging(bool enabled) = 0;

    /// The service keeps the player's best score.
    virtual void reportScore(std::string_view leaderboardId, std::int64_t score, Answer<bool> answer) = 0;
    /// The player-centred page of one row from the public all-time scores.
    virtual void loadPlayerScore(std::string_view leaderboardId, Answer<PlayerScore> answer) = 0;
    virtual void showLeaderboards() = 0;

    /// 100 % unlocks a one-shot achievement.
    virtual void reportProgress(std::string_view achievementId, double percent, Answer<bool> answer) = 0;
    /// Adds steps (at least 1) to a stepped achievement, which unlocks at its total.
    virtual void incrementAchievement(std::string_view achievementId, int steps, Answer<bool> answer) = 0;
    virtual void loadAchievements(Answer<GamesStatus, std::vector<AchievementState>> answer) = 0;
    virtual void showAchievements() = 0;

    /// Opens (creating when missing) the saved game by name, resolving conflicting copies first.
    virtual void openSavedGame(std::string_view filename, ConflictPolicy policy,
                               Answer<GamesStatus, SavedGameMetadata> answer) = 0;
    /// Writes new data and metadata to an open saved game and closes it.
    virtual void commitUpdate(const SavedGameMetadata& opened, SavedGameUpdate update, std::string data,
                              Answer<GamesStatus, SavedGameMetadata> answer) = 0;
    /// The data of an open saved game; empty for one never written.
    virtual void readSavedGameData(const SavedGameMetadata& opened,
                                   Answer<GamesStatus, std::string> answer) = 0;
    virtual void deleteSavedGame(const SavedGameMetadata& game, Answer<GamesStatus> answer) = 0;
    /// The service's picker. Success with a game: that one was chosen; Success without: the player
    /// chose to create a new one.
    virtual void showSavedGamesPicker(SavedGamesPickerOptions options,
                                      Answer<GamesStatus, std::optional<SavedGameMetadata>> answer) = 0;
};

} // namespace engine

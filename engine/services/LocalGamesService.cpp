/*
 * Plays the part of a games service on the local machine, with the player's record in an XML file
 * and saved games in a folder beside it. Requests are checked on the main thread against
 * m_signedIn, m_profile and m_open; file work then goes through inBackground, and answers come
 * back through toMain. Signing in loads the record, and each score or achievement change is made
 * in memory first, then written whole by persist. A saved game has to be opened before it is read
 * or committed, since both look up the handle that opening gave out.
 */
#include "engine/services/LocalGamesService.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/threads/WorkerPool.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

namespace engine {

// The switch has no default, so compilers can warn when a status is added without a name. A value
// outside the enumeration gives "Unknown".
const char* gamesStatusName(GamesStatus status) {
    switch (status) {
    case GamesStatus::Success:
        return "Success";
    case GamesStatus::NotSignedIn:
        return "NotSignedIn";
    case GamesStatus::BadInput:
        return "BadInput";
    case GamesStatus::TooLarge:
        return "TooLarge";
    case GamesStatus::NotOpen:
        return "NotOpen";
    case GamesStatus::Cancelled:
        return "Cancelled";
    case GamesStatus::Failed:
        return "Failed";
    }
    return "Unknown";
}

// With steps, only the count matters: 3 of 8 gives 37.5, even if the achievement is marked
// unlocked. The clamp keeps the result within 0 to 100.
double AchievementState::percentCompleted() const {
    if (totalSteps <= 0) return unlocked ? 100.0 : 0.0;
    return 100.0 * std::clamp(currentSteps, 0, totalSteps) / totalSteps;
}

namespace {

namespace fs = std::filesystem;

// The record types mirror the file, apart from the in-memory Profile. Each xmlFields is a template
// over the object and the visitor, so one list of fields serves reading and writing and the two
// cannot drift apart.
struct ScoreRecord {
    static constexpr std::string_view xmlType = "score";
    std::string id;
    std::int64_t value = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("value", self.value);
    }
};

struct AchievementRecord {
    static constexpr std::string_view xmlType = "achievement";
    std::string id;
    int steps = 0;
    bool unlocked = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("steps", self.steps);
        f.attribute("unlocked", self.unlocked);
    }
};

// Root of the player's file. Totals are not stored in it; they come from the configured
// definitions when it is read.
struct ProfileRecord {
    static constexpr std::string_view xmlType = "player";
    std::vector<ScoreRecord> scores;
    std::vector<AchievementRecord> achievements;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("score", self.scores);
        f.flat("achievement", self.achievements);
    }
};

fs::path profilePath(const fs::path& folder) {
    return folder / "player.xml";
}

// Exact, case-sensitive match by linear search.
bool known(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

LocalGamesService::LocalGamesService(LocalGamesServiceConfig config)
    : m_config(std::move(config)),
      m_savedGames(std::make_shared<LocalSavedGames>(m_config.folder / "saved")) {
    if (!m_config.background) {
        // Without an executor from the caller, the service runs its file jobs on one worker of its
        // own. The lambda holds a bare pointer, so the pool must stay until no more jobs are
        // submitted.
        m_ownThread = std::make_unique<WorkerPool>(1);
        WorkerPool* pool = m_ownThread.get();
        m_config.background = [pool](LocalGamesServiceConfig::Task t) { pool->submit(std::move(t)); };
    }
    if (!m_config.nowUnix)
        m_config.nowUnix = [] {
            return std::int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
        };
    // Fills in every defined achievement as locked, so lookups work before the record is loaded. A
    // negative total counts as 0, meaning a one-shot achievement.
    for (const AchievementDefinition& d : m_config.achievements)
        m_profile.achievements[d.id] = AchievementState{d.id, false, 0, std::max(0, d.totalSteps)};
}

LocalGamesService::~LocalGamesService() {
    // toMain checks this token, so continuations already queued for the main thread do nothing
    // from here on, and their callers get no answer.
    m_life.reset();
    m_ownThread.reset();
}

void LocalGamesService::debug(std::string_view what, std::string_view id) const {
    if (m_debugLogging) Log::info("games service: {} {}", what, id);
}

// Jobs passed here work on captured copies, the configuration and the saved-games store. m_profile
// and m_open are left to the main thread, which is why they need no lock.
void LocalGamesService::inBackground(LocalGamesServiceConfig::Task task) {
    m_config.background(std::move(task));
}

// Every answer goes through here, refusals included, so the service itself does not call a caller
// back from inside its own request. The weak token is tested when the continuation runs, not when
// it is queued.
void LocalGamesService::toMain(LocalGamesServiceConfig::Task then) {
    std::weak_ptr<int> life = m_life;
    m_config.toMain([life, then = std::move(then)] {
        if (life.lock()) then();
    });
}

// ------------------------------------------------------------------------------------------------
// Sign-in and the player's record

LocalGamesService::Profile LocalGamesService::readProfile() const {
    // Built from the definitions, then filled from the file: ids the account does not define are
    // dropped and steps are kept inside their range, whatever the file says.
    Profile p;
    for (const AchievementDefinition& d : m_config.achievements)
        p.achievements[d.id] = AchievementState{d.id, false, 0, std::max(0, d.totalSteps)};
    const fs::path path = profilePath(m_config.folder);
    std::error_code ec;
    // No file is the normal first run and gives the untouched defaults.
    if (!fs::exists(path, ec)) return p;
    std::string error;
    // A read failure and a parse failure end up in the same result type, so both take the refusal
    // path below.
    auto text = readFile(path, &error, kMaxProfileBytes);
    auto parsed = text ? xml::read<ProfileRecord>(*text, "player", path.string(), kMaxProfileBytes)
                       : xml::ReadResult<ProfileRecord>(xml::XmlError{path.string(), "", error});
    if (!parsed) {
        // Kept aside rather than overwritten, so nothing the player earned is silently lost.
        Log::warning("games service: player record refused ({}); starting afresh", parsed.error().describe());
        // The error code overload does not throw, and a failed rename is ignored. An earlier
        // refused file is replaced.
        fs::rename(path, m_config.folder / "player.refused.xml", ec);
        return p;
    }
    for (const ScoreRecord& s : parsed.value().scores)
        if (known(m_config.leaderboards, s.id)) p.scores[s.id] = s.value;
    for (const AchievementRecord& a : parsed.value().achievements) {
        auto it = p.achievements.find(a.id);
        if (it == p.achievements.end()) continue;
        AchievementState& st = it->second;
        // With a total of 10, a stored 14 becomes 10 and unlocks, and a stored -2 becomes 0. For a
        // one-shot achievement the total is 0, so its steps stay 0 and only the stored flag can
        // unlock it.
        st.currentSteps = std::clamp(a.steps, 0, st.totalSteps);
        st.unlocked = a.unlocked || (st.totalSteps > 0 && st.currentSteps == st.totalSteps);
    }
    return p;
}

void LocalGamesService::authenticate(Answer<bool> answer) {
    debug("authenticate", "");
    if (!m_config.accountAvailable) {
        toMain([answer = std::move(answer)] { answer(false); });
        return;
    }
    auto loaded = std::make_shared<Profile>();
    // The record is read on the background thread; `this` outlives the job (its own thread is
    // joined before anything else goes, and a borrowed executor must finish before the service).
    inBackground([this, loaded, answer = std::move(answer)]() mutable {
        *loaded = readProfile();
        toMain([this, loaded, answer = std::move(answer)] {
            // When already signed in, the profile in memory may hold changes newer than the file
            // just read, so it is kept. The answer is still true.
            if (!m_signedIn) m_profile = std::move(*loaded);
            m_signedIn = true;
            answer(true);
        });
    });
}

// Writes the current profile, which the caller has already changed; before is the copy taken ahead
// of that change. The answer tells whether the file was written, not whether the change altered
// anything.
void LocalGamesService::persist(Profile before, Answer<bool> answer) {
    ProfileRecord r;
    for (const auto& [id, v] : m_profile.scores)
        r.scores.push_back({id, v});
    // Achievements without progress are left out, as readProfile recreates them from the
    // definitions.
    for (const auto& [id, st] : m_profile.achievements)
        if (st.unlocked || st.currentSteps > 0) r.achievements.push_back({id, st.currentSteps, st.unlocked});
    const std::uint64_t generation = ++m_generation;
    // The XML is produced while the captures are set up, so on the main thread, and the job sees a
    // fixed set of bytes whatever happens to m_profile later.
    inBackground([this, bytes = xml::write(r, "player"), path = profilePath(m_config.folder),
                  before = std::move(before), generation, answer = std::move(answer)]() mutable {
        FileResult written = writeFileAtomic(path, bytes);
        toMain([this, written, before = std::move(before), generation, answer = std::move(answer)]() mutable {
            if (!written) {
                Log::warning("games service: player record not written: {}", written.error);
                // Taken back only when nothing changed since, so a later change is never lost.
                if (generation == m_generation) m_profile = std::move(before);
            }
            answer(written.ok);
        });
    });
}

void LocalGamesService::reportScore(std::string_view leaderboardId, std::int64_t score, Answer<bool> answer) {
    debug("reportScore", leaderboardId);
    if (!m_signedIn || !known(m_config.leaderboards, leaderboardId)) {
        toMain([answer = std::move(answer)] { answer(false); });
        return;
    }
    Profile before = m_profile;
    auto [it, added] = m_profile.scores.try_emplace(std::string(leaderboardId), score);
    // Only a better score replaces the stored one: with 120 stored, reporting 90 leaves 120. The
    // record is written and answered either way.
    if (!added) it->second = std::max(it->second, score);
    persist(std::move(before), std::move(answer));
}

void LocalGamesService::loadPlayerScore(std::string_view leaderboardId, Answer<PlayerScore> answer) {
    debug("loadPlayerScore", leaderboardId);
    // Answered from memory without touching the file. A valid board without a score gives Success
    // with an empty score, which callers must tell apart from a failure.
    PlayerScore s;
    if (!m_signedIn)
        s.status = GamesStatus::NotSignedIn;
    else if (!known(m_config.leaderboards, leaderboardId))
        s.status = GamesStatus::BadInput;
    else if (auto it = m_profile.scores.find(leaderboardId); it != m_profile.scores.end())
        s.score = it->second;
    toMain([s, answer = std::move(answer)] { answer(s); });
}

void LocalGamesService::reportProgress(std::string_view achievementId, double percent, Answer<bool> answer) {
    debug("reportProgress", achievementId);
    auto it = m_profile.achievements.find(achievementId);
    // NaN and infinity are refused here, before the percentage is turned into a step count.
    if (!m_signedIn || it == m_profile.achievements.end() || !std::isfinite(percent) || percent < 0) {
        toMain([answer = std::move(answer)] { answer(false); });
        return;
    }
    Profile before = m_profile;
    AchievementState& st = it->second;
    if (st.totalSteps == 0) {
        st.unlocked = st.unlocked || percent >= 100;
    } else {
        // Rounded down, so an achievement does not unlock early: 50 % of 7 steps is 3.5 and gives
        // 3. Anything above 100 counts as 100.
        const int steps = int(std::floor(std::min(percent, 100.0) / 100.0 * st.totalSteps));
        // Progress does not go backwards; a lower percentage than before leaves the steps as they
        // are.
        st.currentSteps = std::max(st.currentSteps, steps);
        st.unlocked = st.unlocked || st.currentSteps == st.totalSteps;
    }
    persist(std::move(before), std::move(answer));
}

void LocalGamesService::incrementAchievement(std::string_view achievementId, int steps, Answer<bool> answer) {
    debug("incrementAchievement", achievementId);
    auto it = m_profile.achievements.find(achievementId);
    // One-shot achievements have no steps to add to, so they are refused here and can be unlocked
    // only through reportProgress.
    if (!m_signedIn || it == m_profile.achievements.end() || it->second.totalSteps == 0 || steps < 1) {
        toMain([answer = std::move(answer)] { answer(false); });
        return;
    }
    Profile before = m_profile;
    AchievementState& st = it->second;
    // Added in 64 bits, so a huge step count cannot overflow before it is capped. From 8 of 10,
    // adding 5 gives 10 and unlocks.
    st.currentSteps = int(std::min<std::int64_t>(std::int64_t(st.currentSteps) + steps, st.totalSteps));
    st.unlocked = st.unlocked || st.currentSteps == st.totalSteps;
    persist(std::move(before), std::move(answer));
}

void LocalGamesService::loadAchievements(Answer<GamesStatus, std::vector<AchievementState>> answer) {
    std::vector<AchievementState> states;
    // Walks the definitions, so the answer follows the configured order. When not signed in the
    // list stays empty and the status says why.
    if (m_signedIn)
        for (const AchievementDefinition& d : m_config.achievements)
            states.push_back(m_profile.achievements[d.id]);
    const GamesStatus status = m_signedIn ? GamesStatus::Success : GamesStatus::NotSignedIn;
    toMain([status, states = std::move(states), answer = std::move(answer)] { answer(status, states); });
}

// Without a screen hook the request is only logged. There is no answer to give, and sign-in is not
// checked here; the same holds for showAchievements.
void LocalGamesService::showLeaderboards() {
    if (m_config.showScreen)
        m_config.showScreen("leaderboards");
    else
        Log::info("games service: leaderboards screen");
}

void LocalGamesService::showAchievements() {
    if (m_config.showScreen)
        m_config.showScreen("achievements");
    else
        Log::info("games service: achievements screen");
}

// ------------------------------------------------------------------------------------------------
// Saved games

std::uint64_t LocalGamesService::remember(OpenGame game) {
    // A caller that opens and never commits must not grow the table without end.
    if (m_open.size() >= kMaxOpenGames) m_open.erase(m_open.begin());
    // Handles come from a running counter, so a stale one does not match a game opened later. A
    // game dropped to make room answers NotOpen at its next read or commit.
    const std::uint64_t handle = m_nextHandle++;
    m_open[handle] = std::move(game);
    return handle;
}

// The name must match as well as the handle, so altered metadata is treated as not open. The
// pointer leads into m_open and is good only until that table changes.
const LocalGamesService::OpenGame* LocalGamesService::find(const SavedGameMetadata& opened) const {
    auto it = m_open.find(opened.handle);
    return it != m_open.end() && it->second.name == opened.filename ? &it->second : nullptr;
}

void LocalGamesService::openSavedGame(std::string_view filename, ConflictPolicy policy,
                                      Answer<GamesStatus, SavedGameMetadata> answer) {
    debug("openSavedGame", filename);
    if (!m_signedIn) {
        toMain([answer = std::move(answer)] { answer(GamesStatus::NotSignedIn, {}); });
        return;
    }
    inBackground(
        [this, store = m_savedGames, name = std::string(filename), policy, answer = std::move(answer)] {
            LocalSavedGames::Snapshot s = store->open(name, policy);
            toMain([this, s = std::move(s), answer = std::move(answer)]() mutable {
                // The handle is given out on the main thread, where m_open lives, and only for a
                // successful open. It ties the name to the copy that was picked, so later reads
                // and commits use that same copy.
                if (s.status == GamesStatus::Success)
                    s.metadata.handle = remember({s.metadata.filename, s.copy});
                answer(s.status, s.metadata);
            });
        });
}

void LocalGamesService::commitUpdate(const SavedGameMetadata& opened, SavedGameUpdate update,
                                     std::string data, Answer<GamesStatus, SavedGameMetadata> answer) {
    debug("commitUpdate", opened.filename);
    const OpenGame* game = find(opened);
    if (!m_signedIn || !game) {
        const GamesStatus why = m_signedIn ? GamesStatus::NotOpen : GamesStatus::NotSignedIn;
        toMain([why, answer = std::move(answer)] { answer(why, {}); });
        return;
    }
    // Copied before the erase on the next line, which would leave game dangling.
    OpenGame target = *game;
    m_open.erase(opened.handle); // a commit closes the snapshot
    // The entry is already gone when the write starts, so a second commit with the same metadata
    // gets NotOpen, and after a failed write the game has to be opened again. The time is taken
    // now, on the main thread, not when the job gets its turn.
    inBackground([this, store = m_savedGames, target = std::move(target), update = std::move(update),
                  data = std::move(data), now = m_config.nowUnix(), answer = std::move(answer)] {
        LocalSavedGames::Snapshot s = store->commit(target.name, target.copy, update, data, now);
        toMain([s = std::move(s), answer = std::move(answer)] { answer(s.status, s.metadata); });
    });
}

void LocalGamesService::readSavedGameData(const SavedGameMetadata& opened,
                                          Answer<GamesStatus, std::string> answer) {
    debug("readSavedGameData", opened.filename);
    const OpenGame* game = find(opened);
    if (!m_signedIn || !game) {
        const GamesStatus why = m_signedIn ? GamesStatus::NotOpen : GamesStatus::NotSignedIn;
        toMain([why, answer = std::move(answer)] { answer(why, {}); });
        return;
    }
    // Reading leaves the game open. The target is copied because the entry may be erased while the
    // job waits.
    inBackground([this, store = m_savedGames, target = *game, answer = std::move(answer)] {
        // Shared between the two lambdas so that the data can be moved to the caller without
        // copying it along the way.
        auto data = std::make_shared<std::string>();
        GamesStatus status = store->read(target.name, target.copy, *data);
        toMain([status, data, answer = std::move(answer)] { answer(status, std::move(*data)); });
    });
}

void LocalGamesService::deleteSavedGame(const SavedGameMetadata& game, Answer<GamesStatus> answer) {
    if (!m_signedIn) {
        toMain([answer = std::move(answer)] { answer(GamesStatus::NotSignedIn); });
        return;
    }
    // Works by name and needs no open handle, so the metadata from the picker's list is enough.
    inBackground([this, store = m_savedGames, name = game.filename, answer = std::move(answer)] {
        GamesStatus status = store->remove(name);
        toMain([status, answer = std::move(answer)] { answer(status); });
    });
}

void LocalGamesService::showSavedGamesPicker(SavedGamesPickerOptions options,
                                             Answer<GamesStatus, std::optional<SavedGameMetadata>> answer) {
    if (!m_signedIn) {
        toMain([answer = std::move(answer)] { answer(GamesStatus::NotSignedIn, std::nullopt); });
        return;
    }
    // Keeps the list between 1 and 64 games: 0 becomes 1 and 500 becomes 64. The picker still
    // receives the options as the caller gave them.
    const std::size_t limit = std::size_t(std::clamp(options.maxDisplayed, 1, 64));
    inBackground(
        [this, store = m_savedGames, limit, options = std::move(options), answer = std::move(answer)] {
            // The picker is shown this very list and its choice is an index into it, so it is kept
            // alive until the choice is made.
            auto listed = std::make_shared<std::vector<SavedGameMetadata>>(store->list(limit));
            toMain([this, listed, options, answer = std::move(answer)]() mutable {
                // With no picker configured, the caller hears the same as when the player closes
                // it.
                if (!m_config.picker) {
                    answer(GamesStatus::Cancelled, std::nullopt);
                    return;
                }
                // The picker screen answers once; a second answer from it is ignored.
                auto pending = std::make_shared<decltype(answer)>(std::move(answer));
                // The callback captures no pointer to the service, so a picker may still report
                // its choice after the service has gone.
                m_config.picker(options, *listed, [listed, options, pending](SavedGamesPickerChoice choice) {
                    if (!*pending) return;
                    // Emptied before the reply is made, so a choice reported again from within the
                    // reply finds nothing left to answer.
                    auto reply = std::move(*pending);
                    *pending = nullptr;
                    using Kind = SavedGamesPickerChoice::Kind;
                    // A choice is checked against what was offered: index 3 with three games
                    // listed, or a new game when creating is not allowed, ends as BadInput.
                    if (choice.kind == Kind::Chosen && choice.index < listed->size())
                        reply(GamesStatus::Success, (*listed)[choice.index]);
                    else if (choice.kind == Kind::CreateNew && options.allowCreate)
                        reply(GamesStatus::Success, std::nullopt);
                    else if (choice.kind == Kind::Closed)
                        reply(GamesStatus::Cancelled, std::nullopt);
                    else
                        reply(GamesStatus::BadInput, std::nullopt);
                });
            });
        });
}

} // namespace engine

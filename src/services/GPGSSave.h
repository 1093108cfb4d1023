#pragma once

#include "services/SlotStore.h"

#include "engine/services/GamesService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Clock;
}

/// The one object that talks to the games service's saved games: writes a slot's bytes to its
/// cloud file, reads a cloud file back as a slot record, and shows the service's pickers. One
/// request runs at a time and a request made meanwhile is dropped without an answer. A request
/// the service leaves unanswered is given up after its time-out, so cloud saves never stay stuck.
/// Main thread only.
class GPGSSave {
public:
    using DataCallback = std::function<void(SlotRecordPtr)>;
    /// A file name or an address; none when there is none.
    using NameCallback = std::function<void(std::optional<std::string>)>;

    static constexpr double kRequestTimeoutSeconds = 60;
    /// The pickers wait on the player as well as on the service.
    static constexpr double kPickerTimeoutSeconds = 600;
    static constexpr int kPickerMaxDisplayed = 4;

    static GPGSSave& instance();

    /// Writes a cloud save: the slot's bytes, its cover PNG (none: no cover) and the play time.
    void SaveToCloud(const std::string& filename, std::string saveData, std::optional<std::string> saveIcon,
                     double playedSeconds);
    /// Reads a cloud save. callbackURL hears the cover address once the game is open; callbackData
    /// the record, none when the bytes are not exactly one slot record or the read failed.
    void LoadFromCloud(const std::string& saveName, DataCallback callbackData, NameCallback callbackURL);
    /// The picker for saving: a chosen game's name, or the default name for a new one.
    void SelectSlotToSave(NameCallback callbackFileName);
    /// The picker for loading.
    void SelectSlotToLoad(NameCallback callbackFileName);
    /// The current slot's name, "_" and the date and time text.
    static std::string GetDefaultFileName();

    bool busy() const { return isBusy; }
    /// Gives up on a request past its time-out: its caller is answered with none and a late
    /// answer of the service is ignored. Polled every frame and before every request.
    void CheckTimeout();
    /// The clock of the time-outs (not owned); none: the engine's real time.
    void SetClock(const engine::Clock* clock) { m_clock = clock; }
    /// Forgets the request in flight without answering it (a new service was installed).
    void Reset();

private:
    using Status = engine::GamesStatus;
    using Metadata = engine::SavedGameMetadata;

    double now() const;
    /// Starts a request; false (dropped) while one runs or without a service.
    bool begin(const char* operation, double timeout);
    /// The next stage of request `id` starts; false when it is no longer the one in flight.
    bool stage(std::uint64_t id, double timeout);
    void finish();
    /// An error raised inside an operation: logged in red, shown to the player, the request ends.
    void fail(const char* operation, const char* message);
    template <class F> void guarded(const char* operation, F&& body);

    void SavedGameOpened(std::uint64_t id, Status status, const Metadata& game);
    void SavedGameWritten(std::uint64_t id, Status status, const Metadata& game);
    void LoadGameOpened(std::uint64_t id, Status status, const Metadata& game);
    void LoadGameLoaded(std::uint64_t id, Status status, const std::string& data);
    /// The saved-games picker, for saving (a new game may be made) or for loading.
    void pick(bool forSave, NameCallback callbackFileName);
    /// The picker's answer: the chosen game's name; for saving, the default name for a new one.
    void picked(std::uint64_t id, bool forSave, Status status, const std::optional<Metadata>& game);

    // The request in flight.
    std::string saveData;
    std::optional<std::string> saveIcon;
    double playedTime = 0;
    DataCallback callbackData;
    NameCallback callbackURL;
    bool isBusy = false;
    std::uint64_t m_request = 0;
    double m_deadline = 0;
    const char* m_operation = "";

    const engine::Clock* m_clock = nullptr;
};

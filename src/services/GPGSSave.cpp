/*
 * Carries the cloud saves through chains of asynchronous service calls: open then commit for a
 * write, open then read for a load, and one picker call for choosing a name. A chain starts in
 * begin(), which takes the single busy flag and a fresh request number; the service's answers
 * bring that number back and stage() turns away those that no longer match. The bytes and
 * callbacks wait in members between stages until finish() clears them. The operation bodies run
 * inside guarded(), which turns an exception into fail().
 */
#include "services/GPGSSave.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "services/GPGSLogin.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

#include <exception>
#include <fmt/format.h>

namespace {

// The device's local date and time in the default text form.
std::string localDateTimeText() {
    // Without a running engine the text is empty, and the description built from it simply ends in
    // " at ".
    engine::Engine* e = engine::Engine::current();
    if (!e) return {};
    const engine::DateTime t =
        engine::DateTime::fromSystem(e->deviceTime().localNow(), engine::DateTimeKind::Local);
    // Month first, zero-padded to two digits, with four for the year.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month(), t.day(), t.year(), t.hour(),
                       t.minute(), t.second());
}

} // namespace

// Built on first use and kept until the program exits, so the bare `this` held by the service
// callbacks stays valid however late an answer comes.
GPGSSave& GPGSSave::instance() {
    static GPGSSave save;
    return save;
}

std::string GPGSSave::GetDefaultFileName() {
    SlotStore& slots = SlotStore::Current();
    return slots.GetSlotName(slots.CurrentSlot()) + "_" + slots.GetDataTimeToString();
}

// With neither a clock nor an engine the time stands at 0, so a deadline of 0 + 60 is not reached
// and nothing times out.
double GPGSSave::now() const {
    if (m_clock) return m_clock->now();
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().realtimeSinceStartup() : 0.0;
}

// ------------------------------------------------------------------------------------------------
// The one request in flight

void GPGSSave::Reset() {
    // The new number makes answers from the old service stale even after another request has set
    // the busy flag again.
    ++m_request;
    isBusy = false;
    saveData.clear();
    saveIcon.reset();
    callbackData = nullptr;
    callbackURL = nullptr;
}

bool GPGSSave::begin(const char* operation, double timeout) {
    // An expired request has to be cleared first, or it would block this one. Its callbacks run
    // here and may start a request of their own, which is why isBusy is read only afterwards.
    CheckTimeout();
    if (isBusy || !GPGSLogin::Service()) return false;
    isBusy = true;
    ++m_request;
    m_operation = operation;
    m_deadline = now() + timeout;
    return true;
}

bool GPGSSave::stage(std::uint64_t id, double timeout) {
    // Both tests are needed. After finish() the number still equals m_request, so only the flag
    // refuses a repeated answer; once a newer request is running, only the number does. Request 7
    // timing out moves the number to 8 and the next begin() to 9, so an answer carrying 7 is
    // refused.
    if (!isBusy || id != m_request) {
        engine::Log::warning("GPGS: a late answer to an abandoned cloud request was ignored");
        return false;
    }
    // Each stage gets its own full time: a game asked for at second 100 must open by 160, and if
    // it opens at 150 the read has until 210.
    m_deadline = now() + timeout;
    return true;
}

void GPGSSave::finish() {
    isBusy = false;
    saveData.clear();
    saveIcon.reset();
    callbackData = nullptr;
    callbackURL = nullptr;
}

void GPGSSave::CheckTimeout() {
    if (!isBusy || now() < m_deadline) return;
    engine::Log::warning("GPGS: {} had no answer in time; given up", m_operation);
    // The caller hears the same "none" a failed request gives it.
    DataCallback data = std::move(callbackData);
    // Both callbacks are moved out because finish() clears the members.
    NameCallback name = std::move(callbackURL);
    // The request is closed before its callers hear of it, so a callback may start a new request
    // without being dropped as busy.
    ++m_request;
    finish();
    if (name) name(std::nullopt);
    if (data) data(nullptr);
}

// The log line and the world event come for every failure, in a save as well as a load, even when
// no request is left to end.
void GPGSSave::fail(const char* operation, const char* message) {
    engine::Log::error("<color=red>{} error {} </color>", operation, message);
    WorldEvents::LoadfromCloudError();
    // Unlike leaving the flag as it was, ending the request keeps cloud saves usable.
    if (!isBusy) return;
    // Same order as in CheckTimeout: take the callbacks, close the request, then answer none.
    DataCallback data = std::move(callbackData);
    NameCallback name = std::move(callbackURL);
    ++m_request;
    finish();
    if (name) name(std::nullopt);
    if (data) data(nullptr);
}

// Keeps exceptions from escaping into the service when the body runs as its callback. Non-standard
// exceptions are caught too, with "unknown" as their message.
template <class F> void GPGSSave::guarded(const char* operation, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        fail(operation, e.what());
    } catch (...) {
        fail(operation, "unknown");
    }
}

// ------------------------------------------------------------------------------------------------
// Write

void GPGSSave::SaveToCloud(const std::string& filename, std::string data, std::optional<std::string> icon,
                           double playedSeconds) {
    guarded("SaveToCloud", [&] {
        if (!begin("SaveToCloud", kRequestTimeoutSeconds)) return;
        // Stored only after begin() has accepted the request; earlier, a dropped call would
        // overwrite the data of the one in flight.
        saveData = std::move(data);
        saveIcon = std::move(icon);
        playedTime = playedSeconds;
        engine::Log::info("GPGS: Saving progress to the cloud... {}", filename);
        // The lambda keeps the number by value, since m_request may have moved on by the time the
        // answer arrives.
        const std::uint64_t id = m_request;
        GPGSLogin::Service()->openSavedGame(filename, engine::ConflictPolicy::LongestPlaytime,
                                            [this, id](Status s, Metadata m) { SavedGameOpened(id, s, m); });
    });
}

void GPGSSave::SavedGameOpened(std::uint64_t id, Status status, const Metadata& game) {
    guarded("SavedGameOpened", [&] {
        if (!stage(id, kRequestTimeoutSeconds)) return;
        if (status != Status::Success) {
            // A save has no callback, so a refused open ends here with a log line only.
            finish();
            engine::Log::warning("Error opening game: {}", engine::gamesStatusName(status));
            return;
        }
        engine::SavedGameUpdate update;
        update.playedSeconds = playedTime;
        update.description = game.filename + " at " + localDateTimeText();
        if (saveIcon) update.coverPng = std::move(*saveIcon);
        // The bytes are moved out, so saveData cannot be used for a second commit of the same
        // request.
        GPGSLogin::Service()->commitUpdate(game, std::move(update), std::move(saveData),
                                           [this, id](Status s, Metadata m) { SavedGameWritten(id, s, m); });
    });
}

void GPGSSave::SavedGameWritten(std::uint64_t id, Status status, const Metadata& game) {
    guarded("SavedGameWritten", [&] {
        if (!stage(id, kRequestTimeoutSeconds)) return;
        // The last stage: the request ends whether or not the write succeeded, and the next one
        // can begin.
        finish();
        if (status == Status::Success)
            engine::Log::info("Game {} written", game.description);
        else
            engine::Log::warning("Error saving game: {}", engine::gamesStatusName(status));
    });
}

// ------------------------------------------------------------------------------------------------
// Read

void GPGSSave::LoadFromCloud(const std::string& saveName, DataCallback data, NameCallback url) {
    guarded("LoadFromCloud", [&] {
        if (!begin("LoadFromCloud", kRequestTimeoutSeconds)) return;
        callbackData = std::move(data);
        callbackURL = std::move(url);
        const std::uint64_t id = m_request;
        GPGSLogin::Service()->openSavedGame(saveName, engine::ConflictPolicy::LongestPlaytime,
                                            [this, id](Status s, Metadata m) { LoadGameOpened(id, s, m); });
    });
}

void GPGSSave::LoadGameOpened(std::uint64_t id, Status status, const Metadata& game) {
    guarded("LoadGameOpened", [&] {
        if (!stage(id, kRequestTimeoutSeconds)) return;
        if (status != Status::Success) {
            engine::Log::warning("Error opening game: {}", engine::gamesStatusName(status));
            // Both callbacks hear none, so a caller waiting on either one is released.
            DataCallback data = std::move(callbackData);
            NameCallback url = std::move(callbackURL);
            finish();
            if (data) data(nullptr);
            if (url) url(std::nullopt);
            return;
        }
        if (NameCallback url = std::move(callbackURL)) {
            // A moved-from std::function has no guaranteed state. Clearing it keeps fail() or
            // CheckTimeout from answering the name callback a second time if the read goes wrong
            // later.
            callbackURL = nullptr;
            url(game.coverImageUrl.empty() ? std::nullopt : std::optional(game.coverImageUrl));
        }
        // callbackData stays in its member during the read, where a time-out can still find and
        // answer it.
        GPGSLogin::Service()->readSavedGameData(
            game, [this, id](Status s, std::string bytes) { LoadGameLoaded(id, s, bytes); });
    });
}

void GPGSSave::LoadGameLoaded(std::uint64_t id, Status status, const std::string& bytes) {
    guarded("LoadGameLoaded", [&] {
        if (!stage(id, kRequestTimeoutSeconds)) return;
        DataCallback data = std::move(callbackData);
        finish();
        // Stays null unless the read succeeded and the slot reader accepted the bytes.
        SlotRecordPtr record;
        if (status == Status::Success)
            // Bytes from the cloud are outside input: only the strict slot reader may accept them.
            record = SlotStore::Current().ByteArrayObjectTo(bytes);
        else
            engine::Log::warning("Error reading game: {}", engine::gamesStatusName(status));
        if (data) data(record);
    });
}

// ------------------------------------------------------------------------------------------------
// Pickers

void GPGSSave::SelectSlotToSave(NameCallback callbackFileName) {
    pick(true, std::move(callbackFileName));
}

void GPGSSave::SelectSlotToLoad(NameCallback callbackFileName) {
    pick(false, std::move(callbackFileName));
}

void GPGSSave::pick(bool forSave, NameCallback callbackFileName) {
    const char* operation = forSave ? "SelectSlotToSave" : "SelectSlotToLoad";
    guarded(operation, [&] {
        // Runs as one request like the others, so a second picker or a read cannot take its answer.
        if (!begin(operation, kPickerTimeoutSeconds)) return;
        callbackURL = std::move(callbackFileName);
        // A picker uses the same numbering as reads and writes, but with the longer time-out.
        const std::uint64_t id = m_request;
        GPGSLogin::Service()->showSavedGamesPicker(
            {Localization::GetText(forSave ? "#SelectSlotToSave" : "#SelectSlotFromLoad"),
             kPickerMaxDisplayed, forSave, true},
            [this, id, forSave](Status s, std::optional<Metadata> m) { picked(id, forSave, s, m); });
    });
}

void GPGSSave::picked(std::uint64_t id, bool forSave, Status status, const std::optional<Metadata>& game) {
    guarded(forSave ? "SavedGameSelected" : "LoadGameSelected", [&] {
        if (!stage(id, kPickerTimeoutSeconds)) return;
        NameCallback answer = std::move(callbackURL);
        // Closed before the answer goes out, so the callback can go straight on to SaveToCloud or
        // LoadFromCloud with the name.
        finish();
        std::optional<std::string> name;
        // Success alone does not mean a game was chosen. When saving, success without a file name
        // stands for a new game and gets the default name; when loading, it is answered with none.
        const bool named = game && !game->filename.empty();
        if (status == Status::Success && named)
            name = game->filename;
        else if (status == Status::Success && forSave)
            name = GetDefaultFileName(); // a new game in the cloud
        else
            engine::Log::warning("Error selecting save game: {}", engine::gamesStatusName(status));
        if (answer) answer(name);
    });
}

#include "flow/SaveController.h"

#include "base/CurrentSlot.h"

#include "environment/QualityManager.h"

#include "flow/CloudSlotCopy.h"
#include "base/DataFiles.h"

#include "core/DoOnMainThread.h"
#include "core/Localization.h"
#include "core/MyDebug.h"
#include "core/WorldEvents.h"
#include "services/PushController.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/settings/SettingsStore.h"
#include "engine/threads/WorkerPool.h"

#include <chrono>
#include <ctime>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

// A slot file is a few megabytes at most; anything far larger is not one of ours.
constexpr std::size_t kMaxSlotBytes = std::size_t(64) << 20;

int g_currentSlot = -1;
int g_currentPixelSlot = -1;

// Owners of per-slot files below the slot files read the slot in play through this.
const bool g_currentSlotInstalled = (CurrentSlot::Install(&SaveController::CurrentSlot), true);

// Serialises the validate-and-rotate step of every slot, apart from the side files' lock.
std::mutex g_slotLock;

// One slot-writer thread: saves are written, checked and rotated in the order they were made,
// so the shared temp file is never written by two saves at once and an older save never lands
// after a newer one.
engine::WorkerPool& writer() {
    return DataFiles::Writer(DataFiles::Kind::Slots);
}

std::string pathOf(std::string_view name, std::string_view suffix) {
    return DataFiles::Root().string() + "/" + std::string(name) + std::string(suffix);
}

engine::SettingsStore* settingsStore() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}

int readKey(std::string_view key) {
    engine::SettingsStore* s = settingsStore();
    return s ? s->getInt(key, -1) : -1;
}

bool lowGraphics() {
    return QualityManager::isLow;
}

void showBig(const char* key) {
    DoOnMainThread::AddAction([key] { WorldEvents::BigSystemMsg(Localization::GetText(key)); });
}

void report(int slot, const engine::BackedUpWrite& result) {
    using Outcome = engine::BackedUpWrite::Outcome;
    switch (result.outcome) {
    case Outcome::Written:
        // Told only once the slot is on disk; a failed save shows its failure message instead.
        DoOnMainThread::AddAction(
            [] { PushController::Current().ToastNotification(Localization::GetText("#GameSaved")); });
        return;
    case Outcome::WriteFailed:
        engine::Log::error("slot {} not written: {}", slot, result.error);
        showBig("#FileSaveErrorMessage");
        DoOnMainThread::AddAction([] { WorldEvents::SaveToDiskError(); });
        return;
    case Outcome::CheckFailed:
        engine::Log::error("slot {} did not read back: {}", slot, result.error);
        showBig("#FileSaveErrorMessage");
        return;
    case Outcome::RotateFailed:
        // Something in the way of the slot's files (a folder in their place, say): not saved.
        engine::Log::error("slot {} rotation failed: {}", slot, result.error);
        showBig("#FileSaveErrorMessage");
        return;
    }
}

// The memory of the last save's bytes, handed back by the writer thread once they are on disk,
// so the next save encodes into it instead of growing a fresh buffer.
std::mutex g_spareLock;
std::string g_spare;

std::string takeSpare() {
    std::lock_guard lock(g_spareLock);
    return std::move(g_spare);
}

void giveBack(std::string&& bytes) {
    std::lock_guard lock(g_spareLock);
    if (bytes.capacity() > g_spare.capacity()) g_spare = std::move(bytes);
}

// Likewise the last record the writer encoded: the next save copies the live lists into its
// memory instead of allocating them again.
std::optional<SaveLoad> g_spareRecord;

void giveBack(SaveLoad&& record) {
    std::lock_guard lock(g_spareLock);
    g_spareRecord = std::move(record);
}

bool readsBack(std::string_view bytes) {
    return SaveController::ByteArrayObjectTo(bytes).has_value();
}

class DiskSlots final : public SlotStore {
public:
    int CurrentSlot() override { return SaveController::CurrentSlot(); }
    std::string GetSlotName(int slot) override { return SaveController::GetSlotName(slot); }
    std::string GetDataTimeToString() override { return SaveController::GetDataTimeToString(); }
    SlotRecordPtr ByteArrayObjectTo(std::string_view bytes) override {
        auto r = SaveController::ByteArrayObjectTo(bytes);
        return r ? std::make_shared<const SaveLoadRecord>(std::move(*r)) : nullptr;
    }
    SlotRecordPtr LoadFromDisk(int slot) override {
        SaveLoad r;
        return SaveController::LoadFromDisk(slot, r) ? std::make_shared<const SaveLoadRecord>(std::move(r))
                                                     : nullptr;
    }
    bool IsUsed(int slot) override {
        return SaveController::IsDataExists(slot) || SaveController::IsOldDataExists(slot);
    }
    void Save(int slot, const SlotRecordPtr& record, bool cloud) override {
        auto* r = dynamic_cast<const SaveLoadRecord*>(record.get());
        if (r) SaveController::Save(slot, &r->record, cloud);
    }
    std::string GetCloudFileName(int slot) override { return SaveController::GetCloudFileName(slot); }
    void SetCloudFileName(int slot, const std::string& name) override {
        SaveController::SetCloudFileName(slot, name);
    }
};

} // namespace

namespace {

// Looked for once per cache: the files are only stat'ed, and only while no key says anything.
std::atomic<bool> g_lookedForLostSlot = false;
std::atomic<int> g_lostSlot = -1;

int slotOfNewestFile() {
    int best = -1;
    std::filesystem::file_time_type newest{};
    for (int slot = 0; slot < SaveController::SLOT_COUNT; ++slot) {
        for (const std::string& path : {SaveController::GetPathData(slot), SaveController::GetPathOldData(slot)}) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            const auto t = std::filesystem::last_write_time(path, ec);
            if (!ec && (best == -1 || t > newest)) best = slot, newest = t;
        }
    }
    return best;
}

// A store that holds neither key has lost them (it was set aside as damaged and started afresh)
// or never had them; either way the slot files say which game was played last.
int lostSlot() {
    engine::SettingsStore* s = settingsStore();
    if (!s || s->hasKey(SaveController::CURRENT_SLOT_KEY) || s->hasKey(SaveController::CURRENT_PIXEL_SLOT_KEY))
        return -1;
    if (!g_lookedForLostSlot) {
        g_lostSlot = slotOfNewestFile();
        g_lookedForLostSlot = true;
        if (g_lostSlot != -1) engine::Log::warning("no current slot is stored: slot {} holds the newest game", g_lostSlot);
    }
    return g_lostSlot;
}

} // namespace

int SaveController::CurrentPixelSlot() {
    if (g_currentPixelSlot == -1) g_currentPixelSlot = readKey(CURRENT_PIXEL_SLOT_KEY);
    return g_currentPixelSlot != -1 ? g_currentPixelSlot : lostSlot();
}

int SaveController::CurrentNormalSlot() {
    if (g_currentSlot == -1) g_currentSlot = readKey(CURRENT_SLOT_KEY);
    return g_currentSlot != -1 ? g_currentSlot : lostSlot();
}

int SaveController::CurrentSlot() {
    return lowGraphics() ? CurrentPixelSlot() : CurrentNormalSlot();
}

void SaveController::SetCurrentSlot(int slot) {
    const bool low = lowGraphics();
    (low ? g_currentPixelSlot : g_currentSlot) = slot;
    if (engine::SettingsStore* s = settingsStore()) {
        s->setInt(low ? CURRENT_PIXEL_SLOT_KEY : CURRENT_SLOT_KEY, slot);
        s->save();
    }
}

void SaveController::ResetCache() {
    g_currentSlot = g_currentPixelSlot = -1;
    g_lookedForLostSlot = false;
}

std::string SaveController::GetSlotName(int slot) {
    return std::string(SAVE_PREFIX) + std::to_string(slot);
}
std::string SaveController::GetPathData(int slot) {
    return pathOf(GetSlotName(slot), ".bin");
}
std::string SaveController::GetPathOldData(int slot) {
    return pathOf(GetSlotName(slot), "Old.bin");
}
std::string SaveController::GetPathPNG(int slot) {
    return pathOf(GetSlotName(slot), "_Screen.png");
}
std::string SaveController::GetPathTemp() {
    return pathOf("tempSaveSlot", ".bin");
}
std::string SaveController::GetPathBroken(int slot, bool backup, int copy) {
    const std::string suffix = copy > 0 ? std::to_string(copy) : std::string{};
    return pathOf(GetSlotName(slot), (backup ? "OldUnreadable" : "Unreadable") + suffix + ".bin");
}

engine::BackupPaths SaveController::paths(int slot) {
    return {GetPathData(slot), GetPathOldData(slot), GetPathTemp(), GetPathBroken(slot, false)};
}

std::string SaveController::ObjectToByteArray(const SaveLoad* record) {
    if (!record) return {};
    // Its tables keep their memory between saves.
    thread_local engine::nrbf::Writer writer;
    std::string bytes = takeSpare();
    writer.write(*record, bytes);
    return bytes;
}

std::optional<SaveLoad> SaveController::ByteArrayObjectTo(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    auto span =
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto r = engine::nrbf::read<SaveLoad>(span);
    if (!r) {
        MyDebug::Log("slot stream unreadable: " + r.error().describe(), MyDebug::Area::saveload);
        return std::nullopt;
    }
    return std::move(r.value());
}

std::optional<std::string> SaveController::LoadByte(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSlotBytes) return std::nullopt;
    return engine::readFile(path);
}

static bool decodeFile(const std::string& path, SaveLoad& out) {
    auto bytes = SaveController::LoadByte(path);
    auto r = SaveController::ByteArrayObjectTo(bytes ? std::string_view(*bytes) : std::string_view{});
    if (!r) return false;
    out = std::move(*r);
    return true;
}

bool SaveController::LoadFromDisk(int slot, SaveLoad& record) {
    return decodeFile(GetPathData(slot), record);
}

bool SaveController::LoadFromDiskOld(int slot, SaveLoad& record) {
    return decodeFile(GetPathOldData(slot), record);
}

bool SaveController::IsDataExists(int slot) {
    std::error_code ec;
    return std::filesystem::exists(GetPathData(slot), ec);
}

bool SaveController::IsOldDataExists(int slot) {
    std::error_code ec;
    return std::filesystem::exists(GetPathOldData(slot), ec);
}

bool SaveController::IsOldDataExists() {
    return IsOldDataExists(CurrentSlot());
}

void SaveController::Save(int slot, const SaveLoad* record, bool cloud) {
    if (record) Save(slot, SaveLoad(*record), cloud);
}

void SaveController::Save(int slot, SaveLoad record, bool cloud) {
    MyDebug::Log("Save to data :" + GetPathData(slot), MyDebug::Area::saveload);
    MyDebug::Log("Save to png :" + GetPathPNG(slot), MyDebug::Area::saveload);
    // The played time of the record's statistic, without upgrading the record.
    const double played =
        static_cast<double>(record.playerStatistic ? record.playerStatistic->time : record.time);
    // Encoding is most of a large save's cost: the writer does it, on the record it now owns, so
    // the bytes are those of the game as it was at this call.
    auto owned = std::make_shared<SaveLoad>(std::move(record));
    writer().submit([slot, p = paths(slot), owned = std::move(owned), cloud, played]() mutable {
        std::string bytes;
        try {
            bytes = ObjectToByteArray(owned.get());
        } catch (const std::exception& e) {
            // Nothing was written: the slot's files stay as they were, and the player is told.
            report(slot, {engine::BackedUpWrite::Outcome::WriteFailed, std::string("not encoded: ") + e.what()});
            return;
        }
        // Only the lists a save fills again go back; the rest is freed here, off the main thread.
        SaveLoad spare;
        spare.ReuseListsOf(*owned);
        owned.reset();
        giveBack(std::move(spare));
        if (cloud) CloudSlotCopy::Queue(slot, bytes, played);
        report(slot, engine::writeWithBackup(p, bytes, readsBack, g_slotLock));
        giveBack(std::move(bytes));
    });
    MyDebug::Log(cloud ? "CloudSave" : "NonCloudSave", MyDebug::Area::saveload);
}

SaveLoad SaveController::TakeSpareRecord() {
    std::lock_guard lock(g_spareLock);
    if (!g_spareRecord) return {};
    SaveLoad r = std::move(*g_spareRecord);
    g_spareRecord.reset();
    return r;
}

void SaveController::SaveBytes(int slot, std::string bytes, bool cloud, double playedSeconds) {
    // The cloud copy takes its bytes now: the writer thread gives its own back when done.
    std::string cloudBytes = cloud ? bytes : std::string{};
    auto payload = std::make_shared<std::string>(std::move(bytes));
    writer().submit([slot, p = paths(slot), payload] {
        report(slot, engine::writeWithBackup(p, *payload, readsBack, g_slotLock));
        giveBack(std::move(*payload));
    });
    if (!cloud) {
        MyDebug::Log("NonCloudSave", MyDebug::Area::saveload);
        return;
    }
    MyDebug::Log("CloudSave", MyDebug::Area::saveload);
    CloudSlotCopy::Queue(slot, std::move(cloudBytes), playedSeconds);
}

void SaveController::WaitForWrites() {
    DataFiles::WaitForWriters();
}

bool SaveController::SetAsideUnreadable(int slot) {
    bool kept = false;
    SaveLoad ignored;
    std::error_code ec;
    auto keep = [&](const std::string& from, bool backup) {
        if (!std::filesystem::exists(from, ec)) return;
        // A file set aside earlier may be the only trace of an older game: take a free name.
        if (auto r = engine::keepAside(from, GetPathBroken(slot, backup), MAX_BROKEN_COPIES); !r)
            engine::Log::error("could not keep unreadable slot file {}: {}", from, r.error);
        else
            kept = true;
    };
    // Only after the writer is idle: a save in flight may be about to replace these very files.
    WaitForWrites();
    std::lock_guard lock(g_slotLock);
    if (!LoadFromDisk(slot, ignored)) keep(GetPathData(slot), false);
    if (!LoadFromDiskOld(slot, ignored)) keep(GetPathOldData(slot), true);
    return kept;
}

std::string SaveController::GetCloudFileName(int slot) {
    engine::SettingsStore* s = settingsStore();
    return s ? s->getString(std::string(CURRENT_SLOT_NAME_PREFIX) + std::to_string(slot), "") : std::string{};
}

void SaveController::SetCloudFileName(int slot, const std::string& name) {
    MyDebug::Log("Set local CloudFileName " + std::to_string(slot) + " " + name);
    if (engine::SettingsStore* s = settingsStore()) {
        s->setString(std::string(CURRENT_SLOT_NAME_PREFIX) + std::to_string(slot), name);
        s->save();
    }
}

bool SaveController::IsCloudsaveSet() {
    return !GetCloudFileName(CurrentSlot()).empty();
}

std::string SaveController::GetDataTimeToString() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%x %X", &local);
    std::string s = buf;
    for (char& c : s)
        if (c == ' ')
            c = '_';
        else if (c == '/' || c == ':')
            c = '.';
    return s;
}

void SaveController::Clear() {
    std::error_code ec;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        std::filesystem::remove(GetPathData(slot), ec);
        std::filesystem::remove(GetPathPNG(slot), ec);
    }
}

SlotStore& SaveController::Store() {
    static DiskSlots store;
    return store;
}

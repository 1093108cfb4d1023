#pragma once

#include "base/SaveLoad.h"
#include "services/SlotStore.h"

#include "engine/files/BackedUpFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A decoded slot record as the cloud code passes it along.
class SaveLoadRecord final : public SlotRecord {
public:
    explicit SaveLoadRecord(SaveLoad r) : record(std::move(r)) {}
    SaveLoad record;
};

/// The store of slot files. A slot is "{pdp}/SaveN.bin" with its previous copy "SaveNOld.bin";
/// every save goes to the shared "tempSaveSlot.bin" first. The caller hands over its record; one
/// slot-writer thread then encodes, writes, reads back and rotates the saves one after another,
/// so the newest bytes always land last and no two saves share the temp file at once. Every
/// message a save produces reaches the player through the main-thread queue.
class SaveController {
public:
    static constexpr std::string_view SAVE_PREFIX = "Save";
    static constexpr std::string_view CURRENT_SLOT_KEY = "CurrentSlot";
    static constexpr std::string_view CURRENT_PIXEL_SLOT_KEY = "CurrentPixelSlot";
    static constexpr std::string_view CURRENT_SLOT_NAME_PREFIX = "CloudFileName_";
    static inline bool isDebug = false;

    static constexpr int SLOT_COUNT = 3;

    /// The current slot of the graphics mode in use (`QualityManager::isLow`); -1 for none. When
    /// the settings hold neither mode's key (lost with a damaged store), the slot of the newest
    /// slot file: the game last saved.
    static int CurrentSlot();
    static void SetCurrentSlot(int slot);
    static int CurrentPixelSlot();
    static int CurrentNormalSlot();
    /// Forgets the cached current slots (a new settings store, tests).
    static void ResetCache();

    static std::string GetSlotName(int slot);
    static std::string GetPathData(int slot);
    static std::string GetPathOldData(int slot);
    static std::string GetPathPNG(int slot);
    static std::string GetPathTemp();
    /// Where an unreadable current or backup file is set aside instead of being rotated away;
    /// copy 0 is the first one kept, later ones are numbered so none replaces another.
    static std::string GetPathBroken(int slot, bool backup, int copy = 0);
    /// How many set-aside copies of each file a slot keeps; past that the newest replaces the last.
    static constexpr int MAX_BROKEN_COPIES = 10;

    /// The stream of a record; empty for none. Throws what the writer throws.
    static std::string ObjectToByteArray(const SaveLoad* record);
    /// The strict reader: a record only for exactly one well-formed slot stream; failures are
    /// logged and give none. Never throws.
    static std::optional<SaveLoad> ByteArrayObjectTo(std::string_view bytes);
    /// The whole file, none when missing (or larger than any slot can be).
    static std::optional<std::string> LoadByte(const std::string& path);
    static bool LoadFromDisk(int slot, SaveLoad& record);
    static bool LoadFromDiskOld(int slot, SaveLoad& record);
    static bool IsOldDataExists();
    static bool IsDataExists(int slot);
    static bool IsOldDataExists(int slot);

    /// The save cycle: the record, taken over as it is now, is encoded, written, checked and
    /// rotated on the slot writer, which then toasts and queues the cloud copy of its bytes.
    static void Save(int slot, SaveLoad record, bool cloud);
    /// The same with a copy of a record the caller keeps; does nothing for none.
    static void Save(int slot, const SaveLoad* record, bool cloud);
    /// The record of an earlier save, handed back by the slot writer once encoded, so the next
    /// save can fill its lists' memory again; a fresh record when none has come back.
    static SaveLoad TakeSpareRecord();
    /// Bytes already made by ObjectToByteArray; the played time goes with the cloud copy.
    static void SaveBytes(int slot, std::string bytes, bool cloud, double playedSeconds);
    /// Blocks until every save asked for so far, slot or side file, is on disk (quit, tests).
    static void WaitForWrites();

    /// Moves the slot's unreadable files aside so later saves cannot rotate them away; true when
    /// something was kept.
    static bool SetAsideUnreadable(int slot);

    static std::string GetCloudFileName(int slot);
    static void SetCloudFileName(int slot, const std::string& name);
    static bool IsCloudsaveSet();
    static std::string GetDataTimeToString();

    /// Deletes the current files (and screenshots) of slots 0, 1 and 2; backups stay.
    static void Clear();

    /// The SlotStore the cloud code uses, backed by these slot files.
    static SlotStore& Store();

private:
    static engine::BackupPaths paths(int slot);
};

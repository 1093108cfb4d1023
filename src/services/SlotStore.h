#pragma once

#include <memory>
#include <string>
#include <string_view>

/// A slot record as the cloud copy passes it along. The slot store decodes and writes it; the
/// cloud code never looks inside.
class SlotRecord {
public:
    virtual ~SlotRecord() = default;
};
using SlotRecordPtr = std::shared_ptr<const SlotRecord>;

/// What the cloud copy uses of the store of slot files: the current slot and its name, the
/// strict reader of slot bytes, the slot files and the slot's cloud binding. The slot files
/// install the real one; until then no slot exists and nothing decodes.
class SlotStore {
public:
    virtual ~SlotStore() = default;

    /// -1 when no slot is current.
    virtual int CurrentSlot() = 0;
    /// "Save" and the slot number.
    virtual std::string GetSlotName(int slot) = 0;
    /// The local date and time as text fit for a file name.
    virtual std::string GetDataTimeToString() = 0;
    /// The strict reader: a record only when the bytes are exactly one slot record; none for
    /// empty, malformed, truncated or foreign bytes (logged). Never throws.
    virtual SlotRecordPtr ByteArrayObjectTo(std::string_view bytes) = 0;
    /// The game in the slot's current file; none when missing or unreadable.
    virtual SlotRecordPtr LoadFromDisk(int slot) = 0;
    /// Whether the slot has a current or a backup file, readable or not: a game that survives
    /// only in its backup still counts before anything replaces it.
    virtual bool IsUsed(int slot) = 0;
    /// Writes the record to the slot through the save cycle (temporary file, check, backup).
    virtual void Save(int slot, const SlotRecordPtr& record, bool cloud) = 0;
    virtual std::string GetCloudFileName(int slot) = 0;
    virtual void SetCloudFileName(int slot, const std::string& name) = 0;

    static SlotStore& Current();
    /// Installs the slot store (not owned); none goes back to no slots.
    static void Install(SlotStore* store);
};

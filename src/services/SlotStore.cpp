/*
 * Holds one process-wide pointer to the slot store in use and falls back to an object with no
 * slots while that pointer is null, so callers of Current need no null check.
 */
#include "services/SlotStore.h"

#include "engine/log/Log.h"

namespace {
struct NoSlots final : SlotStore {
    int CurrentSlot() override { return -1; }
    std::string GetSlotName(int slot) override { return "Save" + std::to_string(slot); }
    std::string GetDataTimeToString() override { return {}; }
    SlotRecordPtr ByteArrayObjectTo(std::string_view) override { return nullptr; }
    SlotRecordPtr LoadFromDisk(int) override { return nullptr; }
    bool IsUsed(int) override { return false; }
    void Save(int slot, const SlotRecordPtr&, bool) override {
        engine::Log::error("no slot store: slot {} not written", slot);
    }
    std::string GetCloudFileName(int) override { return {}; }
    void SetCloudFileName(int, const std::string&) override {}
};
NoSlots g_none;
SlotStore* g_current = nullptr;
} // namespace

SlotStore& SlotStore::Current() {
    return g_current ? *g_current : g_none;
}

void SlotStore::Install(SlotStore* store) {
    // The pointer is only borrowed: an installed store must stay alive until another store or null
    // takes its place.
    g_current = store;
}

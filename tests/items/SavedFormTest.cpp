/*
 * Checks that the two saved item lists survive the binary slot format. A small holder declares
 * both vectors as fields, the test writes it to bytes, searches them for the expected type and
 * member names, then reads them back and compares the lists.
 */
#include "items/ItemUnlockManager.h"
#include "base/SavePlayerItems.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A slot-like holder of the two saved lists this subsystem gives the slot record.
struct Holder {
    static constexpr std::string_view binaryClass = "Holder";
    std::optional<std::vector<SavePlayerItems>> PlayerItems;
    std::optional<std::vector<ItemUnlockManager::ItemUnlockSave>> unlocks;
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f.list("PlayerItems", self.PlayerItems);
        f.list("unlocks", self.unlocks);
    }
};

TEST(SavedFormTest, StacksAndUnlockRecordsRoundTripThroughTheSlotStream) {
    Holder h;
    h.PlayerItems = std::vector<SavePlayerItems>{{3, 1, 1, 120, true}, {1, 2, 5, -1, false}};
    h.unlocks = std::vector<ItemUnlockManager::ItemUnlockSave>{{1, 7, 0}, {5, 0, 2}};
    const auto bytes = engine::nrbf::write(h);
    const std::string text(bytes.begin(), bytes.end());
    // A round trip alone would still pass if a name changed for writing and reading alike, so the
    // stored names are looked for in the raw bytes.
    for (const char* name : {"SavePlayerItems", "itemTemplateId", "itemObjectId", "itemCount", "itemDurability",
                             "isEquipped", "ItemUnlockManager+ItemUnlockSave", "templateId", "questLock"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    auto back = engine::nrbf::read<Holder>(bytes);
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(*back.value().PlayerItems, *h.PlayerItems);
    EXPECT_EQ(*back.value().unlocks, *h.unlocks);
}

} // namespace

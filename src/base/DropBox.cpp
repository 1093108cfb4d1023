/*
 * Adds stacks to a bag within the item's stack limit: Merge tops up existing stacks, then leaves
 * the remainder to Split, which appends new ones.
 */
#include "base/DropBox.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"

#include "core/ParseObjects.h"

#include <algorithm>

namespace {

int stackLimitOf(int templateId) {
    auto table = ParseObjects::instance().items();
    const ItemTemplate* item = table ? table->GetTemplate(templateId) : nullptr;
    // An unknown item gets limit 1, so each unit becomes its own stack.
    return item ? item->stackLimit() : 1;
}

} // namespace

void DropBox::Split(SavePlayerItems& s) {
    const int max = stackLimitOf(s.itemTemplateId);
    auto& list = stacks();
    while (s.itemCount > 0) {
        const int n = std::min(s.itemCount, max);
        SavePlayerItems copy(s, n);
        copy.itemObjectId = 0;
        list.push_back(copy);
        s.itemCount -= n;
    }
}

void DropBox::Merge(SavePlayerItems& s) {
    const int max = stackLimitOf(s.itemTemplateId);
    auto& list = stacks();
    std::vector<SavePlayerItems*> same;
    for (auto& b : list)
        if (b.itemTemplateId == s.itemTemplateId) same.push_back(&b);
    std::stable_sort(same.begin(), same.end(), [](const SavePlayerItems* a, const SavePlayerItems* b) {
        return a->itemCount > b->itemCount;
    });
    // With limit 10, stacks of 4 and 8 and 5 incoming, the 8 takes 2 and the 4 takes 3. The
    // pointers hold because the list grows only in Split.
    for (SavePlayerItems* b : same) {
        if (s.itemCount <= 0) break;
        if (b->itemCount >= max) continue;
        const int n = std::min(s.itemCount, max - b->itemCount);
        b->itemCount += n;
        s.itemCount -= n;
    }
    Split(s);
}

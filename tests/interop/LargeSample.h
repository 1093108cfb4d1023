#pragma once

// The large records of the speed comparison; PeerBench.cs builds the same ones.

#include "SlotRecords.h"
#include "XmlRecords.h"

namespace probe {

/// A slot-sized graph: n stacks, n despawn records and n / 2 bags of four stacks each.
inline SlotProbe largeSlot(int n) {
    SlotProbe s;
    s.version = 460;
    s.PlayerItems.emplace();
    s.despawnResource.emplace();
    s.boxs.emplace();
    for (int i = 0; i < n; ++i) {
        s.PlayerItems->push_back({i % 300, i, i % 99 + 1, i * 7 % 1000, i % 10 == 0});
        s.despawnResource->push_back({i, std::int64_t(i) * 3600, i % 4});
    }
    for (int i = 0; i < n / 2; ++i) {
        DropBox b;
        b.id = i;
        b.islandId = std::int16_t(i % 4);
        b.position = {float(i), 1.f, float(-i)};
        b.items.emplace();
        for (int k = 0; k < 4; ++k)
            b.items->push_back({k, 0, k + 1, 100, false});
        b.lifeTime = i % 600;
        b.dropType = DropType::manual;
        (*s.boxs)[i] = std::move(b);
    }
    return s;
}

/// A table-sized document: n action records per slot in three slots and n quests.
inline XmlProbe largeXml(int n) {
    XmlProbe p;
    p.title = "large";
    p.actions.emplace(3);
    p.quests.emplace();
    for (int slot = 0; slot < 3; ++slot) {
        for (int i = 0; i < n; ++i) {
            auto get = std::make_unique<AtomicGet>();
            get->Position = {float(i) * 0.5f, float(slot)};
            get->Time = engine::DateTime{engine::DateTime::kUnixEpochTicks + std::int64_t(i) * 10'000'000,
                                         engine::DateTimeKind::Utc};
            auto what = std::make_unique<ActionEntityWhatItem>();
            what->Name = "Item" + std::to_string(i % 50);
            what->Amount = float(i % 7 + 1);
            what->Subtype = WeaponType::Axe;
            get->What = std::move(what);
            auto from = std::make_unique<ActionEntityWhereFromResBase>();
            from->Name = "Tree";
            get->From = std::move(from);
            (*p.actions)[slot].push_back(std::move(get));
        }
    }
    for (int i = 0; i < n; ++i) {
        QuestProbe q;
        q.Name = "quest" + std::to_string(i);
        if (i % 2) q.Weight = 0.5f;
        q.Repeats = i % 5;
        q.Ratio = 1.5;
        q.Stamp = i;
        q.Text = "#QuestText";
        p.quests->push_back(std::move(q));
    }
    return p;
}

} // namespace probe

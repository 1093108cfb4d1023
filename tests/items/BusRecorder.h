/*
 * Listens on the shared Events bus from construction to destruction and turns each message into
 * text that a test can compare. Seven message types are handled: unlock messages go to their own
 * list, the others append to one list in order of arrival. A recorder must therefore be created
 * before the action whose messages are wanted.
 */
#pragma once

#include "base/PlayerItemsTemplate.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include <string>
#include <vector>

/// Records the inventory and wallet messages as short lines ("count 3 +2", "delete 4", ...)
/// while it lives.
class BusRecorder {
public:
    BusRecorder() {
        auto& bus = Events::instance();
        bus.AddListener<EventItemUpdateCount>(this, &BusRecorder::count);
        bus.AddListener<EventItemUpdateDurability>(this, &BusRecorder::durability);
        bus.AddListener<EventItemEqip>(this, &BusRecorder::equip);
        bus.AddListener<EventItemDelete>(this, &BusRecorder::remove);
        bus.AddListener<EventUpdateBalance>(this, &BusRecorder::balance);
        bus.AddListener<EventBigSystemMsg>(this, &BusRecorder::big);
        bus.AddListener<EventItemUnlocked>(this, &BusRecorder::unlocked);
    }
    // Mirrors the constructor one for one. A listener left out here would leave the bus with a
    // pointer to a destroyed recorder.
    ~BusRecorder() {
        auto& bus = Events::instance();
        bus.RemoveListener<EventItemUpdateCount>(this, &BusRecorder::count);
        bus.RemoveListener<EventItemUpdateDurability>(this, &BusRecorder::durability);
        bus.RemoveListener<EventItemEqip>(this, &BusRecorder::equip);
        bus.RemoveListener<EventItemDelete>(this, &BusRecorder::remove);
        bus.RemoveListener<EventUpdateBalance>(this, &BusRecorder::balance);
        bus.RemoveListener<EventBigSystemMsg>(this, &BusRecorder::big);
        bus.RemoveListener<EventItemUnlocked>(this, &BusRecorder::unlocked);
    }
    // The bus knows a recorder by its address, and a copy would not be registered. Deleting the
    // copy operations also rules out moves.
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<std::string> lines;
    /// The recipe names of each EventItemUnlocked, one line per message: "<item>: a,b".
    std::vector<std::string> unlocks;
    /// What the wallet held when each balance message arrived.
    std::vector<float> balanceSeen;
    // Optional hook, called on each balance message while the sender is still raising it. It is a
    // plain function pointer, so a lambda given here cannot capture; when it is null, balanceSeen
    // stays empty.
    float (*balanceProbe)() = nullptr;

private:
    static std::string id(const PlayerItemsTemplate* s) { return std::to_string(s->itemObjectId); }
    void count(const EventItemUpdateCount& e) {
        // to_string writes the minus sign itself, so only zero and positive deltas need a sign
        // added: 2 gives "+2", -2 gives "-2" and 0 gives "+0".
        lines.push_back("count " + id(e.item) + (e.delta >= 0 ? " +" : " ") + std::to_string(e.delta));
    }
    void durability(const EventItemUpdateDurability& e) {
        lines.push_back("durability " + id(e.item) + " " + std::to_string(e.item->itemDurability));
    }
    void equip(const EventItemEqip& e) {
        lines.push_back("equip " + id(e.item) + (e.item->isEquipped ? " on" : " off"));
    }
    void remove(const EventItemDelete& e) { lines.push_back("delete " + id(e.item)); }
    void balance(const EventUpdateBalance& e) {
        // The currency is written as its enumerator's number, so expected lines depend on the
        // order of that enum.
        lines.push_back("balance " + std::to_string(static_cast<int>(e.currency)) + " " +
                        std::to_string(e.delta));
        if (balanceProbe) balanceSeen.push_back(balanceProbe());
    }
    void big(const EventBigSystemMsg& e) { lines.push_back("big " + e.msg); }
    void unlocked(const EventItemUnlocked& e);
};

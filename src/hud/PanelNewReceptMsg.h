#pragma once

#include "hud/TimedBanner.h"

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"

#include <vector>

/// The new-recipes banner: the recipes that an item's first obtain unlocked, a little after the
/// new-item banner. Pressing one opens the craft screen at it.
class PanelNewReceptMsg : public TimedBanner<engine::Component> {
public:
    engine::Ref<engine::GameObject> itemsParent;
    static constexpr float TIME_SHOW = 8;
    /// The wait after the new-item banner, in real time.
    static constexpr float kDelay = 3;
    static constexpr int kSlots = 5;

    void Start() override;
    void OnDestroy() override;

    void Show(const EventItemUnlocked& message, bool delayed);

    void ItemUnlockedListener(const EventItemUnlocked& message);
};

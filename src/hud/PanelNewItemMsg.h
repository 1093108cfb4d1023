#pragma once

#include "hud/TimedBanner.h"

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

/// The new-item banner: the first obtain of an item shows its icon and name for a while.
class PanelNewItemMsg : public TimedBanner<engine::Component> {
public:
    engine::Ref<engine::Text> textMsg;
    engine::Ref<engine::UiImage> icon;
    static constexpr float TIME_SHOW = 6;

    void Start() override;
    void OnDestroy() override;

    void Show(const EventItemUnlocked& message);

    void ItemUnlockedListener(const EventItemUnlocked& message);
};

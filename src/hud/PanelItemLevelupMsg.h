#pragma once

#include "hud/TimedBanner.h"

#include "core/Singleton.h"
#include "items/ItemUnlockManager.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class ItemTemplate;

/// The level-up banner: an item reached a new catalogue level; its stars show with the new one
/// spinning in. The unlock tracker calls it.
class PanelItemLevelupMsg : public TimedBanner<Singleton<PanelItemLevelupMsg>> {
public:
    engine::Ref<engine::Text> textMsg;
    engine::Ref<engine::UiImage> icon;
    /// Five children, each with its filled star as child 0.
    engine::Ref<engine::GameObject> nextLevelStars;
    static constexpr float TIME_SHOW = 8;

    void Start() override;
    void OnDestroy() override;

    void Show(const ItemTemplate& item, const ItemUnlockManager::UnlockLevelInfo& level);

protected:
    void Initialize() override;

private:
    engine::GameObject* filledStar(int index) const;
};

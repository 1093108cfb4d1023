#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

class OtherAppManager;
class PanelOtherAppsSlotTemplate;
namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

/// The window of the maker's other games: one row per game of the other-apps list, or a line
/// saying the list is not available.
class PanelOtherApps : public engine::Component {
public:
    OtherAppManager* _otherAppManager = nullptr;
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> txtNotWork;
    /// Height of one row in layout units.
    float rowHeight = 120;

    void Show();
    void Hide();
    void OnEnable() override;

private:
    void list();
    std::vector<engine::Ref<PanelOtherAppsSlotTemplate>> m_rows;
};

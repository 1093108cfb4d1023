#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

class StatEffect;
class BuffTrackerIcon;

/// The hint over a buff icon: the buff's name with its modifiers and the time left.
class BuffTrackerHint : public engine::Component {
public:
    engine::Ref<engine::Text> timer, desc;
    engine::Ref<BuffTrackerIcon> myIcon;

    void Init(BuffTrackerIcon* icon);
    void UpdateTimer(const BuffTrackerIcon* icon, int timeLeft);
    void OnDestroyIcon(const BuffTrackerIcon* icon);
};

/// One active buff in the HUD's row: a ring that drains smoothly between the 1-second refreshes.
class BuffTrackerIcon : public engine::Component {
public:
    engine::Ref<engine::UiImage> back;
    engine::Ref<engine::Text> label;
    engine::Ref<BuffTrackerHint> hint;
    std::shared_ptr<StatEffect> myEffect;
    float targetValue = 0, step = 0;

    void Init(std::shared_ptr<StatEffect> effect);
    void UpdateFill();
    void OpenMyHint();
    void HideMyHint();
    float fill() const;

    void Update() override;
    void OnDestroy() override;
};

/// The row of active buffs: every second of game time it adds an icon for each new buff and
/// drops the icons whose buff has run out.
class BuffTrackerPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> iconTemplate;
    engine::Ref<BuffTrackerHint> hint;
    std::vector<engine::Ref<BuffTrackerIcon>> liveIconsList;

    void Refresh();
    void Start() override;
};

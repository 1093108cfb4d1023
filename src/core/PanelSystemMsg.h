#pragma once

#include "core/WorldEvents.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <string>
#include <vector>

/// A short toast: a text, and an icon on panels that have one. A panel with an icon image takes
/// only messages that name an icon, one without takes only those that do not; so a scene has
/// one of each. It hides 3 s of real time after the latest message, also while paused.
class PanelSystemMsg : public engine::Component {
public:
    struct IconPair {
        std::string name;
        engine::SpriteRef sprite;
    };

    engine::Ref<engine::Text> textMsg;
    engine::Ref<engine::UiImage> iconImage;
    std::vector<IconPair> iconPairs;

    static constexpr float TIME_SHOW = 3.0f;

    /// Whether the player's tutorial is running (no toasts then); the tutorial installs it.
    static void SetTutorialRunning(std::function<bool()> running);
    /// Whether a screen is up that no toast may draw over (the death screen, which installs it;
    /// none to take it away): toasts that come meanwhile are dropped, and one showing hides.
    static void SetScreenOnTop(std::function<bool()> up);

    void Show(const std::string& msg, const std::string& iconName);
    void Show(const std::string& msg);
    void Hide();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SystemMsgListener(const EventSystemMsg& e);
    void restartHideTimer();
    engine::Routine hideLater();
    engine::RoutineHandle m_hide;
    bool m_listening = false;
};

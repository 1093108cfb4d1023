#pragma once

#include "core/WorldEvents.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Text.h"

#include <deque>
#include <string>

/// The message box for failures the player must see (save, load and cloud errors). A message
/// that arrives while the box is open waits until the player closes it, so none goes unseen.
class PanelBigSystemMsg : public engine::Component {
public:
    engine::Ref<engine::Text> textMsg;

    /// Starts listening; the scene root of the shared overlays calls it.
    void Init();
    void Show(const std::string& msg);
    /// Closes the box; the next waiting message, if any, comes up at once.
    void Hide();
    std::size_t Waiting() const { return m_waiting.size(); }

    void OnDestroy() override;

private:
    void BigSystemMsgListener(const EventBigSystemMsg& e);
    std::deque<std::string> m_waiting;
    bool m_listening = false;
};

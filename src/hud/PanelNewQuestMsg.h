#pragma once

#include "core/QueueComeReceiver.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Text;
}
struct EventNewQuest;
class Incendent;

/// The new-quest popup: a quest that has just started, announced with its description once the
/// tutorial is over; a tap opens the journal. It waits its turn in the shared popup queue and
/// hides itself after max(6, 0.15 s a character) seconds of real time.
class PanelNewQuestMsg : public engine::Component, public QueueComeReceiver {
public:
    engine::Ref<engine::Text> textMsg;
    /// Seconds it stays: max(6, a character's 0.15 s), whole.
    static int StaySeconds(std::size_t characters);

    void Show(const Incendent* quest);
    void OnQueueCome() override;
    void ClickMain();
    void Hide();
    /// Real seconds left before it hides itself; negative while no wait runs.
    float HideIn() const { return m_hideIn; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SystemMsgListener(const EventNewQuest& message);
    void startWait();
    float m_hideIn = -1;
};

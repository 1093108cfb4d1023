/*
 * Turns a quest-start event into a popup with a countdown. The listener filters the event, Show
 * writes the text and hands the object to the queue, and startWait sets the countdown from that
 * text, either at once or when OnQueueCome reports the popup's turn. Update counts it down to
 * Hide, which a tap reaches sooner.
 */
#include "hud/PanelNewQuestMsg.h"

#include "hud/MenuQuestContainer.h"

#include "quests/IncendentChecker.h"

#include "core/Events.h"
#include "core/MessageQueue.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>

int PanelNewQuestMsg::StaySeconds(std::size_t characters) {
    // The product is cut to whole seconds before the minimum applies: 50 characters give 7.5 and
    // so 7, while 20 give 3 and so 6.
    return std::max(6, int(double(characters) * 0.15));
}

void PanelNewQuestMsg::Start() {
    Events::instance().AddListener(this, &PanelNewQuestMsg::SystemMsgListener);
    gameObject().setActive(false);
}

void PanelNewQuestMsg::OnDestroy() {
    Events::instance().RemoveListener(this, &PanelNewQuestMsg::SystemMsgListener);
}

void PanelNewQuestMsg::SystemMsgListener(const EventNewQuest& message) {
    // An event that fails these checks is dropped, not kept for later, so a quest started before
    // tutorialQuest is set gets no popup from it afterwards.
    if (!MyPlayer::instance().tutorial.tutorialQuest) return;
    if (!message.incident) return;
    const std::string& name = message.incident->Name;
    if (name == "quest_001" || name == "quest_002" || name == "quest_003") return;
    Show(message.incident);
}

void PanelNewQuestMsg::Show(const Incendent* quest) {
    if (!quest || !quest->Quest || !quest->Quest->Properties || quest->Quest->Properties->Description.empty()) return;
    gameObject().transform().setAsLastSibling();
    if (engine::Text* t = textMsg.get()) {
        auto* checker = Verdane::Incendent::IncendentChecker::Instance();
        t->setText(checker ? checker->CheckPlacers(*quest, quest->Quest->Properties->Description)
                           : quest->Quest->Properties->Description);
    }
    MessageQueue* queue = MessageQueue::Instance();
    if (queue)
        queue->AddMessage(&gameObject());
    else
        gameObject().setActive(true);
    // Shown at once it gets no turn from the queue: its wait starts here, or it would stay and
    // hold the queue for every popup after it.
    if (!queue || queue->current.get() == &gameObject()) startWait();
}

void PanelNewQuestMsg::OnQueueCome() {
    startWait();
}

void PanelNewQuestMsg::startWait() {
    // The length is that of the finished text, so Show has to set it before the wait starts.
    const std::size_t length = textMsg ? textMsg->text().size() : 0;
    m_hideIn = float(StaySeconds(length));
}

void PanelNewQuestMsg::Update() {
    if (m_hideIn < 0) return;
    // Real time: it goes while a window pauses the game too.
    m_hideIn -= float(engine().time().unscaledDeltaTime());
    if (m_hideIn <= 0) Hide();
}

void PanelNewQuestMsg::ClickMain() {
    Hide();
    if (MenuQuestContainer* button = MenuQuestContainer::Instance()) button->OpenWindow();
}

void PanelNewQuestMsg::Hide() {
    // A negative value stops Update's countdown, so the rest of an old wait cannot hide the popup
    // when it is shown again.
    m_hideIn = -1;
    gameObject().setActive(false);
}

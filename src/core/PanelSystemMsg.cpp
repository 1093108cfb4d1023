/*
 * Shows brief system messages that close themselves after TIME_SHOW. Events arrive at
 * SystemMsgListener, which drops those that come at a bad moment or are meant for the other kind
 * of panel, and passes the rest to one of the two Show calls. Both open the panel and then restart
 * the hide timer. The two conditions, tutorial running and screen on top, are functions set from
 * outside and shared by all panels.
 */
#include "core/PanelSystemMsg.h"

#include "core/Events.h"
#include "core/MyLoad.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace {

std::function<bool()>& tutorialRunning() {
    static std::function<bool()> fn;
    return fn;
}

std::function<bool()>& screenOnTop() {
    static std::function<bool()> fn;
    return fn;
}

bool screenUp() {
    // With no function set, no screen counts as up.
    return screenOnTop() && screenOnTop()();
}

} // namespace

void PanelSystemMsg::SetTutorialRunning(std::function<bool()> running) {
    tutorialRunning() = std::move(running);
}

void PanelSystemMsg::SetScreenOnTop(std::function<bool()> up) {
    screenOnTop() = std::move(up);
}

void PanelSystemMsg::Update() {
    // Closes a message already showing when a screen comes up; the listener only stops new ones.
    if (screenUp()) Hide();
}

void PanelSystemMsg::Start() {
    Events::instance().AddListener<EventSystemMsg>(this, &PanelSystemMsg::SystemMsgListener);
    m_listening = true;
    Hide();
}

void PanelSystemMsg::OnDestroy() {
    if (m_listening)
        Events::instance().RemoveListener<EventSystemMsg>(this, &PanelSystemMsg::SystemMsgListener);
}

void PanelSystemMsg::SystemMsgListener(const EventSystemMsg& e) {
    // Messages refused here are dropped, not queued.
    if (tutorialRunning() && tutorialRunning()()) return;
    if (screenUp()) return;
    // A panel with an icon image takes only messages that name an icon, and one without takes only
    // those that don't, so two such panels can listen to the same event.
    const bool hasIcon = bool(iconImage);
    if (hasIcon && !e.iconName.empty())
        Show(e.msg, e.iconName);
    else if (!hasIcon && e.iconName.empty())
        Show(e.msg);
}

void PanelSystemMsg::Show(const std::string& msg, const std::string& iconName) {
    if (engine::Text* t = textMsg.get()) t->setText(msg);
    if (engine::UiImage* icon = iconImage.get()) {
        engine::SpriteRef sprite;
        for (const IconPair& p : iconPairs)
            if (p.name == iconName) {
                sprite = p.sprite;
                break;
            }
        // The panel's own pairs come first; MyLoad is asked only when they give no sprite. If both
        // fail, the image's sprite is set to empty.
        if (!sprite)
            if (auto image = MyLoad::GetIcon(iconName, true))
                sprite = engine::Sprite::fromImage(iconName, image);
        icon->setSprite(std::move(sprite));
    }
    gameObject().setActive(true);
    restartHideTimer();
}

void PanelSystemMsg::Show(const std::string& msg) {
    // Moves the panel behind its siblings in order: among five children it gets index 4.
    if (engine::Transform* parent = transform().parent())
        transform().setSiblingIndex(parent->childCount() - 1);
    if (engine::Text* t = textMsg.get()) t->setText(msg);
    gameObject().setActive(true);
    restartHideTimer();
}

void PanelSystemMsg::Hide() {
    gameObject().setActive(false);
}

void PanelSystemMsg::restartHideTimer() {
    // Relies on Show having activated the object first; under an inactive parent no timer starts.
    if (!gameObject().activeInHierarchy()) return;
    // Without this, an earlier message's timer would close the new one too soon.
    stopRoutine(m_hide);
    m_hide = startRoutine(hideLater());
}

engine::Routine PanelSystemMsg::hideLater() {
    co_await engine::waitRealSeconds(TIME_SHOW);
    Hide();
}

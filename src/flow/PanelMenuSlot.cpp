/*
 * Reads one slot's save and switches its widgets between the used and the empty look. OnEnable
 * fills or clears the record, then UpdateSlot picks SetSlot or HideSlot by whether there is one.
 * Those steps are virtual, so the load and new-game slots change single parts and keep this flow.
 */
#include "flow/PanelMenuSlot.h"

#include "flow/SaveController.h"

#include "engine/objects/GameObject.h"

#include <cstdio>

namespace {
void show(engine::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

std::string PanelMenuSlot::PlayTimeText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // Magnitude without overflow, even for the most negative value.
    std::uint64_t s = negative ? std::uint64_t(0) - std::uint64_t(seconds) : std::uint64_t(seconds);
    // Days are split off first and the rest is cut into hours, minutes and seconds: -93784 gives 1
    // day and 7384 seconds, shown as "-1.02:03:04".
    const std::uint64_t days = s / 86400;
    s %= 86400;
    // The longest result is a sign, 15 digits of days and nine more characters, so 64 bytes leave
    // ample room.
    char buf[64];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(days), static_cast<unsigned long long>(s / 3600),
                      static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(s / 3600), static_cast<unsigned long long>(s / 60 % 60),
                      static_cast<unsigned long long>(s % 60));
    return buf;
}

engine::Button* PanelMenuSlot::thisBtn() {
    // The flag also remembers a search that found nothing, so a slot without a button is searched
    // once; a button added later goes unnoticed.
    if (!m_btnLooked) {
        _thisBtn = gameObject().getComponent<engine::Button>();
        m_btnLooked = true;
    }
    return _thisBtn.get();
}

void PanelMenuSlot::OnEnable() {
    // The current file only: a game that lives on only in its backup is not offered here.
    SaveLoad record;
    if (SaveController::LoadFromDisk(id, record))
        data = std::move(record);
    else
        data.reset();
    UpdateSlot();
}

void PanelMenuSlot::UpdateSlot() {
    if (data)
        SetSlot();
    else
        HideSlot();
}

void PanelMenuSlot::SetSlot() {
    SetBtn(true);
    SetLine(true);
    show(textNotEnable.get(), false);
    if (engine::Text* t = textSaveTime.get()) {
        t->setText(PlayTimeText(data ? data->GetStatisticTime() : 0));
        show(t, true);
    }
    show(SlotTextContainer.get(), true);
}

// Clears the record as well as the widgets, so a later UpdateSlot stays on the empty look. The
// button is not touched: the load slot disables it, the new-game slot enables it.
void PanelMenuSlot::HideSlot() {
    SetLine(false);
    show(textNotEnable.get(), true);
    show(textSaveTime.get(), false);
    data.reset();
    show(SlotTextContainer.get(), false);
}

void PanelMenuSlot::SetBtn(bool interactable) {
    if (engine::Button* b = thisBtn()) b->setInteractable(interactable);
}

void PanelMenuSlot::SetLine(bool shown) {
    show(panelLine.get(), shown);
}

/*
 * Finds the button on its own object, subscribes to its click, and sends both sounds through one
 * shared check.
 */
#include "flow/UiButton.h"

#include "core/SoundManager.h"

#include "engine/objects/GameObject.h"

void UiButton::Awake() {
    button = gameObject().getComponent<engine::Button>();
    engine::Ref<UiButton> self(this);
    if (engine::Button* b = button.get())
        b->onClick.addPersistentListener([self] {
            if (UiButton* u = self.get()) u->play(u->OnClickAudio);
        });
}

void UiButton::onPointerEnter(engine::PointerEventData&) {
    play(OnPointedAudio);
}

void UiButton::play(const std::shared_ptr<engine::AudioClip>& clip) {
    SoundManager* s = SoundManager::instance();
    engine::Button* b = button.get();
    // Silent when sound is off, no clip is set or the button is not interactable, so a disabled
    // button makes no sound on hover.
    if (!s || !s->SoundEnabled() || !clip || !b || !b->interactable()) return;
    s->PlaySound(clip, 1);
}

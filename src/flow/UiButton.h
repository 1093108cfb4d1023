#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

/// Plays a sound when its button is pointed at and when it is clicked.
/// The click sound rides on the button's own click event, so it sounds exactly when the
/// button acts.
class UiButton : public engine::Component, public engine::PointerEnterHandler {
public:
    std::shared_ptr<engine::AudioClip> OnClickAudio;
    std::shared_ptr<engine::AudioClip> OnPointedAudio;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void onPointerEnter(engine::PointerEventData& e) override;

private:
    void play(const std::shared_ptr<engine::AudioClip>& clip);
};

#pragma once

#include "core/MySound.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The scene's interface click sounds.
class ClickSound : public engine::Component {
public:
    engine::Ref<MySound> click1, click2, click3, click4, click5, click_micro, click_after, clickAll;

    /// The set in the scene, found again when the kept one is gone.
    static ClickSound* instance();

    void PlayClick1();
    void PlayClick2();
    void PlayClick3();
    void PlayClick4();
    void PlayClick5();
    void PlayClickMicro();
    void PlayClickAfter();
    void PlayClickAll();
};

/*
 * Fades the underwater tint in and out, pulses the oxygen warning and keeps the oxygen bar
 * current. Show activates the panel and Hide starts the fades; the panel itself is switched off by
 * a chain of callbacks after the tint has gone, which Show has to break when it comes early. While
 * enabled, the panel listens to the food and oxygen events, and both lead to the same bar update.
 */
#include "hud/PanelUnderwater.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace {
void setAlpha(engine::UiImage& image, float alpha) {
    glm::vec4 c = image.colour();
    c.a = alpha;
    image.setColour(c);
}
} // namespace

void PanelUnderwater::OnEnable() {
    // The oxygen changes with each tick under water; the food message comes with every tick too.
    Events::instance().AddListener<EventUpdateFood>(this, &PanelUnderwater::onFood);
    Events::instance().AddListener<EventUpdateOxygen>(this, &PanelUnderwater::onOxygen);
    // Events sent while the panel was off were missed, so the bar catches up here.
    UpdateOxygenSlider();
}

void PanelUnderwater::OnDisable() {
    Events::instance().RemoveListener<EventUpdateFood>(this, &PanelUnderwater::onFood);
    Events::instance().RemoveListener<EventUpdateOxygen>(this, &PanelUnderwater::onOxygen);
}

void PanelUnderwater::UpdateOxygenSlider() {
    engine::UiImage* bar = OxygenSlider.get();
    if (!bar) return;
    const PlayerStats& stats = MyPlayer::instance().stats;
    const float max = stats.GetStatValue(StatEnum::MAX_OXYGEN);
    // With 30 of 120 oxygen the share is 0.25. A maximum of zero gives an empty bar instead of a
    // division by zero.
    const float share = max > 0 ? std::clamp(stats.GetStatValue(StatEnum::OXYGEN) / max, 0.f, 1.f) : 0.f;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // Each tick replaces the running fill, so two tweens never pull the bar to different values.
    tweens.kill(bar);
    tweens.fill(*bar, share, kFade)->setEase(engine::Ease::OutExpo);
}

void PanelUnderwater::Show() {
    if (_isShown) return;
    // A switch-off left waiting by an earlier Hide would otherwise close the panel just shown.
    cancelInvoke(m_deactivate);
    engine::Tweens& tweens = engine::Tweens::of(engine());
    if (engine::UiImage* warning = OxygenHungryPanel.get()) tweens.kill(warning);
    _isShown = true;
    gameObject().setActive(true);
    if (engine::UiImage* dark = DarkPanel.get()) {
        tweens.kill(dark);
        setAlpha(*dark, 0);
        tweens.fade(*dark, UnderwaterDarkAlpha, kFade)->setEase(engine::Ease::Linear).setUnscaled(true);
    }
}

void PanelUnderwater::Hide() {
    if (!_isShown) return;
    _isShown = false;
    // Lets DoPulseBack start afresh the next time the oxygen runs out.
    _isPulse = false;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    if (engine::UiImage* warning = OxygenHungryPanel.get()) {
        tweens.kill(warning);
        // The callbacks hold a Ref and look the object up again, as it may be destroyed before the
        // fade ends.
        engine::Ref<engine::UiImage> ref(warning);
        tweens.fade(*warning, 0, kFade)->setEase(engine::Ease::Linear).setUnscaled(true).onComplete([ref] {
            if (engine::UiImage* w = ref.get()) w->gameObject().setActive(false);
        });
    }
    engine::UiImage* dark = DarkPanel.get();
    // Without a tint there is no fade to wait for, so the panel goes at once.
    if (!dark) {
        gameObject().setActive(false);
        return;
    }
    tweens.kill(dark);
    engine::Ref<PanelUnderwater> self(this);
    tweens.fade(*dark, 0, kFade)->setEase(engine::Ease::Linear).setUnscaled(true).onComplete([self] {
        PanelUnderwater* panel = self.get();
        if (!panel || !panel->gameObject().activeSelf()) return;
        // The handle is kept so that Show can cancel the wait during this last second.
        panel->m_deactivate = panel->invoke(
            [self] {
                if (PanelUnderwater* p = self.get()) p->gameObject().setActive(false);
            },
            1);
    });
}

void PanelUnderwater::DoPulseBack() {
    if (_isPulse) return;
    engine::UiImage* warning = OxygenHungryPanel.get();
    if (!warning) return;
    // Set after the null check, so a call without a warning image does not count as pulsing.
    _isPulse = true;
    warning->gameObject().setActive(true);
    setAlpha(*warning, 0.3f);
    engine::Tweens& tweens = engine::Tweens::of(engine());
    tweens.kill(warning);
    // Swings between 0.3 and 0.7 alpha, 0.7 seconds each way, without end; Hide kills it.
    tweens.fade(*warning, 0.7f, 0.7f)
        ->setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setUnscaled(true);
}

void PanelUnderwater::SetUnderwaterEffect(bool on) {
    if (engine::UiImage* effect = UnderwaterEffect.get()) effect->gameObject().setActive(on);
}

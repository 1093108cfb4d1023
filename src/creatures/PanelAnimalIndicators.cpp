/*
 * Decides when a creature's health bar is seen, how large and high the panel sits, and how the bar
 * drains. SetIndicatorState is the way in: it picks the icons, derives scale and height from the
 * distance, and passes the health fraction to UpdateHp while the bar is to be shown. UpdateHp runs
 * one tween at a time, guarded by _hpUpdateing, and each step writes fill and redraws through
 * showFill. When a tween to 0 ends, _isDead is set, and the next SetIndicatorState call switches
 * the object off.
 */
#include "creatures/PanelAnimalIndicators.h"

#include "creatures/AnimalLedger.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

void PanelAnimalIndicators::Awake() {
    gameObject().setLayer(0);
    float product = 1;
    // Multiplies the x scales from this transform up to the root, so scaleFix cancels them: scales
    // of 1, 0.5 and 0.1 give 0.05 and a scaleFix of 20. A product of 0 falls back to 1 instead of
    // dividing by zero.
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        product *= t->localScale().x;
    scaleFix = product != 0 ? 1 / product : 1;
}

void PanelAnimalIndicators::SetIndicatorState(float distance, AnimalState state, NPCAIEnum ai,
                                              AttackAnimal* record, int maxHp) {
    if (_isDead) {
        gameObject().setActive(false);
        return;
    }
    myAnimal = record;
    AnimalIndicatorState show = AnimalIndicatorState::None;
    // A hurt creature shows its bar out to _hpMaxDistance, an attacking or chasing one at any
    // distance, and a calm, unhurt one only when nearer than _hptateDistance. With the default
    // distances, an unhurt walker shows at 60 but not at 100.
    if (record && record->hp < maxHp && distance < _hpMaxDistance)
        show = AnimalIndicatorState::Hp;
    else if (state == AnimalState::ATTACK_TARGET || state == AnimalState::CHASE_TO_TARGET ||
             (distance < _hptateDistance && distance < _hpMaxDistance))
        show = AnimalIndicatorState::Hp;

    switch (ai) {
    case NPCAIEnum::AGGRESSIVE:
        ModeImage = AnimalIndicatorIcon::ModeAgressive;
        break;
    case NPCAIEnum::INDIFFERENT:
        ModeImage = AnimalIndicatorIcon::ModeIndifferent;
        break;
    case NPCAIEnum::SHY:
        ModeImage = AnimalIndicatorIcon::ModeShy;
        break;
    case NPCAIEnum::GUARD:
        ModeImage = AnimalIndicatorIcon::ModeGuard;
        break;
    case NPCAIEnum::RUNAWAY:
        ModeImage = AnimalIndicatorIcon::ModeRunAway;
        break;
    }
    switch (state) {
    case AnimalState::WALK:
        StateImage =
            ai == NPCAIEnum::RUNAWAY ? AnimalIndicatorIcon::StateRunAway : AnimalIndicatorIcon::StateRoam;
        break;
    case AnimalState::FIND_TARGET:
    case AnimalState::CHASE_TO_TARGET:
    case AnimalState::ATTACK_TARGET:
        StateImage = AnimalIndicatorIcon::StateAttack;
        break;
    // A stunned creature keeps the state icon it had before.
    case AnimalState::STUN:
        break;
    default:
        StateImage = AnimalIndicatorIcon::StateRoam;
        break;
    }

    // Up to 40 units away t is 0. With the defaults, a distance of 215 gives 175 / 350 = 0.5, so
    // the scale is 2.5 times scaleFix and the height 10; from 390 on, t stays at 1.
    const float t = std::clamp((distance - 40) / _modeDistance, 0.0f, 1.0f);
    // Near creatures keep one size for many frames; setting it again would mark the panel's
    // world poses out of date every frame.
    engine::Transform& self = transform();
    const glm::vec3 scale(scaleFix * (_minScale + (_maxScale - _minScale) * t));
    const glm::vec3 at(0, _maxYPosition * t, 0);
    if (self.localScale() != scale) self.setLocalScale(scale);
    if (self.localPosition() != at) self.setLocalPosition(at);

    if (show == AnimalIndicatorState::Hp)
        UpdateHp(record && maxHp > 0 ? float(record->hp) / float(maxHp) : 0);
    // The bar object is touched only on a change. _indicatorState starts as Hp, so a first result
    // of None does switch the bar off.
    if (show != _indicatorState) {
        _indicatorState = show;
        apply(show);
    }
}

void PanelAnimalIndicators::apply(AnimalIndicatorState s) {
    const bool on = s == AnimalIndicatorState::Hp;
    if (engine::GameObject* fillObject = HpImage.get())
        if (engine::Transform* bar = fillObject->transform().parent()) bar->gameObject().setActive(on);
}

void PanelAnimalIndicators::showFill() {
    if (engine::GameObject* f = HpImage.get()) {
        // Shrinking about the centre would pull in both ends, so the fill also moves left by half
        // of what it lost. At 0.25 on a bar one unit wide the centre is -0.375, and the left end
        // stays at -0.5. The floor of 0.001 keeps the x scale from reaching zero.
        const float k = std::clamp(fill, 0.0f, 1.0f);
        glm::vec3 s = f->transform().localScale();
        s.x = std::max(k, 0.001f);
        f->transform().setLocalScale(s);
        f->transform().setLocalPosition({(k - 1) * 0.5f, 0, -0.01f});
    }
}

void PanelAnimalIndicators::UpdateHp(float fraction) {
    // A fraction that arrives during a tween is dropped, not queued. SetIndicatorState passes the
    // current one on each call that shows the bar, so a later call catches up.
    if (_hpUpdateing) return;
    if (fraction == fill) {
        if (fraction <= 0) _isDead = true;
        return;
    }
    _hpUpdateing = true;
    engine::Ref<PanelAnimalIndicators> self(this);
    engine::Tweens::of(engine())
        .value([self] { return self ? self->fill : 0.0f; },
               [self](const float& v) {
                   if (!self) return;
                   self->fill = v;
                   self->showFill();
               },
               fraction, 0.2f)
        ->setEase(engine::Ease::OutExpo)
        .setTarget(this)
        .onComplete([self, fraction] {
            // At 0 _hpUpdateing stays true on purpose of order: no later call can start a tween
            // that refills the bar before the panel is switched off.
            if (!self) return;
            if (fraction <= 0)
                self->_isDead = true;
            else
                self->_hpUpdateing = false;
        });
}

/*
 * Animates the mystery pack's art while its offer is on screen and lists the goods it may give.
 * OnEnable collects the star images once and starts three overlapping twinkles; after that a
 * finished twinkle starts the next star itself, so the chains need no Update. They share one
 * cursor, _currentStar, which next() advances. OnDisable kills the tweens and hides the stars, so
 * the next OnEnable can start the chains again.
 */
#include "economy/PigInPokeOffer.h"

#include "economy/EconomyServices.h"
#include "economy/WindowParts.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace {

void setAlpha(engine::UiImage& image, float a) {
    glm::vec4 c = image.colour();
    c.a = a;
    image.setColour(c);
}

} // namespace

void PigInPokeOffer::OnEnable() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    if (!_isInit) {
        _isInit = true;
        if (engine::GameObject* stars = Stars.get())
            for (int i = 0; i < stars->transform().childCount(); ++i)
                if (auto* image = stars->transform().child(i)->gameObject().getComponent<engine::UiImage>())
                    _stars.push_back(image);
        _currentStar = 0;
        for (auto& star : _stars)
            if (engine::UiImage* s = star.get()) {
                s->gameObject().setActive(false);
                setAlpha(*s, 0);
            }
    }
    // Starts are half a duration apart: with 0.4 the stars begin at 0, 0.2 and 0.4 s. The cursor
    // then rests on the third star, so with five stars the first to finish hands over to the
    // fourth.
    if (!_stars.empty()) {
        starAnimation(0);
        next();
        starAnimation(duration * 0.5f);
        next();
        starAnimation(duration);
    }
    if (engine::UiImage* shine = CaveShineEffect.get()) {
        // Yoyo returns to the value the fade began with, so the alpha has to be 0 before the tween
        // starts.
        setAlpha(*shine, 0);
        tweens.fade(*shine, 1, 1)->setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
    }
    if (engine::UiImage* glow = GlowEffect.get())
        tweens.scale(glow->transform(), 1.12f, 1)->setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
}

void PigInPokeOffer::next() {
    if (!_stars.empty()) _currentStar = (_currentStar + 1) % int(_stars.size());
}

void PigInPokeOffer::starAnimation(float delay) {
    engine::UiImage* star = _stars[std::size_t(_currentStar)].get();
    if (!star) return;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    setAlpha(*star, 0);
    star->gameObject().setActive(true);
    const float turn = _currentStar % 2 == 0 ? 360.f : -360.f;
    // The 10 s turn is still running when the fade ends, so onComplete has to kill it.
    engine::TweenRef spin = tweens.localRotate(star->transform(), {0, 0, turn}, 10);
    spin->setEase(engine::Ease::Linear).setUnscaled();
    tweens.scale(star->transform(), 2.f, 2 * duration)->setDelay(delay).setUnscaled();
    engine::Ref<engine::UiImage> done(star);
    engine::Ref<PigInPokeOffer> self(this);
    tweens.fade(*star, 1, duration)
        ->setDelay(delay)
        .setLoops(2, engine::LoopType::Yoyo)
        .setUnscaled()
        .onComplete([self, done, spin] {
            spin->kill();
            PigInPokeOffer* me = self.get();
            if (!me || !me->gameObject().activeInHierarchy()) return;
            // The next star takes over at once; the one that shone starts small and straight again.
            me->next();
            if (engine::UiImage* current = me->_stars[std::size_t(me->_currentStar)].get())
                current->gameObject().setActive(false);
            me->starAnimation(0);
            if (engine::UiImage* s = done.get()) {
                s->transform().setLocalScale({1, 1, 1});
                s->transform().setLocalEulerAngles({0, 0, 0});
            }
        });
}

void PigInPokeOffer::OnDisable() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    for (auto& ref : _stars)
        if (engine::UiImage* s = ref.get()) {
            // A star's turn and scale act on its transform and its fade on the image, so both
            // targets are killed.
            tweens.kill(&s->gameObject());
            tweens.kill(s);
            s->gameObject().setActive(false);
            s->transform().setLocalScale({1, 1, 1});
        }
    if (engine::UiImage* shine = CaveShineEffect.get()) tweens.kill(shine);
    if (engine::UiImage* glow = GlowEffect.get()) {
        tweens.kill(&glow->gameObject());
        glow->setColour({1, 1, 1, 1});
        glow->transform().setLocalScale({1, 1, 1});
    }
    HideRewardInfo();
}

void PigInPokeOffer::ShowRewardInfo() {
    engine::GameObject* panel = RewardInfo.get();
    const auto offer = EconomyServices::Get().offers.SelectedOffer();
    if (!panel || !offer) return;
    std::vector<std::string> lines;
    if (offer->ValuableRewards) {
        for (const auto& m : offer->ValuableRewards->Money)
            lines.push_back(WindowParts::MoneyLabel(m.currency) + " x" + std::to_string(m.amount));
        for (const auto& i : offer->ValuableRewards->Items)
            lines.push_back(WindowParts::ItemLabel(i.name) + " x" + std::to_string(i.amount));
    }
    // Walks the panel's rows up to the first missing one. With three lines and five rows, Row0 to
    // Row2 are filled and the other two hidden; lines beyond the last row are not shown.
    for (int i = 0;; ++i) {
        engine::GameObject* row = WindowParts::Child(panel, "Row" + std::to_string(i));
        if (!row) break;
        row->setActive(i < int(lines.size()));
        if (i < int(lines.size())) WindowParts::SetChildText(row, "Label", lines[std::size_t(i)]);
    }
    panel->setActive(true);
}

void PigInPokeOffer::HideRewardInfo() {
    if (engine::GameObject* panel = RewardInfo.get()) panel->setActive(false);
}

/*
 * Keeps the health, food and pet bars in step with their stats and refills a stat that runs low. A
 * stat event leads to the matching update, which sets the bar, shows or hides its "+" and
 * recomputes the price. The health and food "+" first try an item from the bag; failing that, as
 * with the pet's, the panel opens for the selected stat. Gold or a reward handler then leads to
 * refill, which also stamps the time the video countdown runs from. The hit target's bar at the
 * end stands apart and follows attack events.
 */
#include "hud/SlidersController.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "core/Localization.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "services/AdsFrontEnd.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <cstdio>

engine::Ref<SlidersController> SlidersController::s_instance;

namespace {

// The energy tutorial's step after which the food "+" does something.
constexpr int kEnergyProgress = 3;

float fraction(float value, float max) {
    // A maximum of zero or less gives 0, so the bar reads empty instead of dividing by zero.
    return max > 0 ? value / max : 0;
}

void show(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

float stat(StatEnum s) {
    return MyPlayer::instance().stats.GetStatValue(s);
}

glm::vec2 pet() {
    // x is the health and y the maximum. Without a source both are 0, which UpdatePet takes as no
    // pet.
    return SlidersController::petHealth ? SlidersController::petHealth() : glm::vec2(0);
}

} // namespace

int SlidersController::StampOf(std::chrono::system_clock::time_point localNow) {
    const auto epoch = engine::DateTime::fromParts(2022, 3, 3).toSystem();
    return int(std::chrono::duration_cast<std::chrono::seconds>(localNow - epoch).count());
}

int SlidersController::PriceFor(float value, float max, int basePrice) {
    // A pet at 75 of 100 with base 50 gives 0.25 * 50 = 12.5, which rounds to 12; at 25 of 100 it
    // gives 37.5, which rounds to 38.
    return int(std::nearbyint((1 - fraction(value, max)) * float(basePrice))); // halves to even
}

void SlidersController::Awake() {
    // Several copies of the bars can exist, but only one that has the refill panel becomes the
    // shared instance.
    if (panelAddStat.get()) s_instance = this;
    show(panelAddStat, false);
}

void SlidersController::OnDestroy() {
    // Another copy's destruction must not clear the instance.
    if (s_instance.get() == this) s_instance.reset();
}

void SlidersController::OnEnable() {
    Events& bus = Events::instance();
    bus.AddListener<EventUpdateHP>(this, &SlidersController::onHP);
    bus.AddListener<EventUpdateFood>(this, &SlidersController::onFood);
    bus.AddListener<EventTamePetUpdateHP>(this, &SlidersController::onPet);
    // Events sent while the bars were disabled were missed, so everything is read afresh.
    UpdateAll();
}

void SlidersController::OnDisable() {
    Events& bus = Events::instance();
    bus.RemoveListener<EventUpdateHP>(this, &SlidersController::onHP);
    bus.RemoveListener<EventUpdateFood>(this, &SlidersController::onFood);
    bus.RemoveListener<EventTamePetUpdateHP>(this, &SlidersController::onPet);
}

void SlidersController::UpdateAll() {
    UpdateHP();
    UpdateFood();
    UpdatePet();
}

void SlidersController::UpdateHP() {
    const float f = fraction(stat(StatEnum::HP), stat(StatEnum::MAX_HP));
    if (engine::UiImage* bar = HPBar.get()) bar->setFillAmount(f);
    // The "+" shows strictly below half: 49 of 100 shows it, 50 of 100 does not.
    show(HPAddButton, f < CRITICAL_VALUE);
    CalculatePrice();
}

void SlidersController::UpdateFood() {
    const float f = fraction(stat(StatEnum::FOOD), stat(StatEnum::MAX_FOOD));
    if (engine::UiImage* bar = FoodBar.get()) bar->setFillAmount(f);
    show(FoodAddButton,
         f < CRITICAL_VALUE && MyPlayer::instance().tutorial.EnergyQuestTutorialStep > kEnergyProgress);
    // The price follows selectSlider, not the stat that just changed, so each update can simply
    // recompute it.
    CalculatePrice();
}

void SlidersController::UpdatePet() {
    const glm::vec2 p = pet();
    show(petHPPad, p.x > 0);
    const float f = fraction(p.x, p.y);
    if (engine::UiImage* bar = petHPBar.get()) bar->setFillAmount(f);
    show(petHPAddButton, p.x > 0 && f < CRITICAL_VALUE);
    if (engine::RectTransform* above = panelBtnAboveSlider.get()) {
        // The resting position is saved once, before the first move. Later shifts start from it,
        // so repeated updates do not add up: a saved y of 100 gives 100 with a pet and 130 without
        // one, at the default height of 30.
        if (!m_abovePosIsInit) m_abovePos = above->anchoredPosition(), m_abovePosIsInit = true;
        above->setAnchoredPosition({above->anchoredPosition().x, m_abovePos.y + (p.x > 0 ? 0 : sliderHight)});
    }
    CalculatePrice();
}

void SlidersController::CalculatePrice() {
    engine::Text* label = priceLabel.get();
    if (!label) {
        calculatedPrice = 0;
        return;
    }
    switch (selectSlider) {
    case enumSelectSlider::HP:
        calculatedPrice = PriceFor(stat(StatEnum::HP), stat(StatEnum::MAX_HP), BASE_PRICE_HP);
        break;
    case enumSelectSlider::FOOD:
        calculatedPrice = PriceFor(stat(StatEnum::FOOD), stat(StatEnum::MAX_FOOD), BASE_PRICE_FOOD);
        break;
    case enumSelectSlider::DINO_HP:
        calculatedPrice = PriceFor(pet().x, pet().y, BASE_PRICE_PET);
        break;
    }
    label->setText(std::to_string(calculatedPrice));
}

int SlidersController::nowStamp() const {
    return StampOf(engine().deviceTime().localNow());
}

int& SlidersController::stampFor(enumSelectSlider s) {
    // The result is a reference into the player's statistics, so refill writes the new stamp
    // straight through it. HP leaves the switch and takes the final return.
    PlayerStatistic& st = MyPlayer::instance().statistic;
    switch (s) {
    case enumSelectSlider::FOOD:
        return st.slidersAddFoodTime;
    case enumSelectSlider::DINO_HP:
        return st.slidersAddPetHPTime;
    case enumSelectSlider::HP:
        break;
    }
    return st.slidersAddHPTime;
}

void SlidersController::Update() {
    engine::UiImage* under = HPBarUnder.get();
    // A copy without the trailing bar stops here and skips the refill panel's upkeep as well.
    if (!under) return;
    if (engine::UiImage* bar = HPBar.get()) {
        // The trailing bar covers a third of its length per second, so a drop from 1.0 to 0.4
        // takes 1.8 seconds. The min and max below stop it exactly on the target.
        const float target = bar->fillAmount(), step = engine().time().deltaTime() / 3;
        const float now = under->fillAmount();
        under->setFillAmount(now < target ? std::min(target, now + step) : std::max(target, now - step));
    }
    if (!panelAddStat.get() || !panelAddStat->activeSelf()) return;
    // Only the open panel's button is looked after; the text changes at most once a second.
    const int left = stampFor(selectSlider) + kVideoWaitSeconds - nowStamp();
    // With 600 seconds to wait, exactly 600 elapsed leaves 0 and still shows 00:00; the wait is
    // over from second 601.
    const bool waited = left < 0;
    const bool usable = waited && AdsFrontEnd::Current().IsRewardedVideoLoaded();
    if (engine::Button* b = buttonAds.get()) b->setInteractable(usable);
    if (engine::Text* label = labelWatch.get()) {
        // Switched-off videos take precedence over both the ready text and the countdown.
        if (AdsFrontEnd::Current().VideosOff()) {
            std::string off = Localization::GetText("#VideosOff");
            if (label->text() != off) label->setText(std::move(off));
        } else if (usable || waited) {
            label->setText(Localization::GetText("#Watch"));
        } else {
            char buf[16];
            // 75 seconds left reads 01:15.
            std::snprintf(buf, sizeof buf, "%02d:%02d", left / 60, left % 60);
            if (label->text() != buf) label->setText(buf);
        }
    }
}

void SlidersController::openPanel(enumSelectSlider s) {
    if (!panelAddStat.get()) return;
    // The stat is chosen before the panel shows, because the price, the countdown and both ways to
    // refill depend on it. The callers recompute the price afterwards.
    selectSlider = s;
    show(panelAddStat, true);
}

void SlidersController::AddHPButton() {
    // The "+" object's own active state is the gate, so a call while it is hidden does nothing,
    // not even the click sound.
    if (!HPAddButton.get() || !HPAddButton->activeSelf()) return;
    PlayerSounds::Current().Click();
    MyPlayer& hub = MyPlayer::instance();
    if (PlayerItemsTemplate* item = hub.items.GetItemWithStat(StatEnum::HP))
        hub.UseItem(item);
    else
        openPanel(enumSelectSlider::HP);
    CalculatePrice();
}

void SlidersController::AddFoodButton() {
    if (!FoodAddButton.get() || !FoodAddButton->activeSelf()) return;
    PlayerSounds::Current().Click();
    MyPlayer& hub = MyPlayer::instance();
    // Up to and including tutorial step 3 the tap makes its sound but neither uses food nor opens
    // the panel.
    if (hub.tutorial.EnergyQuestTutorialStep <= kEnergyProgress) return;
    if (PlayerItemsTemplate* item = hub.items.GetItemWithStat(StatEnum::FOOD))
        hub.UseItem(item);
    else
        openPanel(enumSelectSlider::FOOD);
    CalculatePrice();
}

void SlidersController::AddPetHPButton() {
    if (!petHPAddButton.get() || !petHPAddButton->activeSelf()) return;
    PlayerSounds::Current().Click();
    // Feeding the pet from the bag comes with the pets; until then the panel refills it.
    openPanel(enumSelectSlider::DINO_HP);
    CalculatePrice();
}

void SlidersController::BtnAddStatYes() {
    AdsFrontEnd& ads = AdsFrontEnd::Current();
    if (!ads.IsRewardedVideoLoaded()) {
        ads.NoVideoMessage();
        return;
    }
    // The order must match the numeric values of enumSelectSlider, which index this array.
    static constexpr const char* kPlacements[] = {"Add_HP", "Add_Food", "Add_Dino_HP"};
    ads.ShowRewardedVideo(kPlacements[int(selectSlider)]);
    // The panel closes without a refill; granting it is left to the RewardVideoAdd methods.
    show(panelAddStat, false);
}

void SlidersController::BtnBuyRefill() {
    // The stat may have changed since the label was last set, so the price is taken anew before
    // gold is compared and spent.
    CalculatePrice();
    // Gold equal to the price is enough. With less, nothing is spent and the panel gives way to
    // the coin shop, if there is one.
    if (Balance::golds() < float(calculatedPrice)) {
        if (openCoinShop) openCoinShop();
        show(panelAddStat, false);
        return;
    }
    Balance::golds(Balance::golds() - float(calculatedPrice));
    PlayerSounds::Current().BuyItem();
    refill(selectSlider);
}

void SlidersController::BtnAddStatNo() {
    PlayerSounds::Current().Click();
    show(panelAddStat, false);
}

void SlidersController::refill(enumSelectSlider s) {
    // Bought refills pass through here too, so they also restart this stat's video wait. The stat
    // comes as an argument, so a reward reaches the right one even if selectSlider has changed
    // meanwhile.
    stampFor(s) = nowStamp();
    MyPlayer& hub = MyPlayer::instance();
    switch (s) {
    case enumSelectSlider::HP:
        // The amount passed is the stat's whole maximum, not just the missing part.
        hub.AddHP(stat(StatEnum::MAX_HP), PlayerDeathReason{});
        break;
    case enumSelectSlider::FOOD:
        hub.AddFood(stat(StatEnum::MAX_FOOD));
        break;
    case enumSelectSlider::DINO_HP:
        if (addPetHP) addPetHP(pet().y);
        break;
    }
    show(panelAddStat, false);
    PlayerSounds::Current().Click();
}

void SlidersController::RewardVideoAddHp() {
    refill(enumSelectSlider::HP);
}
void SlidersController::RewardVideoAddFood() {
    refill(enumSelectSlider::FOOD);
}
void SlidersController::RewardVideoAddDinoHp() {
    refill(enumSelectSlider::DINO_HP);
}

// Target bar -----------------------------------------------------------------------------------

void TargetHP::Start() {
    Events::instance().AddListener<EventAttackObject>(this, &TargetHP::onAttack);
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void TargetHP::OnDestroy() {
    Events::instance().RemoveListener<EventAttackObject>(this, &TargetHP::onAttack);
}

void TargetHP::onAttack(const EventAttackObject& e) {
    if (engine::UiImage* bar = barImage.get())
        bar->setColour(e.objectType == AttackObjectType::resource ? glm::vec4(0.827f, 0.71f, 0.443f, 1)
                                                                  : glm::vec4(0.859f, 0.259f, 0.153f, 1));
    if (engine::GameObject* p = panel.get()) p->setActive(true);
    if (engine::Text* name = textName.get()) name->setText(e.name);
    // The animation starts from the value now on display, so a second hit in mid-animation carries
    // on without a jump. Each hit also restarts the full show time.
    m_from = sliderHP.get() ? sliderHP->value() : 0;
    m_to = e.maxValue > 0 ? e.curValue / e.maxValue : 0;
    m_animTime = 0;
    m_hideIn = SHOW_TIME;
}

void TargetHP::Update() {
    if (m_hideIn <= 0) return;
    const float dt = engine().time().deltaTime();
    if (m_animTime < 0.3f) {
        m_animTime = std::min(0.3f, m_animTime + dt);
        // Fast at first, then slowing: halfway, at 0.15 s, the sine is about 0.707, so a bar going
        // from 1.0 to 0.6 already stands near 0.717.
        const float t = std::sin(m_animTime / 0.3f * 1.5707964f); // sine ease-out
        if (engine::Slider* s = sliderHP.get()) s->setValue(m_from + (m_to - m_from) * t);
    }
    m_hideIn -= dt;
    if (m_hideIn <= 0)
        if (engine::GameObject* p = panel.get()) p->setActive(false);
}

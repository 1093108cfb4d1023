/*
 * Runs the ads chest from its window to its payout. OpenWindow builds the window from the layout
 * on first use and later shows the same one; Update then drives the watch button and countdown
 * from the player's stamp. ShowVideo only starts the video. The payout comes in separately through
 * VideoHasShown or PayWatchedVideo, and both end in pay, which writes the stamp, draws the reward
 * and hands it to the reward window. That stamp, parachuteChestUseTime, is the one state the
 * payout and the countdown share.
 */
#include "economy/NewAdsChest.h"

#include "economy/EconomyServices.h"
#include "economy/WindowParts.h"
#include "player/MyPlayer.h"
#include "services/AdsFrontEnd.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "core/ClickSound.h"
#include "core/Localization.h"
#include "core/MyLoad.h"
#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBindings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// 2022-03-03 00:00 as seconds of the epoch: the base of the device-clock stamps.
constexpr std::int64_t kStartTimeSeconds = 1646265600;

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Matches two whole names in any letter case. "CompsognathusEgg" is therefore no egg here and goes
// the way of an ordinary item.
bool isEgg(const std::string& name) {
    const std::string u = upper(name);
    return u == "CRYSTAL_EGG" || u == "EGGS";
}

// When the sprite cannot be found the image keeps the picture it already has.
void setSprite(engine::GameObject* o, const std::string& path) {
    auto* image = o ? o->getComponent<engine::UiImage>() : nullptr;
    if (!image) return;
    engine::SpriteRef s = engine::UiSystem::of(o->engine()).sprite(path);
    if (s) image->setSprite(std::move(s));
}

// Both bounds are inclusive. A range of one value, or a reversed one, gives lo without calling
// random, so the generator is never asked for an empty range.
int drawInt(const NewAdsChest::RandomInt& random, int lo, int hi) {
    return hi <= lo ? lo : random(lo, hi);
}

} // namespace

// The gold entry has to stay first: Draw reads entry 0 as gold and picks items from entry 1 on.
std::vector<possibleRewardItem> NewAdsChest::DefaultRewards() {
    return {{"GOLD", 20, 50}, {"Wood", 10, 20}, {"Stone", 10, 20}, {"Rope", 2, 5}, {"CompsognathusEgg", 1, 3}};
}

// A time one minute after the base gives 60. The clamp works in 64 bits before the cast, so a
// device clock set far off stops at the int32 limits instead of wrapping.
std::int32_t NewAdsChest::StampOf(TimePoint localNow) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(localNow.time_since_epoch()).count();
    return std::int32_t(std::clamp<std::int64_t>(seconds - kStartTimeSeconds, INT32_MIN, INT32_MAX));
}

// The sum is made in 64 bits, so a stamp near INT32_MAX cannot overflow. The comparison is strict:
// a stamp of 1000 opens the chest at 2201, not at 2200.
bool NewAdsChest::Available(std::int32_t useTime, TimePoint localNow, bool videoLoaded) {
    return videoLoaded && std::int64_t(useTime) + ADS_CHEST_REFRESH_TIME * 60 < std::int64_t(StampOf(localNow));
}

// With 1195 seconds left the label reads "19:55", and at exactly 0 it still reads "00:00",
// matching the strict test in Available. Once the wait is over it says "#Watch" even while the
// button is locked for want of a video.
std::string NewAdsChest::WatchLabel(std::int32_t useTime, TimePoint localNow, bool interactable) {
    const std::int64_t left = std::int64_t(useTime) + ADS_CHEST_REFRESH_TIME * 60 - StampOf(localNow);
    if (interactable || left < 0) return Localization::GetText("#Watch");
    // The minutes and seconds components of the span, as the wait shows them.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int((left / 60) % 60), int(left % 60));
    return buf;
}

// An empty list gives a payout without goods. The random source is passed in, so the draw itself
// depends on nothing but its arguments.
NewAdsChest::Payout NewAdsChest::Draw(const std::vector<possibleRewardItem>& rewards, const RandomInt& random) {
    Payout p;
    if (rewards.empty()) return p;
    const int r = drawInt(random, 0, 9);
    // Five of the ten values of r choose gold. A list with a single entry has no items to pick, so
    // it pays gold whatever r is.
    if (r <= 4 || rewards.size() < 2) {
        const possibleRewardItem& gold = rewards.front();
        p.goods.money.emplace_back("Gold", Currency::GOLD, drawInt(random, gold.amount_min, gold.amount_max), false);
        p.currency = Currency::GOLD;
        return p;
    }
    // With the five default entries the index runs from 1 to 4, which leaves out the gold entry.
    const possibleRewardItem& item = rewards[std::size_t(drawInt(random, 1, int(rewards.size()) - 1))];
    p.goods.items.emplace_back(item.itemName, drawInt(random, item.amount_min, item.amount_max), false);
    p.currency = Currency::ANCILLARY;
    return p;
}

void NewAdsChest::Awake() {
    if (!s_instance) s_instance = this;
}

void NewAdsChest::OpenWindow() {
    if (NewAdsChest* chest = Instance()) {
        chest->Open();
        return;
    }
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    auto bindings = std::make_shared<engine::UiBindings>();
    // The handlers look the chest up at the click, since the bindings are made before the
    // component exists.
    bindings->on("Watch", [] {
        if (NewAdsChest* c = Instance()) c->ShowVideo();
    });
    bindings->on("Close", [] {
        if (NewAdsChest* c = Instance()) c->Close();
    });
    engine::GameObject* root = engine::UiLayout::load(*e, "ui/ads_chest", bindings);
    if (!root) return;
    auto* chest = root->addComponent<NewAdsChest>();
    // These references have to be set before Open below, whose first run copies the reward
    // template.
    chest->Parachute = WindowParts::Child(root, "Panel/Parachute");
    chest->goldBlock = WindowParts::Child(root, "Panel/Rewards/Gold");
    chest->possibleRewardTemplate = WindowParts::Child(root, "Panel/Rewards/Template");
    if (engine::GameObject* w = WindowParts::Child(root, "Panel/Watch")) {
        chest->watchButton = w->getComponent<engine::Button>();
        chest->labelWatch = WindowParts::ChildText(w, "Label");
    }
    chest->Open();
}

// The reward widgets are built on the first opening only, so a later change to possibleReward
// needs its own call of RebuildPossibleRewards to be seen.
void NewAdsChest::Open() {
    if (!m_rebuilt) {
        m_rebuilt = true;
        RebuildPossibleRewards();
    }
    // Forgetting the last key makes the next Update write the label afresh.
    m_label = {};
    gameObject().setActive(true);
}

void NewAdsChest::Close() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick4();
    gameObject().setActive(false);
}

void NewAdsChest::ShowVideo() {
    AdsFrontEnd& ads = AdsFrontEnd::Current();
    if (!ads.IsRewardedVideoLoaded()) {
        ads.NoVideoMessage();
        return;
    }
    ads.ShowRewardedVideo("ParachuteRewardVideo");
}

// The new wait starts here, at the payout, and not when the player claims the reward. Without an
// engine neither the stamp nor a reward is given.
void NewAdsChest::pay(const std::vector<possibleRewardItem>& rewards) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    MyPlayer::instance().statistic.parachuteChestUseTime = StampOf(e->deviceTime().localNow());
    // Draw counts hi as a possible result, so range is given hi + 1.
    const Payout p = Draw(rewards, [e](int lo, int hi) { return e->random().range(lo, hi + 1); });
    EconomyServices::Get().rewards.Show(p.goods, p.currency, {PlayerAction::From::GoldGacha, "FromGoldGacha"});
}

void NewAdsChest::VideoHasShown() {
    pay(possibleReward);
    gameObject().setActive(false);
}

void NewAdsChest::PayWatchedVideo() {
    if (NewAdsChest* chest = Instance())
        chest->VideoHasShown();
    else
        pay(DefaultRewards());
}

// This only adds copies of the template and removes none; the m_rebuilt flag in Open keeps it from
// filling the row twice.
void NewAdsChest::RebuildPossibleRewards() {
    engine::GameObject* tmpl = possibleRewardTemplate.get();
    if (!tmpl) return;
    tmpl->setActive(true);
    // Hidden first, so the gold block shows only when the list has a gold entry.
    if (engine::GameObject* gold = goldBlock.get()) gold->setActive(false);
    const auto items = ParseObjects::instance().items();
    for (const possibleRewardItem& entry : possibleReward) {
        const std::string name = upper(entry.itemName);
        if (name == "GOLD") {
            if (engine::GameObject* gold = goldBlock.get()) {
                gold->setActive(true);
                setSprite(WindowParts::Child(gold, "Icon"), std::string(MyLoad::CurrencyIconPath(Currency::GOLD)));
            }
            continue;
        }
        engine::GameObject* widget = engine::UiLayout::instantiate(*tmpl, tmpl->transform().parent());
        if (!widget) continue;
        widget->setName("Reward " + entry.itemName);
        widget->setActive(true); // a copy comes as the layout has it, hidden like its template
        WindowParts::SetChildActive(widget, "ButtonInfo", false);
        // Eggs are shown with the currency's icon and skip the item lookup below.
        if (isEgg(entry.itemName)) {
            setSprite(WindowParts::Child(widget, "Icon"), std::string(MyLoad::CurrencyIconPath(Currency::CRYSTAL_EGG)));
            continue;
        }
        const ItemTemplate* item = items ? items->GetTemplate(entry.itemName) : nullptr;
        // An item without a template is logged, and its widget stays up with the picture it was
        // copied with.
        if (!item) {
            engine::Log::error("Error in item {}", entry.itemName);
            continue;
        }
        setSprite(WindowParts::Child(widget, "Icon"), "icon/" + entry.itemName);
    }
    tmpl->setActive(false);
}

// The parachute swings between -5 and 5 about z. The button is set each frame, while the label is
// made again only when its key changes.
void NewAdsChest::Update() {
    if (engine::GameObject* p = Parachute.get())
        p->transform().setLocalEulerAngles({0, 0, 5 * std::sin(float(engine().time().time()))});
    const auto now = engine().deviceTime().localNow();
    const std::int32_t stamp = MyPlayer::instance().statistic.parachuteChestUseTime;
    const bool available = Available(stamp, now, AdsFrontEnd::Current().IsRewardedVideoLoaded());
    if (engine::Button* b = watchButton.get()) b->setInteractable(available);
    if (engine::Text* label = labelWatch.get()) {
        const bool videosOff = AdsFrontEnd::Current().VideosOff();
        const LabelKey key{StampOf(now), stamp, available, videosOff};
        // This leaves Update on most frames, so work needed every frame has to stand above it.
        if (key == m_label) return; // the countdown moves once a second
        m_label = key;
        // The notice that videos are off takes precedence over the countdown.
        std::string text = videosOff ? Localization::GetText("#VideosOff") : WatchLabel(stamp, now, available);
        if (label->text() != text) label->setText(std::move(text));
    }
}

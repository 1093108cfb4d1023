/*
 * Ties the controls of a settings page to the values stored in MyGameManager. Change handlers
 * write the store, and most then pass the value on to the sound, the renderer, the services or
 * event listeners. The refreshes go the other way, reading the store and setting the controls,
 * mostly without notifying, so that a refresh is not taken for a player's change. Cloud slots,
 * gold, saving and the view go through one shared services object that may be absent, so its users
 * check for null first.
 */
#include "flow/PanelSettings.h"

#include "flow/PanelMenu.h"

#include "base/SceneLoader.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/MyMusic.h"
#include "core/MySound.h"
#include "core/WorldEvents.h"

#include "services/AdsFrontEnd.h"
#include "services/MyOpenURL.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"

#include <string>

namespace {
// Empty until SetServices is called, and shared by all panels.
std::shared_ptr<SettingsScreenServices>& services() {
    static std::shared_ptr<SettingsScreenServices> s;
    return s;
}

engine::Renderer* renderer() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<engine::Renderer>() : nullptr;
}

// The engine's quality levels; the default set when nothing draws (headless).
std::vector<std::string> qualityNames() {
    if (engine::Renderer* r = renderer()) return r->quality().names();
    return engine::QualitySettings().names();
}

// Sets the control without firing its change handler, which would write the value straight back to
// the store.
void show(engine::Slider* s, float value) {
    if (s && s->value() != value) s->setValueWithoutNotify(value);
}

void show(engine::Toggle* t, bool on) {
    if (t && t->isOn() != on) t->setIsOnWithoutNotify(on);
}

// Maps low..high onto 0..1: with low 10 and high 60, a value of 35 gives 25 / 50 = 0.5. The bounds
// must differ, and the casts keep the division from being done in integers.
float fraction(int value, int low, int high) {
    return float(value - low) / float(high - low);
}
} // namespace

void PanelSettings::SetServices(std::shared_ptr<SettingsScreenServices> s) {
    services() = std::move(s);
}

void PanelSettings::Awake() {
    Events::instance().AddListener<EventSetLang>(this, &PanelSettings::UpdateLang);
    DropdownQualityUpdateLang();
}

void PanelSettings::OnDestroy() {
    Events::instance().RemoveListener<EventSetLang>(this, &PanelSettings::UpdateLang);
}

void PanelSettings::OnEnable() {
    UpdateAll();
}

void PanelSettings::Init() {
    UpdateAll();
    if (engine::Text* t = teleportPrice.get()) t->setText(std::to_string(MyGameManager::teleportPrice));
}

void PanelSettings::UpdateLang(const EventSetLang&) {
    DropdownQualityUpdateLang();
}

// More than a redraw: the refreshes also apply the stored volumes, fog and quality level and raise
// the sensitivity event.
void PanelSettings::UpdateAll() {
    SliderMusicUpdate();
    SliderSoundUpdate();
    ToggleCloudSave();
    ToggleFogUpdae();
    ToggleAutoTargetUpdate();
    ToggleAutoDistanceUpdate();
    SliderAutoDistanceUpdate();
    SliderSensitivityUpdate();
    DropdownQualityUpdate();
    if (SettingsScreenServices* s = services().get()) show(toggleFirstView.get(), s->IsFirstPerson());
}

void PanelSettings::SliderMusicUpdate() {
    show(sliderMusic.get(), MyGameManager::musicVolume());
    MyMusic::volume(MyGameManager::musicVolume());
}

void PanelSettings::SliderSoundUpdate() {
    show(sliderSound.get(), MyGameManager::soundVolume());
    MySound::volume(MyGameManager::soundVolume());
}

void PanelSettings::ToggleCloudSave() {
    engine::GameObject* section = panelCloud.get();
    if (BuildSettings::Market != TargetMarket::GOOGLE) {
        if (section) section->setActive(false);
        return;
    }
    if (section) section->setActive(true);
    SettingsScreenServices* s = services().get();
    // Being signed in is not enough: the toggle is on only if the slot also has a cloud file name.
    const bool on = s && s->IsSignedIn() && !s->CloudFileName().empty();
    engine::Toggle* t = toggleCloud.get();
    if (!t || t->isOn() == on) return;
    // setIsOn is the notifying setter, unlike those in show, so the flag makes ToggleCloud ignore
    // this switch. It must be lowered again afterwards, or the player's own clicks would be
    // ignored too.
    toggleNotClick = true;
    t->setIsOn(on);
    toggleNotClick = false;
}

void PanelSettings::ToggleFogUpdae() {
    show(toggleFog.get(), MyGameManager::fog());
    if (engine::Renderer* r = renderer()) r->settings().fog = MyGameManager::fog();
}

void PanelSettings::ToggleAutoTargetUpdate() {
    show(toggleAutoTarget.get(), MyGameManager::autoTarget());
}

void PanelSettings::ToggleAutoDistanceUpdate() {
    // On means the player picks the draw distance by hand.
    const bool byHand = !MyGameManager::autoDistance();
    show(toggleAutoDistance.get(), byHand);
    if (engine::Slider* s = sliderAutoDistance.get()) s->setInteractable(byHand);
}

void PanelSettings::SliderAutoDistanceUpdate() {
    show(sliderAutoDistance.get(), fraction(MyGameManager::cameraDistance(), MyGameManager::MinCameraDistance,
                                            MyGameManager::MaxCameraDistance));
}

void PanelSettings::SliderSensitivityUpdate() {
    const int sensitivity = MyGameManager::cameraSesitivity();
    show(sliderSensitivity.get(),
         fraction(sensitivity, MyGameManager::MinCameraSesitivity, MyGameManager::MaxCameraSesitivity));
    // Raised on each refresh, even when the slider already shows the value, so listeners get the
    // stored sensitivity when the panel is enabled.
    Events::instance().Raise(EventCameraSesitivity(sensitivity));
}

void PanelSettings::DropdownQualityUpdate() {
    const int level = MyGameManager::qualityLevel();
    if (engine::Renderer* r = renderer())
        if (r->quality().level() != level) r->quality().setLevel(level);
    engine::Dropdown* d = dropdownQuality.get();
    // Until the options are filled there is no entry to select. The renderer already has its level
    // by now; only the display is skipped.
    if (!dropdownQualityInit || !d) return;
    if (d->value() != level) d->setValueWithoutNotify(level);
    // Rewritten even when the index is unchanged, since a language change replaces the texts under
    // the same index. The range check covers a stored level that has no option.
    if (engine::Text* caption = d->captionText())
        if (d->value() >= 0 && d->value() < int(d->options().size()))
            caption->setText(d->options()[std::size_t(d->value())].text);
}

void PanelSettings::DropdownQualityUpdateLang() {
    if (engine::Dropdown* d = dropdownQuality.get()) {
        d->clearOptions();
        std::vector<engine::Dropdown::Option> options;
        // Options keep the order of the quality names, so an option's index is its level. A name
        // "Low" would look up "#QualityLow".
        for (const std::string& name : qualityNames())
            options.push_back({Localization::GetText("#Quality" + name), nullptr});
        d->addOptions(std::move(options));
    }
    // Must be set before the refresh below, which otherwise returns before selecting anything.
    dropdownQualityInit = true;
    DropdownQualityUpdate();
}

// No file name is stored as an empty one, which turns cloud saving off for the slot.
void PanelSettings::SelectSlotToLoad(std::optional<std::string> fileName) {
    if (SettingsScreenServices* s = services().get()) s->SetCloudFileName(fileName.value_or(""));
    ToggleCloudSave();
}

void PanelSettings::SliderMusic(float value) {
    MyGameManager::musicVolume(value);
    SliderMusicUpdate();
}

void PanelSettings::SliderSound(float value) {
    MyGameManager::soundVolume(value);
    SliderSoundUpdate();
}

void PanelSettings::SliderSensitivity(float value) {
    const int span = MyGameManager::MaxCameraSesitivity - MyGameManager::MinCameraSesitivity;
    // The cast drops the fraction: with bounds 10 and 60, 0.5 gives 10 + 25 = 35 and 0.99 gives 10
    // + 49 = 59, so only a full slider reaches the maximum. The slider is not moved to the rounded
    // value here.
    MyGameManager::cameraSesitivity(MyGameManager::MinCameraSesitivity + int(value * float(span)));
    Events::instance().Raise(EventCameraSesitivity(MyGameManager::cameraSesitivity()));
}

void PanelSettings::SliderAutoDistance(float value) {
    MyGameManager::SetCameraDistancePercent(value);
    if (SettingsScreenServices* s = services().get()) s->DrawDistanceChanged();
}

void PanelSettings::ToggleFog(bool on) {
    MyGameManager::fog(on);
    ToggleFogUpdae();
}

void PanelSettings::ToggleAutoTarget(bool on) {
    MyGameManager::autoTarget(on);
}

void PanelSettings::ToggleAutoDistance(bool on) {
    // The toggle is the reverse of the stored flag: switched on, it stores false, and the refresh
    // then enables the distance slider.
    MyGameManager::autoDistance(!on);
    ToggleAutoDistanceUpdate();
}

void PanelSettings::DropdownQuality(int index) {
    MyGameManager::qualityLevel(index);
    if (SettingsScreenServices* s = services().get()) s->DrawDistanceChanged();
    // Applies the new level to the renderer through DropdownQualityUpdate and rereads the other
    // settings too.
    UpdateAll();
}

// The argument is ignored: each change flips the current view. UpdateAll sets this toggle
// silently, so a refresh never flips it.
void PanelSettings::ToggleFirstView(bool) {
    if (SettingsScreenServices* s = services().get()) s->SwitchView();
}

// The stored file name, not the argument, decides: a slot that has one loses it, and a slot
// without one leads to a sign-in or to the choice of a cloud slot.
void PanelSettings::ToggleCloud(bool) {
    if (toggleNotClick) return;
    SettingsScreenServices* s = services().get();
    if (s && !s->CloudFileName().empty()) {
        s->SetCloudFileName("");
        ToggleCloudSave();
        return;
    }
    // The choice may arrive after the panel is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    engine::Ref<PanelSettings> self(this);
    auto chosen = [self](std::optional<std::string> name) {
        if (PanelSettings* p = self.get()) p->SelectSlotToLoad(std::move(name));
    };
    if (!s || !s->IsSignedIn() || BuildSettings::Market != TargetMarket::GOOGLE) {
        // Nothing to pick from: the toggle goes back off and a sign-in starts.
        chosen(std::nullopt);
        if (s) s->SignIn();
        return;
    }
    s->SelectCloudSlot(chosen);
}

void PanelSettings::MoveToBed() {
    SettingsScreenServices* s = services().get();
    if (!s) return;
    // Gold equal to the price is enough; with less, the shop opens and nothing is moved or
    // charged.
    if (s->Gold() >= MyGameManager::teleportPrice) {
        s->TeleportToBed();
        s->TakeGold(MyGameManager::teleportPrice);
    } else {
        s->OpenShopCoins();
    }
}

// Static, so it can be handed to SaveGame as a callback that does not depend on this panel still
// existing.
void PanelSettings::AfterSave() {
    if (SettingsScreenServices* s = services().get()) {
        s->CloseOptionPanel();
        s->DeactivateTutorialController();
    }
    SceneLoader::LoadMenu();
}

void PanelSettings::SaveAndExit() {
    AdsFrontEnd::Current().ShowInterstitial("Save_And_Exit");
    SettingsScreenServices* s = services().get();
    if (!s) {
        // No save manager on this island: leave without saving rather than trap the player.
        AfterSave();
        return;
    }
    // Leaving for the menu is left to the AfterSave callback, not done here.
    s->SaveGame(&PanelSettings::AfterSave);
    s->DeactivateQuestMenu();
    const glm::vec3 p = s->PlayerPosition();
    s->AddExitAction(p.x, p.z);
}

void PanelSettings::FollowVK() {
    MyOpenURL::Current().OpenUrlVKontakte();
}
void PanelSettings::FollowFB() {
    MyOpenURL::Current().OpenUrlFacebook();
}

void PanelSettings::Feedback() {
    PanelMenu::Feedback();
}

#pragma once

#include "flow/SettingsScreenServices.h"

#include "core/SystemEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <optional>
#include <string>

/// The settings page of the island's game menu: shows and changes the stored settings, the
/// view, the current slot's cloud saving, and offers the move to bed and the save and exit to
/// the menu. Every value is read back from the stored settings on each refresh.
class PanelSettings : public engine::Component {
public:
    static void SetServices(std::shared_ptr<SettingsScreenServices> services);

    engine::Ref<engine::Slider> sliderSound, sliderMusic, sliderSensitivity, sliderAutoDistance;
    engine::Ref<engine::Dropdown> dropdownQuality;
    bool dropdownQualityInit = false;
    engine::Ref<engine::Toggle> toggleFog, toggleAutoTarget, toggleAutoDistance, toggleFirstView;
    engine::Ref<engine::GameObject> panelCloud;
    engine::Ref<engine::Toggle> toggleCloud;
    /// Raised while the screen itself switches toggleCloud.
    bool toggleNotClick = false;
    engine::Ref<engine::Text> teleportPrice;

    void Init();
    void UpdateAll();
    void UpdateLang(const EventSetLang&);
    void DropdownQualityUpdateLang();
    void SelectSlotToLoad(std::optional<std::string> fileName);

    // Refreshes.
    void SliderMusicUpdate();
    void SliderSoundUpdate();
    void ToggleCloudSave();
    void ToggleFogUpdae();
    void ToggleAutoTargetUpdate();
    void ToggleAutoDistanceUpdate();
    void SliderAutoDistanceUpdate();
    void SliderSensitivityUpdate();
    void DropdownQualityUpdate();

    // Change handlers, named after their controls.
    void SliderMusic(float value);
    void SliderSound(float value);
    void SliderSensitivity(float value);
    void SliderAutoDistance(float value);
    void ToggleFog(bool on);
    void ToggleAutoTarget(bool on);
    void ToggleAutoDistance(bool on);
    void DropdownQuality(int index);
    void ToggleFirstView(bool on);
    void ToggleCloud(bool on);
    void MoveToBed();
    void SaveAndExit();
    void FollowVK();
    void FollowFB();
    void Feedback();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void AfterSave();
};

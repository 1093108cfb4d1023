#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class Slider;
class Text;
class Texture;
class Toggle;
} // namespace engine

/// The developer panel over the island in debug builds: items, pets, currencies, bag size, health
/// and food, skills, frozen stats, the hour and the weather, the overlays, the no-ads flags,
/// teleport positions kept in the stored settings, test notifications and analytics events, and
/// a memory-pressure test. In any other build it removes its object when created and never shows.
class PanelAdmin : public engine::Component {
public:
    static constexpr std::string_view PositionsKey = "AdminPlayerPosition";
    static constexpr int MemoryLoadSide = 1024;

    engine::Ref<engine::GameObject> Back;
    engine::Ref<engine::Dropdown> itemDropDown;
    engine::Ref<engine::InputField> itemInputField;
    engine::Ref<engine::Toggle> ToggleSkillFireboll, ToggleSkillHeal, ToggleSkillSpeed;
    engine::Ref<engine::Toggle> ToggleInfinityStat;
    engine::Ref<engine::Slider> sliderHP, sliderFood, sliderEnergy;
    engine::Ref<engine::InputField> goldInputField, eggInputField, bagSizeInputField, timeInputField;
    engine::Ref<engine::Toggle> ToggleUseCustomWeather, ToggleRainNow;
    engine::Ref<engine::Dropdown> weatherDropDown, cloudDropDown;
    engine::Ref<engine::Toggle> ToggleUseConsole, ToggleUseFPS, ToggleMemoryLoad, ToggleNoAds, ToggleNoAdsAB;
    engine::Ref<engine::Dropdown> petDropDown;
    bool FillItemDropDownIsinit = false;
    bool FillPetDropDownIsinit = false;
    engine::Ref<engine::Text> textPosition;
    engine::Ref<engine::Dropdown> positionDropDown;
    /// Fixed teleport points placed in the scene; they come first in the position list.
    std::vector<engine::Ref<engine::GameObject>> points;
    /// The memory-pressure test's allocations.
    std::vector<std::shared_ptr<engine::Texture>> textureToLoad;
    /// At most this many test textures (4 MiB each) are held; switching the test off frees them.
    std::size_t memoryLoadCap = 64;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
    void UpdateAll();

    // Commands, each bound to its control in the layout.
    void ItemDropDownOnValueChanged(int index);
    void BtnAddItem();
    void BtnDropAll();
    void BtnRemoveAll();
    void ToggleSkillFirebollOnValueChanged(bool on);
    void ToggleSkillHealOnValueChanged(bool on);
    void ToggleSkillSpeedOnValueChanged(bool on);
    void ResetSkillCD();
    void ToggleInfinityStatOnValueChanged(bool on);
    void SliderHPOnValueChanged(float value);
    void SliderFoodOnValueChanged(float value);
    void SliderEnergyOnValueChanged(float value);
    void BtnSetGold();
    void BtnSetEgg();
    void BtnBagSize();
    void BtnSetTime();
    void ToggleUseCustomWeatherOnValueChanged(bool on);
    void ToggleRainNowOnValueChanged(bool on);
    void WeatherDropDownOnValueChanged(int index);
    void CloudDropDownOnValueChanged(int index);
    void ToggleConsoleOnValueChanged(bool on);
    void ToggleFPSOnValueChanged(bool on);
    void BtnAddPet();
    void BtnAddPosition();
    void BtnDeletePosition();
    void BtnTeleportPosition();
    void ToggleNoAdsOnValueChanged(bool on);
    void ToggleNoAdsABOnValueChanged(bool on);
    void GenerateTestPush();
    void GenerateTestEvent();
    void ToggleMemoryLoadOnValueChanged(bool on);
    void UnlockAllBlueprints();
    /// Opens the quest page over the panel.
    void BtnQuests();

    /// The position list's entries: the scene points in order, then the stored positions.
    std::vector<glm::vec3> Positions() const;
    /// "(1.0, 2.0, 3.0)": the vector as the position list shows it.
    static std::string VectorText(const glm::vec3& v);
    /// A whole decimal number, the whole text; none otherwise.
    static std::optional<int> ReadInt(std::string_view text);
    /// A decimal number with "." or "," as separator, the whole text; none otherwise.
    static std::optional<float> ReadNumber(std::string_view text);

private:
    void FillItemDropDown();
    void FillPetDropDown();
    void FillPositionDropDown();
    /// The weather updater's table; not in the Part's lists, so refreshed at every show.
    void FillWeatherDropDown();
    void SetSkill(int skill, bool on);
    /// The input's number, or none with an error line naming the command.
    std::optional<int> InputInt(const engine::Ref<engine::InputField>& field, std::string_view command) const;
    void SetCurrency(int currency, const engine::Ref<engine::InputField>& field, std::string_view command);

    bool m_memoryLoadRunning = false;
};

#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <functional>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;
class UiImage;
} // namespace engine
struct EventAttackObject;
struct EventTamePetUpdateHP;
struct EventUpdateFood;
struct EventUpdateHP;

/// The stat bars: the player's health and food and the pet's health, each with its "+" button,
/// and on the HUD's copy the trailing health bar and the refill panel, which refills a stat for
/// a rewarded video (once per stat every 10 minutes of the device's clock) or for gold.
class SlidersController : public engine::Component {
public:
    enum class enumSelectSlider { HP = 0, FOOD = 1, DINO_HP = 2 };

    static constexpr float CRITICAL_VALUE = 0.5f;
    static constexpr int BASE_PRICE_HP = 100, BASE_PRICE_FOOD = 60, BASE_PRICE_PET = 50;
    static constexpr int kVideoWaitSeconds = 10 * 60;

    static SlidersController* Instance() { return s_instance.get(); }
    /// The pet's health and its maximum, and the feeding of health to it; none without pets.
    static inline std::function<glm::vec2()> petHealth;
    static inline std::function<void(float)> addPetHP;
    /// The shop on its coins page, when the game has the shop.
    static inline std::function<void()> openCoinShop;

    float sliderHight = 30;
    engine::Ref<engine::UiImage> HPBar, HPBarUnder, FoodBar, petHPBar;
    engine::Ref<engine::GameObject> HPAddButton, FoodAddButton, petHPAddButton, petHPPad;
    engine::Ref<engine::GameObject> panelAddStat;
    engine::Ref<engine::RectTransform> panelBtnAboveSlider;
    engine::Ref<engine::Button> buttonAds, buttonBuy;
    engine::Ref<engine::Text> priceLabel, labelWatch;
    enumSelectSlider selectSlider = enumSelectSlider::HP;
    int calculatedPrice = 0;

    /// Whole seconds from 2022-03-03 00:00 to the device's local time point.
    static int StampOf(std::chrono::system_clock::time_point localNow);
    /// The gold for a full refill: the missing fraction times the base price, halves to even.
    static int PriceFor(float value, float max, int basePrice);

    void AddHPButton();
    void AddFoodButton();
    void AddPetHPButton();
    /// The "+" of a copy of the bars outside the HUD: a usable item in the bag is used here;
    /// otherwise the HUD's copy opens its refill panel and the game menu closes for it.
    void AddHPButtonForwarder();
    void AddFoodButtonForwarder();
    void AddPetHPButtonForwarder();
    void BtnAddStatYes();
    void BtnBuyRefill();
    void BtnAddStatNo();
    void RewardVideoAddHp();
    void RewardVideoAddFood();
    void RewardVideoAddDinoHp();
    void CalculatePrice();
    void UpdateAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateHP();
    void UpdateFood();
    void UpdatePet();
    void onHP(const EventUpdateHP&) { UpdateHP(); }
    void onFood(const EventUpdateFood&) { UpdateFood(); }
    void onPet(const EventTamePetUpdateHP&) { UpdatePet(); }
    void openPanel(enumSelectSlider stat);
    void refill(enumSelectSlider stat);
    int& stampFor(enumSelectSlider stat);
    int nowStamp() const;

    static engine::Ref<SlidersController> s_instance;
    bool m_abovePosIsInit = false;
    glm::vec2 m_abovePos{0};
};

/// The bar that briefly shows the health of the resource or creature the player just hit.
class TargetHP : public engine::Component {
public:
    static constexpr float SHOW_TIME = 3.0f;
    engine::Ref<engine::Slider> sliderHP;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::UiImage> barImage;
    engine::Ref<engine::GameObject> panel;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void onAttack(const EventAttackObject& e);
    float m_hideIn = 0;
    float m_from = 0, m_to = 0, m_animTime = 1;
};

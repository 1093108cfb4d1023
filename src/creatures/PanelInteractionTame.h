#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine
struct EventTameNewPet;
struct EventTamePetDie;
struct EventTamePetUpdateHP;

/// The pet's controls on the HUD while a pet is out: mount, stance, heal with an item from the
/// bag, and pat (shown only close by). Every half second it checks which of them can be used.
/// Mounting goes through the island's pet service, which switches the riding controls.
class PanelInteractionTame : public engine::Component {
public:
    static constexpr float WAIT_TIME = 0.5f;
    static constexpr float TAME_DIST = 1600; ///< squared XZ distance within which the player may mount

    static PanelInteractionTame* Instance() { return s_instance.get(); }

    engine::Ref<engine::Button> btnSaddle, btnSwichPetType, btnNursePet, btnPat;
    engine::Ref<engine::UiImage> stanceImage;
    std::array<std::string, 3> spritePetType; ///< one picture per stance
    engine::Ref<engine::Text> stanceHintText;
    engine::Ref<engine::GameObject> stanceHintPanel;

    /// The pet left: dismount, remove its object, hide the pet buttons.
    void PetDie();
    void BtnSaddleClick();
    void BtnUnSaddleClick();
    void BtnSwithPetTypeClick();
    void AddPetHPButton();
    void BtnPatPet();
    void UpdateButtonsVisible(bool on);
    /// The half-second check of which buttons can be used.
    void CheckSaddleDistance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void onNewPet(const EventTameNewPet&);
    void onPetDie(const EventTamePetDie&);
    void onPetChanged(const EventTamePetUpdateHP&);
    void updateStanceImage();

    float m_untilPoll = WAIT_TIME;
    float m_hintLeft = 0;
    static engine::Ref<PanelInteractionTame> s_instance;
};

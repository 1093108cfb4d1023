/*
 * Keeps the pet buttons in step with the pet held by PetKeeper. Events show or hide the buttons as
 * a pet arrives or leaves, and a check that Update runs every WAIT_TIME decides which can be
 * pressed and whether the pat button shows. The stance lives in the pet's type; updateStanceImage
 * turns it into a picture and a hint that Update hides again. Mounting and dismounting are passed
 * on to PetKeeper.
 */
#include "creatures/PanelInteractionTame.h"

#include "base/TutorialController.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetPictures.h"
#include "creatures/PetSurroundings.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCharacter.h"
#include "world/SceneIsland.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

engine::Ref<PanelInteractionTame> PanelInteractionTame::s_instance;

namespace {

constexpr float kHintSeconds = 4;

// Acts only on a change, so the repeated checks do not set the same state again and again; null is
// ignored.
void show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
// Takes either a game object or a component, in which case the component's whole object is
// switched. An empty reference does nothing.
template <class T> void show(const engine::Ref<T>& r, bool on) {
    if (T* c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            show(c, on);
        else
            show(&c->gameObject(), on);
    }
}
void interactable(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get(); button && button->interactable() != on) button->setInteractable(on);
}

// Height is left out, so a pet high above the player still counts as near. The result is squared
// and must be compared with squared limits.
float xzDistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

void PanelInteractionTame::Awake() {
    s_instance = engine::Ref<PanelInteractionTame>(this);
}

void PanelInteractionTame::OnDestroy() {
    if (s_instance.get() == this) s_instance = {};
}

void PanelInteractionTame::OnEnable() {
    m_untilPoll = WAIT_TIME;
    Events::instance().AddListener<EventTameNewPet>(this, &PanelInteractionTame::onNewPet);
    Events::instance().AddListener<EventTamePetDie>(this, &PanelInteractionTame::onPetDie);
    Events::instance().AddListener<EventTamePetUpdateHP>(this, &PanelInteractionTame::onPetChanged);
    UpdateButtonsVisible(PetKeeper::Instance().pet.IsInit());
    // Hidden until the first check, WAIT_TIME from now, has measured the distance to the pet.
    show(btnPat, false);
    updateStanceImage();
}

void PanelInteractionTame::OnDisable() {
    Events::instance().RemoveListener<EventTameNewPet>(this, &PanelInteractionTame::onNewPet);
    Events::instance().RemoveListener<EventTamePetDie>(this, &PanelInteractionTame::onPetDie);
    Events::instance().RemoveListener<EventTamePetUpdateHP>(this, &PanelInteractionTame::onPetChanged);
}

void PanelInteractionTame::Update() {
    const float dt = engine().time().deltaTime();
    // The time is counted down inside the condition, so the panel is hidden once, on the frame
    // that crosses zero; after that the first test fails and nothing is done.
    if (m_hintLeft > 0 && (m_hintLeft -= dt) <= 0) show(stanceHintPanel, false);
    m_untilPoll -= dt;
    if (m_untilPoll > 0) return;
    // Starts a full interval again instead of making up lost time, so a long frame causes one
    // check, not several.
    m_untilPoll = WAIT_TIME;
    CheckSaddleDistance();
}

void PanelInteractionTame::UpdateButtonsVisible(bool on) {
    // The pat button is not in this group because it depends on distance; CheckSaddleDistance
    // shows it, and the callers that remove the pet hide it themselves.
    show(btnSaddle, on);
    show(btnSwichPetType, on);
    show(btnNursePet, on);
}

void PanelInteractionTame::onNewPet(const EventTameNewPet&) {
    PlayerPet& pet = PetKeeper::Instance().pet;
    // A pet that cannot attack is set to INDIFFERENT before the picture is drawn. The stance
    // button is also disabled for it in CheckSaddleDistance, so it stays that way.
    if (pet.template_ && !pet.template_->tame.can_attack) pet.type = PlayerPetType::INDIFFERENT;
    UpdateButtonsVisible(pet.IsInit());
    updateStanceImage();
}

void PanelInteractionTame::onPetDie(const EventTamePetDie&) {
    PetDie();
}

// Both ways out (death and close) announce the change: no pet, no buttons.
void PanelInteractionTame::onPetChanged(const EventTamePetUpdateHP&) {
    // With a pet still out this is an ordinary health change, and the next check updates the heal
    // button.
    if (PetKeeper::Instance().pet.IsInit()) return;
    UpdateButtonsVisible(false);
    show(btnPat, false);
}

void PanelInteractionTame::PetDie() {
    BtnUnSaddleClick();
    UpdateButtonsVisible(false);
    show(btnPat, false);
}

void PanelInteractionTame::updateStanceImage() {
    const PlayerPet& pet = PetKeeper::Instance().pet;
    const int stance = int(pet.type);
    // The range test protects the index into spritePetType, which has three entries. The picture
    // is set even without a pet, but the hint below needs one.
    if (engine::UiImage* i = stanceImage.get(); i && stance >= 0 && stance < 3)
        i->setSprite(PetPictures::Named(spritePetType[std::size_t(stance)]));
    if (!pet.IsInit()) return;
    show(stanceHintPanel, true);
    // Each change of stance starts the full time again, so quick presses keep the hint open.
    m_hintLeft = kHintSeconds;
    if (engine::Text* t = stanceHintText.get())
        t->setText(Localization::GetText("#DinoStance" + std::to_string(stance)));
}

void PanelInteractionTame::BtnSwithPetTypeClick() {
    PlayerPet& pet = PetKeeper::Instance().pet;
    // Steps through 0, 1, 2 and back to 0, matching the three pictures.
    pet.type = PlayerPetType((int(pet.type) + 1) % 3);
    PlayerSounds::Current().SwitchPetType(int(pet.type));
    updateStanceImage();
}

void PanelInteractionTame::CheckSaddleDistance() {
    PetKeeper& keeper = PetKeeper::Instance();
    const PlayerPet& pet = keeper.pet;
    const bool active = pet.IsInit();
    // Healing needs both a pet below full health and an item in the bag with the HP stat.
    interactable(btnNursePet, active && pet.HP < pet.MAX_HP() &&
                                  MyPlayer::instance().items.GetItemWithStat(StatEnum::HP) != nullptr);
    interactable(btnSwichPetType, active && pet.template_ && pet.template_->tame.can_attack);
    const PetSurroundings& world = PetSurroundings::Current();
    const auto pose = world.PetPose();
    // Without a loaded island or a pet pose there is no distance to measure, so the mount and pat
    // buttons keep their last state.
    if (!world.IslandLoaded() || !pose) return;
    const float d2 = xzDistanceSquared(pose->first, world.player().position);
    // TAME_DIST is already squared: 1600 means 40 units on the ground.
    interactable(btnSaddle, active && pet.template_ && pet.template_->tame.can_ride && d2 <= TAME_DIST);
    // Patting reaches 5 units beyond the creature's stopping distance: a stopping distance of 3
    // gives 8, compared as 64.
    const float reach = pet.template_ ? float(pet.template_->properties.stopping_distance) + 5 : 5;
    show(btnPat, active && d2 <= reach * reach);
}

void PanelInteractionTame::BtnSaddleClick() {
    PetKeeper::Instance().Saddle();
    // The tutorial moves on only if it is waiting at the mounting step; mounting at other times
    // leaves it alone.
    if (MyPlayer::instance().tutorial.DinoQuestTutorialStep == TutorialManager::DinoMountUp)
        TutorialController::Current().NextStepDino();
}

void PanelInteractionTame::BtnUnSaddleClick() {
    // PetDie calls this whether or not the pet is ridden, so it must do nothing when the player is
    // on foot.
    if (!PetKeeper::Instance().pet.isRiding) return;
    PetKeeper::Instance().UnSaddle();
}

void PanelInteractionTame::AddPetHPButton() {
    MyPlayer& hub = MyPlayer::instance();
    if (PlayerItemsTemplate* stack = hub.items.GetItemWithStat(StatEnum::HP)) hub.UseItemPet(stack);
}

void PanelInteractionTame::BtnPatPet() {
    const auto pose = PetSurroundings::Current().PetPose();
    SceneIsland* island = SceneIsland::instance();
    // The pose is read again at the press, since the pet may have gone after the last check showed
    // the button.
    if (!pose || !island) return;
    island->BlockAndLook(pose->first, 3);
    if (engine::GameObject* player = island->player.get())
        if (auto* motor = player->getComponent<ThirdPersonCharacter>()) motor->StartPat();
}

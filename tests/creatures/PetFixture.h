/*
 * Builds a small world for pet tests: land, sea, the player's rig and the pet service, joined to
 * the process-wide PetKeeper. A test puts a pet out with summonAt, moves it or the player
 * directly, lets time pass with seconds, and reads the result from the pet, its object or the
 * collected toasts. The constructor resets the shared keeper and installs it, and the destructor
 * undoes this, so two such worlds must not live at once.
 */
#pragma once

#include "CreatureFixture.h"

#include "creatures/AnimalComponentManager.h"
#include "creatures/NPCCollection.h"
#include "creatures/PanelInteractionRide.h"
#include "creatures/PetController.h"
#include "creatures/PetKeeper.h"
#include "base/PlayerPets.h"
#include "creatures/TameManager.h"

#include "player/PlayerRig.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "support/StaticBox.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <string>
#include <vector>

namespace pettest {

/// The creature world with the real player rig standing on its land, the island's pet service
/// and riding controls, and a sea whose surface (a "Water" trigger at y = 0) and floor
/// (y = -12) lie beyond the shore at x = 150.
struct PetWorld : creaturetest::CreatureWorld {
    engine::Input* input = nullptr;
    PlayerRig rig;
    TameManager* tame = nullptr;
    PanelInteractionRide* ride = nullptr;
    std::vector<std::string> toasts;

    PetWorld() {
        auto in = std::make_unique<engine::Input>();
        // The harness takes ownership on the next line, so only this plain pointer is left for
        // hold to use.
        input = in.get();
        harness->addSystem(std::move(in));
        engine::PhysicsWorld& physics = *harness->system<engine::PhysicsWorld>();
        PlayerLayers::name(physics);
        // The boxes are given by centre and full size: the land spans x from -200 to 150 with its
        // top at y = 0, and the sea floor goes on from 150 to 400 with its top at -12.
        box("Land", {-25, -0.5f, 0}, {350, 1, 400}, 0, false);
        box("SeaFloor", {275, -12.5f, 0}, {250, 1, 400}, 0, false);
        box("Sea", {275, 0, 0}, {250, 0.02f, 400}, PlayerLayers::Water, true);
        rig = PlayerRig::build(harness.engine(), nullptr, {0, 0.05f, 0});
        MyPlayer::instance().tutorial.tutorialQuest = true;
        engine::GameObject* pets = harness->createObject("TameManager");
        tame = pets->addComponent<TameManager>();
        tame->playerObject = rig.player;
        engine::GameObject* controls = harness->createObject("RideControls", &pets->transform());
        ride = controls->addComponent<PanelInteractionRide>();
        controls->setActive(false);
        tame->rideControls = controls;
        player = rig.player;
        PetKeeper::Instance().Reset();
        // As on the island, the keeper answers for the player's pets.
        PlayerPets::Install(&PetKeeper::Instance());
        Events::instance().AddListener<EventSystemMsg>(this, &PetWorld::onToast);
        harness.frames(2);
    }
    // Events outlives this object, so the listener has to go before the world does, or a later
    // message would call into a destroyed one.
    ~PetWorld() {
        Events::instance().RemoveListener<EventSystemMsg>(this, &PetWorld::onToast);
        PlayerPets::Install(nullptr);
        PetKeeper::Instance().Reset();
    }
    void onToast(const EventSystemMsg& e) { toasts.push_back(e.msg); }

    engine::GameObject* box(const char* name, glm::vec3 centre, glm::vec3 size, int layer, bool trigger) {
        return testsupport::staticBox(harness.engine(), name, centre, size, layer, trigger);
    }

    // The name must be in the loaded table, since an unknown one gives a null pointer and the
    // result is dereferenced here.
    static const NPCTemplate& npc(const std::string& name) {
        return *ParseObjects::instance().npcs()->GetTemplateByName(name);
    }
    PlayerPet& pet() { return PetKeeper::Instance().pet; }
    /// Owns the creature and makes it the active pet at that point.
    PetController* summonAt(const std::string& name, glm::vec3 at) {
        PetKeeper& k = PetKeeper::Instance();
        k.petCollection.BuyPet(npc(name), NPCColorEnum::NORMAL);
        k.pet.SetPet(name, NPCColorEnum::NORMAL, float(npc(name).stats.max_hp), at, {1, 0, 0, 0});
        // The controller is read only after these frames, which give TameManager time to bring the
        // pet's object into the world.
        harness.frames(2);
        return tame->petController;
    }
    engine::GameObject* petObject() { return tame->Pet.get(); }
    // Without a pet object this is a point far outside the world, so a check that the pet is near
    // fails instead of reading through null.
    glm::vec3 petAt() { return petObject() ? petObject()->transform().position() : glm::vec3(1e9f); }
    void hold(engine::Key k, bool down) {
        if (down)
            input->next().key(k).press();
        else
            input->next().key(k).release();
    }
    // Runs whole steps of 0.02 and drops the rest: 0.05 gives two steps, and less than 0.02 gives
    // none.
    void seconds(double s) {
        const int n = int(s / 0.02);
        for (int i = 0; i < n; ++i)
            harness.step(0.02);
    }
    // Moves the character controller along with the transform, so that both agree on the position
    // when the next step runs.
    void putPlayer(glm::vec3 at) {
        rig.player->transform().setPosition(at);
        if (rig.character && rig.character->characterController)
            rig.character->characterController->teleport(at);
    }
    // Needs a pet that is out, because its object is used unchecked; only the controller may be
    // absent.
    void movePet(glm::vec3 at) {
        petObject()->transform().setPosition(at);
        if (PetController* c = tame->petController; c && c->cc) c->cc->teleport(at);
    }
    std::string text(const char* key) { return Localization::GetText(key); }
};

} // namespace pettest

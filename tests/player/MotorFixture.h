#pragma once

#include "PlayerFixture.h"

#include "player/PlayerRig.h"

#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "support/StaticBox.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>

/// The player's rig on a flat ground 200 across (top at y = 0 unless told) with a collision world and the
/// input system; the hub is fresh, its tutorial over. Frames are 1/60 s; physics steps 0.02 s.
struct MotorWorld : PlayerFixture {
    engine::PhysicsWorld* world = nullptr;
    engine::Input* input = nullptr;
    PlayerRig rig;

    explicit MotorWorld(glm::vec3 start = {0, 0.05f, 0}, float groundTop = 0)
        : PlayerFixture(playerItemTable("")) {
        auto w = std::make_unique<engine::PhysicsWorld>();
        world = w.get();
        h->addSystem(std::move(w));
        auto in = std::make_unique<engine::Input>();
        input = in.get();
        h->addSystem(std::move(in));
        PlayerLayers::name(*world);
        box("Ground", {0, groundTop - 0.5f, 0}, {200, 1, 200});
        rig = PlayerRig::build(h.engine(), nullptr, start);
        hub().tutorial.tutorialQuest = true;
        h.frames(2);
    }
    engine::GameObject* box(const char* name, glm::vec3 centre, glm::vec3 size, int layer = 0,
                            bool trigger = false) {
        return testsupport::staticBox(h.engine(), name, centre, size, layer, trigger);
    }
    /// A water surface object at that height over the whole ground.
    void water(float surface) { box("Sea", {0, surface, 0}, {400, 0.02f, 400}, PlayerLayers::Water, true); }
    ThirdPersonCharacter& motor() { return *rig.character; }
    UserControlPerson& control() { return *rig.control; }
    glm::vec3 position() const { return rig.player->transform().position(); }
    void hold(engine::Key k, bool down) {
        if (down)
            input->next().key(k).press();
        else
            input->next().key(k).release();
    }
    void seconds(double s) { h.runScaledSeconds(s); }
};

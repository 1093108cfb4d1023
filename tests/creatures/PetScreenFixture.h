#pragma once

#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "game/GameComponents.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "player/MyPlayer.h"

#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

namespace pettest {

/// A fresh hub, no pets, the shipped tables and the game's layout components, with the test's
/// island around the pets; put back as found afterwards.
inline void freshPets(engine::testing::Harness& h, PetSurroundings& island) {
    ParseObjects::instance().clearAll();
    Events::instance().ClearAllListeners();
    RegisterGameComponents();
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    MyPlayer::NewGame();
    PetKeeper::Instance().Reset();
    PetSurroundings::Install(&island);
}

inline void leavePets() {
    PetSurroundings::Install(nullptr);
    PetKeeper::Instance().Reset();
    MyPlayer::NewGame();
}

} // namespace pettest

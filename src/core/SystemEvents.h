#pragma once

#include "core/GameEvent.h"

/// Family of the messages about the application rather than the game world.
struct SystemEvents : GameEvent {
    /// Games-service sign-in finished.
    static void GPGSLogin(bool authenticated);
};

/// The game language changed; texts refresh.
struct EventSetLang : SystemEvents {};

/// Games-service sign-in finished; true when signed in.
struct EventGPGSLogin : SystemEvents {
    explicit EventGPGSLogin(bool authenticated) : authenticated(authenticated) {}
    bool authenticated;
};

#pragma once

/// Root of every message carried by the event bus. It has no fields; the virtual destructor is
/// what lets the bus dispatch on a message's run-time class.
struct GameEvent {
    virtual ~GameEvent() = default;
};

#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <cstdint>

/// The marker of a piece with a limited life: the seconds it has left, and a part of the piece
/// that grows toward its end (a farm's crop ripens as its time runs out).
class PieceCountdown : public engine::Component {
public:
    engine::Ref<engine::GameObject> grows; ///< scaled up from a sprout to full height
    std::int64_t total = 0;                ///< the piece's whole life, in seconds
    std::int64_t secondsLeft = 0;

    /// Shows the seconds left; the part grows with the time gone.
    void SetTimer(std::int64_t seconds);
    /// A piece put back in the pool takes its marker along.
    void OnDisable() override;
};

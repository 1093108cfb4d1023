#pragma once

#include "engine/objects/Component.h"

enum class AttractorType : int { meat = 0, eags = 1 };

/// Marks food a creature walks to and eats: a carcass ("Pray") or eggs.
class AnimalAttractor final : public engine::Component {
public:
    AttractorType type = AttractorType::meat;
};

/*
 * Writes the identity rotation afresh on every update, undoing inherited turns.
 */
#include "environment/NoRotation.h"

#include "engine/objects/Transform.h"

void NoRotation::Update() {
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

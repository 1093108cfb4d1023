/*
 * Deactivates the component's own object when Start runs.
 */
#include "flow/HideOnPlay.h"

#include "engine/objects/GameObject.h"

void HideOnPlay::Start() {
    gameObject().setActive(false);
}

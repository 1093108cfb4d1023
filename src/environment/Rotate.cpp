/*
 * Reads the object's angles once at start, then adds to its own copy and writes that back each
 * frame, so turns made elsewhere are overwritten.
 */
#include "environment/Rotate.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += engine().time().deltaTime() * kDegreesPerSecond;
    transform().setEulerAngles(angle);
}

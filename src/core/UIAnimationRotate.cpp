/*
 * Turns its object about Axis by one frame's step, then waits Delay before the next; zero turns it
 * every frame.
 */
#include "core/UIAnimationRotate.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"

void UIAnimationRotate::Awake() {
    NextDelay = engine().time().time() + Delay;
}

void UIAnimationRotate::Update() {
    const double now = engine().time().time();
    if (now < NextDelay) return;
    NextDelay = now + Delay;
    transform().rotateAround(Axis, Speed * 10 * engine().time().deltaTime());
}

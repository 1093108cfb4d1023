/*
 * Removes the object in Awake without any test; nonImmediate only chooses the moment.
 */
#include "core/DestroyIfNotDebugOrEditor.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

void DestroyIfNotDebugOrEditor::Awake() {
    if (nonImmediate)
        engine().destroy(&gameObject());
    else
        engine().destroyImmediate(&gameObject());
}

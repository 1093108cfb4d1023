/*
 * Reads each renderer's current property block, changes only the three colours and writes it back,
 * so the block's other values survive; it runs once, in Start.
 */
#include "environment/InstancedColors.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"

void InstancedColors::Start() {
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        props = r->propertyBlock();
        props.setColor("_OverwrittenVertexColorR", ColorForVertexR);
        props.setColor("_OverwrittenVertexColorG", ColorForVertexG);
        props.setColor("_OverwrittenVertexColorB", ColorForVertexB);
        r->setPropertyBlock(props);
    }
}

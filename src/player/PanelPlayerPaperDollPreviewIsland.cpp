/*
 * Builds a small filming stage and fills it with a look-alike of the player. Build lays out a
 * container with a character root and a camera facing it, and leaves the container off. ShowCopyOf
 * clears the root, clones the model's visible tree under it and gives the clone its own animator
 * and pose component, so it moves independently of the real character. The preview widget reaches
 * the stage through Instance, switches the container and turns the root.
 */
#include "player/PanelPlayerPaperDollPreviewIsland.h"

#include "player/PlayerRigPose.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

engine::Ref<PanelPlayerPaperDollPreviewIsland> PanelPlayerPaperDollPreviewIsland::s_instance;

namespace {

// Copies the visible structure of one object and its children: placement, activity, mesh and
// materials. Behaviour is left behind; the copy is only looked at.
engine::GameObject* copyTree(engine::Engine& e, const engine::GameObject& from, engine::Transform* parent) {
    // Each copy keeps its source's name, which the path lookups in ShowCopyOf depend on.
    engine::GameObject* to = e.createObject(from.name(), parent);
    to->setLayer(from.layer());
    engine::Transform& t = to->transform();
    t.setLocalPosition(from.transform().localPosition());
    t.setLocalRotation(from.transform().localRotation());
    t.setLocalScale(from.transform().localScale());
    if (auto* f = from.getComponent<engine::MeshFilter>())
        to->addComponent<engine::MeshFilter>(f->sharedMesh());
    if (auto* r = from.getComponent<engine::MeshRenderer>())
        to->addComponent<engine::MeshRenderer>()->setSharedMaterials(r->sharedMaterials());
    for (engine::Transform* child : from.transform().children())
        copyTree(e, child->gameObject(), &t);
    // The object's own flag is copied, not its state in the hierarchy: armour that is hidden stays
    // hidden, while parts under a switched-off model keep their own flags and show once the copy's
    // top is switched on.
    to->setActive(from.activeSelf());
    return to;
}

// Gives null when the path leads nowhere, so a model without that limb leaves the matching pose
// reference empty.
engine::GameObject* part(engine::GameObject& model, const char* path) {
    engine::Transform* t = model.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void PanelPlayerPaperDollPreviewIsland::Awake() {
    s_instance = this;
}

void PanelPlayerPaperDollPreviewIsland::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void PanelPlayerPaperDollPreviewIsland::ShowCopyOf(const engine::GameObject& model) {
    engine::GameObject* root = characterRoot.get();
    if (!root) return;
    // The previous copy has to go before the new one is added, or two figures would share the
    // root.
    for (engine::Transform* child : root->transform().children())
        engine().destroy(&child->gameObject());
    engine::GameObject* copy = copyTree(engine(), model, &root->transform());
    // copyTree also took over the model's local placement. Position and rotation are cleared so
    // that the copy stands exactly on the root; its scale is kept.
    copy->transform().setLocalPosition(glm::vec3(0));
    copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // The model's own flag may be off at this moment, but the preview has to show the copy
    // regardless.
    copy->setActive(true);
    auto* animator = copy->addComponent<engine::Animator>();
    animator->loadController("data/animators/Player");
    animator->applyRootMotion = false;
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto* pose = copy->addComponent<PlayerRigPose>();
    pose->animator = animator;
    pose->model = copy;
    // These paths mirror the hierarchy that PlayerRig::build creates, so a limb renamed or moved
    // there must be changed here too.
    pose->hips = part(*copy, "Hips");
    pose->spine = part(*copy, "Hips/Spine");
    pose->legL = part(*copy, "Hips/LegL");
    pose->legR = part(*copy, "Hips/LegR");
    pose->armL = part(*copy, "Hips/Spine/ArmL");
    pose->armR = part(*copy, "Hips/Spine/ArmR");
}

PanelPlayerPaperDollPreviewIsland* PanelPlayerPaperDollPreviewIsland::Build(engine::Engine& e,
                                                                            engine::Transform* parent) {
    engine::GameObject* stage = e.createObject("PaperDollStage", parent);
    auto* island = stage->addComponent<PanelPlayerPaperDollPreviewIsland>();
    engine::GameObject* container = e.createObject("Container", &stage->transform());
    // A world position, so the height stays 4000 wherever the parent stands; the root and the
    // camera below are placed relative to it.
    container->transform().setPosition({0, 4000, 0});
    engine::GameObject* root = e.createObject("CharacterRoot", &container->transform());
    engine::GameObject* cam = e.createObject("CharacterCamera", &container->transform());
    // Full length with room above the head, facing the character's front.
    cam->transform().setLocalPosition({0, 0.95f, 4.0f});
    // The camera stands 4 units along +Z, so a half turn about Y makes it look back at the root.
    cam->transform().setLocalEulerAngles({2, 180, 0});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->fieldOfView = 34;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 12;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.16f, 0.19f, 0.23f, 1};
    // Filmed into a picture of its own, never onto the screen: this one until the character
    // screen's picture sizes it to itself.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(kPictureSize.x, kPictureSize.y);
    island->characterCamera = camera;
    island->container = container;
    island->characterRoot = root;
    container->setActive(false);
    return island;
}

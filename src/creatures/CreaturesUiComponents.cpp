/*
 * Makes the riding panel available to UI layouts: the function registered here adds the panel,
 * reads its sprites and ties its controls to it by attribute. Clicks go to the panel through
 * linkButton, while held buttons get a RideButtonHold that passes on press and release. The link
 * callbacks written here hold a Ref to the panel, not a raw pointer.
 */
#include "creatures/CreaturesUiComponents.h"

#include "creatures/PanelInteractionRide.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <string>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

/// A riding button that acts while it is held: up, down or attack.
class RideButtonHold final : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler {
public:
    enum class Kind { Up, Down, Attack };
    engine::Ref<PanelInteractionRide> panel;
    Kind kind = Kind::Up;

    void onPointerDown(engine::PointerEventData&) override {
        PanelInteractionRide* p = panel.get();
        // The Ref can be empty, as when no panel was set; the press is then ignored.
        if (!p) return;
        switch (kind) {
        case Kind::Up:
            p->BtnMoveUpPointerDown();
            break;
        case Kind::Down:
            p->BtnMoveDownPointerDown();
            break;
        case Kind::Attack:
            p->BtnActionDown();
            break;
        }
    }
    void onPointerUp(engine::PointerEventData&) override {
        PanelInteractionRide* p = panel.get();
        if (!p) return;
        // Up and down share one release call, so the panel is not told which of the two was let
        // go.
        kind == Kind::Attack ? p->BtnActionUp() : p->BtnMovePointerUp();
    }
};

void linkHold(UiLoadContext& c, PanelInteractionRide* panel, const char* attribute,
              RideButtonHold::Kind kind) {
    // An attribute the layout leaves out simply gives no hold button.
    if (!c.has(attribute)) return;
    engine::Ref<PanelInteractionRide> ref(panel);
    c.link(attribute, [ref, kind](engine::GameObject& o) {
        auto* hold = o.addComponent<RideButtonHold>();
        // The component is added when the callback runs, and takes the panel from the Ref at that
        // moment.
        hold->panel = ref.get();
        hold->kind = kind;
    });
}

} // namespace

void RegisterCreaturesUiComponents() {
    engine::UiLayout::registerComponent("PanelInteractionRide", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInteractionRide>();
        linkRef(c, p, "btnMoveUp", &PanelInteractionRide::btnMoveUp);
        linkRef(c, p, "btnMoveDown", &PanelInteractionRide::btnMoveDown);
        linkRef(c, p, "btnRun", &PanelInteractionRide::btnRun);
        linkRef(c, p, "btnUnSaddle", &PanelInteractionRide::btnUnSaddle);
        linkRef(c, p, "btnAction", &PanelInteractionRide::btnAction);
        linkRef(c, p, "imgAction", &PanelInteractionRide::imgAction);
        linkRef(c, p, "imgActionCD", &PanelInteractionRide::imgActionCD);
        if (c.has("spSword")) p->spSword = c.ui.sprite(c.text("spSword"));
        if (c.has("spSwordAttack")) p->spSwordAttack = c.ui.sprite(c.text("spSwordAttack"));
        linkButton(c, p, "btnUnSaddle", &PanelInteractionRide::BtnUnSaddleClick);
        linkButton(c, p, "btnRun", &PanelInteractionRide::BtnRunClick);
        linkButton(c, p, "btnAction", &PanelInteractionRide::BtnActionClick);
        // The attribute may list several paths, and each becomes a pending link that adds its
        // object to groundControls when it runs; with no links list they are dropped.
        for (const std::string& path : words(c.text("groundControls"))) {
            engine::Ref<PanelInteractionRide> ref(p);
            UiLoadContext::PendingLink link{&c.object, path, [ref](engine::GameObject& o) {
                                                if (PanelInteractionRide* self = ref.get())
                                                    self->groundControls.emplace_back(&o);
                                            }};
            if (c.links) c.links->push_back(std::move(link));
        }
        linkHold(c, p, "btnMoveUp", RideButtonHold::Kind::Up);
        linkHold(c, p, "btnMoveDown", RideButtonHold::Kind::Down);
        // btnAction has both a click link above and this hold, so BtnActionDown and BtnActionUp
        // come in addition to BtnActionClick.
        linkHold(c, p, "btnAction", RideButtonHold::Kind::Attack);
    });
}

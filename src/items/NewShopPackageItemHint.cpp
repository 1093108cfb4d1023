/*
 * Fills the item pop-up from the current template and shows it in two steps: the panel becomes
 * active at alpha 0, then a short delayed call raises alpha to 1. The template and, where wanted,
 * the live stack have to be set before ShowHint, which does nothing without a panel or a template.
 * Parts are found by name under the panel, and a missing one is skipped.
 */
#include "items/NewShopPackageItemHint.h"

#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace {

engine::GameObject* part(engine::GameObject& panel, const char* name) {
    engine::Transform* t = panel.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

void setText(engine::GameObject& panel, const char* name, const std::string& text) {
    if (engine::GameObject* o = part(panel, name))
        if (auto* t = o->getComponent<engine::Text>()) t->setText(text);
}

// Text of nothing but blanks gives an empty string; the early return also keeps npos out of the
// length arithmetic below.
std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \n\r\t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \n\r\t");
    return s.substr(first, last - first + 1);
}

} // namespace

void NewShopPackageItemHint::ShowHint() {
    engine::GameObject* panel = HintPanel.get();
    if (!panel || !template_) return;
    panel->setActive(false);
    auto* group = panel->getComponent<engine::CanvasGroup>();
    if (group) group->setAlpha(0);
    const ItemTemplate& item = *template_;
    setText(*panel, "ItemName", item.GetNameLocalization());
    setText(*panel, "Description", item.GetDescriptionLocalization());
    if (engine::GameObject* icon = part(*panel, "Icon"))
        if (auto* image = icon->getComponent<engine::UiImage>())
            image->setSprite(engine::UiSystem::of(engine()).sprite("icon/" + item.itemName));
    // The line breaks are added even when a part is empty, so empty actions and durability give
    // "\nstats\n", which trimming turns into "stats".
    std::string stats = item.GetActionsLocalization() + "\n" + item.GetStatsLocalization() + "\n" +
                        (liveItem ? liveItem->GetDurabilityLocalization() : item.GetDurabilityLocalization());
    setText(*panel, "Stats", trimmed(std::move(stats)));
    panel->setActive(true);
    // A frame later the texts have their sizes: only then does the pop-up show, never half laid out.
    if (group) {
        // The group may be destroyed before the delay ends; the Ref then gives null and the call
        // does nothing.
        engine::Ref<engine::CanvasGroup> ref(group);
        engine::Tweens::of(engine())
            .delayedCall(0.01f,
                         [ref] {
                             if (engine::CanvasGroup* g = ref.get()) g->setAlpha(1);
                         })
            ->setUnscaled();
    }
}

void NewShopPackageItemHint::HideHint() {
    if (engine::GameObject* panel = HintPanel.get()) panel->setActive(false);
}

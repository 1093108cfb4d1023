/*
 * Shows the comfort total against the next threshold, as figures and a bar, along with the level.
 * While enabled it listens for pieces being placed or removed and refreshes two frames later, once
 * the manager's own one-frame delay has passed. It keeps no comfort figures itself and asks
 * ComfortManager each time.
 */
#include "player/ComfortPanel.h"

#include "player/ComfortManager.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <algorithm>
#include <string>

using namespace engine::links;

engine::Ref<ComfortPanel> ComfortPanel::s_instance;

void ComfortPanel::Awake() {
    s_instance = this;
}

void ComfortPanel::OnDestroy() {
    // Clears the slot only if it still points here, so a replacement panel stays registered.
    if (s_instance.get() == this) s_instance.reset();
}

void ComfortPanel::OnEnable() {
    Events::instance().AddListener(this, &ComfortPanel::OnBuildingSpawn);
    Events::instance().AddListener(this, &ComfortPanel::OnBuildingDespawn);
    if (engine::GameObject* bar = comfortBarPanel.get()) bar->setActive(true);
    // Changes made while the panel was disabled were not heard, so the figures are read afresh.
    UpdateSlider();
}

void ComfortPanel::OnDisable() {
    Events::instance().RemoveListener(this, &ComfortPanel::OnBuildingSpawn);
    Events::instance().RemoveListener(this, &ComfortPanel::OnBuildingDespawn);
}

// The comfort recomputes a frame after a change; the bar reads it the frame after that.
void ComfortPanel::OnBuildingSpawn(const EventBuildingSpawn&) {
    invokeAfterFrames([this] { UpdateSlider(); }, 2);
}

void ComfortPanel::OnBuildingDespawn(const EventBuildingDespawn&) {
    invokeAfterFrames([this] { UpdateSlider(); }, 2);
}

void ComfortPanel::UpdateSlider() {
    ComfortManager* comfort = ComfortManager::instance();
    if (!comfort) return;
    // Has to come before the threshold query, which reads the total cached by this call.
    const int total = comfort->GetTotalComfort();
    const int level = comfort->GetComfortLevel();
    const int next = comfort->GetNextComfortLevelLim();
    // A total of 23 shows 23/30 at level 2; 57 is past the last threshold and shows 50/50 with a
    // full bar.
    const int shown = std::min(total, next);
    if (engine::Text* t = counterText.get()) t->setText(std::to_string(shown) + "/" + std::to_string(next));
    if (engine::Text* t = levelText.get()) t->setText(std::to_string(level));
    // A negative total leaves the bar empty, and a threshold of 0 is kept out of the division.
    if (engine::UiImage* bar = progressBar.get()) bar->setFillAmount(next > 0 ? float(std::max(shown, 0)) / float(next) : 0.f);
}

void RegisterComfortPanel() {
    engine::UiLayout::registerComponent("ComfortPanel", [](engine::UiLoadContext& c) {
        auto* p = c.object.addComponent<ComfortPanel>();
        linkObject(c, p, "comfortBarPanel", &ComfortPanel::comfortBarPanel);
        linkRef(c, p, "levelText", &ComfortPanel::levelText);
        linkRef(c, p, "counterText", &ComfortPanel::counterText);
        linkRef(c, p, "progressBar", &ComfortPanel::progressBar);
    });
}

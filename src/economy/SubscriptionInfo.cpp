/*
 * Shows and hides the info panel; both calls do nothing while Panel is empty.
 */
#include "economy/SubscriptionInfo.h"

#include "engine/objects/GameObject.h"

void SubscriptionInfo::PanelShow() {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
}

void SubscriptionInfo::PanelHide() {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

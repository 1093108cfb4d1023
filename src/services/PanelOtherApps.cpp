/*
 * Fills a scrolling parent with one row per entry of the other-apps manager each time the window
 * is enabled. Rows are copied from a template the first time and kept by index for later openings.
 * The manager's isInit decides whether rows or the not-available line are seen; a list that
 * arrives while the window is open shows at the next enabling.
 */
#include "services/PanelOtherApps.h"

#include "services/OtherAppManager.h"
#include "services/PanelOtherAppsSlotTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

void PanelOtherApps::Show() {
    gameObject().setActive(true);
}

void PanelOtherApps::Hide() {
    gameObject().setActive(false);
}

void PanelOtherApps::OnEnable() {
    // Shown first and hidden by list() only when there is a list to lay out.
    if (engine::GameObject* t = txtNotWork.get()) t->setActive(true);
    list();
}

void PanelOtherApps::list() {
    if (!_otherAppManager) _otherAppManager = &OtherAppManager::instance();
    OtherAppManager& apps = *_otherAppManager;
    if (!apps.isInit) return;
    engine::GameObject* templ = template_.get();
    engine::RectTransform* parent = content.get();
    if (!templ || !parent) return;
    if (engine::GameObject* t = txtNotWork.get()) t->setActive(false);
    // The rows made before are reused; the list does not change within a run.
    const std::size_t count = apps.OtherApps.size();
    // Three rows of 120 make the content 360 high; its width is kept.
    parent->setSizeDelta({parent->sizeDelta().x, rowHeight * float(count)});
    for (std::size_t i = 0; i < count; ++i) {
        // A row is also made again when its object no longer exists.
        if (i >= m_rows.size() || !m_rows[i].get()) {
            engine::GameObject* copy = engine::UiLayout::instantiate(*templ, &parent->gameObject().transform());
            if (!copy) return;
            copy->setName(gameObject().name() + " " + std::to_string(i));
            copy->transform().setLocalScale(glm::vec3(1));
            if (i >= m_rows.size()) m_rows.resize(i + 1);
            m_rows[i] = copy->getComponent<PanelOtherAppsSlotTemplate>();
        }
        PanelOtherAppsSlotTemplate* row = m_rows[i].get();
        if (!row) continue;
        row->gameObject().setActive(true);
        if (auto* r = row->gameObject().getComponent<engine::RectTransform>())
            r->setAnchoredPosition({r->anchoredPosition().x, -rowHeight * float(i)});
        // A row already bound to this entry is left alone, so reopening does not ask for its icon
        // again.
        if (row->appTemplate != &apps.OtherApps[i]) row->Init(&apps.OtherApps[i]);
    }
}

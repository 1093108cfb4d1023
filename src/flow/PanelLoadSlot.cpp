/*
 * Keeps a load-window slot in step with its record, read from disk or imported from the cloud, and
 * hands that record to the menu on a tap.
 */
#include "flow/PanelLoadSlot.h"

#include "flow/CloudSlotImport.h"
#include "services/GPGSLogin.h"
#include "flow/PanelMenu.h"
#include "flow/SaveController.h"

#include "core/BuildSettings.h"

#include "engine/objects/GameObject.h"

void PanelLoadSlot::UpdateSlot() {
    PanelMenuSlot::UpdateSlot();
    if (engine::GameObject* b = btnCloudLoad.get())
        b->setActive(BuildSettings::Market == TargetMarket::GOOGLE && GPGSLogin::authenticated());
    if (engine::GameObject* m = isLast.get()) m->setActive(SaveController::CurrentSlot() == id);
}

void PanelLoadSlot::HideSlot() {
    PanelMenuSlot::HideSlot();
    // The base method leaves the button alone, so an emptied slot is made untappable here.
    SetBtn(false);
}

void PanelLoadSlot::ClickSlot() {
    // With no record the menu gets null and starts island 0.
    if (PanelMenu* m = panelMenu.get()) m->Load(id, data ? &*data : nullptr);
}

void PanelLoadSlot::LoadFromCloud() {
    engine::Ref<PanelLoadSlot> self(this);
    CloudSlotImport::Start(id, [self](SlotRecordPtr record) {
        if (PanelLoadSlot* s = self.get()) s->LoadFromCloudDataCallBack(record);
    });
}

void PanelLoadSlot::LoadFromCloudDataCallBack(const SlotRecordPtr& record) {
    // The game is not started: the player taps the slot to load it.
    const auto* r = dynamic_cast<const SaveLoadRecord*>(record.get());
    // A null or differently typed record leaves the slot as it was.
    if (!r) return;
    data = r->record;
    UpdateSlot();
}

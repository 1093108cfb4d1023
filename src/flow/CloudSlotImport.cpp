/*
 * Runs the import as a chain of callbacks: pick a cloud file, read it, ask if the slot is in use,
 * then write. Each step carries the slot and the caller's callback on to the next, and a step that
 * cannot go on reports a null record instead.
 */
#include "flow/CloudSlotImport.h"

#include "core/BuildSettings.h"
#include "core/Localization.h"
#include "flow/ConfirmationDialog.h"
#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "services/SlotStore.h"

#include <memory>

namespace {

void write(int slot, const std::string& name, const SlotRecordPtr& record,
           const CloudSlotImport::Done& done) {
    // The slot is bound only now: binding it before the game read back would have the slot's
    // next save overwrite that cloud game even when the import failed or was declined.
    SlotStore& slots = SlotStore::Current();
    slots.SetCloudFileName(slot, name);
    // The name is bound before the save, so the slot already points to its cloud file when the
    // record is written.
    slots.Save(slot, record, false);
    if (done) done(record);
}

} // namespace

void CloudSlotImport::Start(int slot, Done done) {
    // Shared because both the failure path and the success path hold the same callback through
    // several nested steps. An empty callback is allowed and is tested before each call.
    auto finish = std::make_shared<Done>(std::move(done));
    auto fail = [finish] {
        if (*finish) (*finish)(nullptr);
    };
    if (!GPGSLogin::authenticated() || BuildSettings::Market != TargetMarket::GOOGLE) {
        fail();
        // The import has already been reported as ended here; signing in does not resume it, so
        // the player has to start it again.
        GPGSLogin::Login();
        return;
    }
    GPGSSave::instance().SelectSlotToLoad([slot, finish, fail](std::optional<std::string> name) {
        if (!name || name->empty()) return fail();
        GPGSSave::instance().LoadFromCloud(
            *name,
            [slot, name = *name, finish, fail](SlotRecordPtr record) {
                if (!record) return fail();
                // A free slot has nothing to lose and is written without a question.
                if (!SlotStore::Current().IsUsed(slot)) return write(slot, name, record, *finish);
                ConfirmationDialog::Current().Ask(Localization::GetText("#CloudImportReplacesSlot"),
                                                  [slot, name, record, finish, fail](bool yes) {
                                                      if (yes)
                                                          write(slot, name, record, *finish);
                                                      else
                                                          fail();
                                                  });
            },
            [](std::optional<std::string>) {});
    });
}

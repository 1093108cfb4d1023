/*
 * Checks once per run whether the cross-promotion config asks for an update. Start loads the
 * document and passes any config it gets to Apply, which picks the entry with this bundle id, lets
 * the controller decide on it against BundleVersion and shows the matching box. The chosen entry
 * stays in currentGameInfo because the box's button reads the store id from it later.
 */
#include "flow/UpdatePrompt.h"

#include "flow/MessageBox.h"
#include "flow/PanelMenu.h"

#include "core/BuildSettings.h"
#include "core/LocalizationPackage.h"
#include "services/CrossPromoDocument.h"
#include "services/MyOpenURL.h"
#include "services/UpdateNotificatorController.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace {

// The terms name their versions {0} and {1}; anything else in them stays as written.
std::string withVersions(std::string text, const std::string& first, const std::string& second = {}) {
    // Each search resumes after the inserted value, so a value that contains its own mark cannot
    // loop forever. "{0} to {1}" with 0.1.0 and 0.2.0 gives "0.1.0 to 0.2.0"; without a second
    // value, {1} is simply removed.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", first}, {"{1}", second}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

std::string term(const char* key) {
    return PanelMenu::UpperTerm(LocalizationPackage::instance().GetTermTranslation(key));
}

} // namespace

std::string UpdatePrompt::BundleIdentifier() {
    return BuildSettings::bundle();
}

void UpdatePrompt::Start() {
    if (Started) return;
    // Set before loading, so a load that yields no config is not retried by a later Start.
    Started = true;
    Lumoret::CrossPromo::CrossPromoDocument::Load([](std::optional<Lumoret::CrossPromo::CrossPromoConfig> cfg) {
        if (cfg) Apply(*cfg);
    });
}

void UpdatePrompt::Apply(const Lumoret::CrossPromo::CrossPromoConfig& cfg) {
    currentGameInfo.reset();
    const std::string id = BundleIdentifier();
    for (const auto& game : cfg.Games) {
        if (game.BundleId != id) continue;
        // Two entries with this id leave no way to choose, so the first is dropped as well and no
        // prompt appears.
        if (currentGameInfo) {
            engine::Log::error("update check: more than one entry for {}", id);
            currentGameInfo.reset();
            return;
        }
        currentGameInfo = game;
    }
    if (!currentGameInfo) return;
    const auto prompt = UpdateNotificatorController::Decide(*currentGameInfo, BundleVersion);
    if (!prompt) {
        engine::Log::error("update check: a version does not read");
        return;
    }
    MessageBox* box = MessageBox::Instance();
    if (!box || *prompt == UpdateNotificatorController::Prompt::None) return;
    if (*prompt == UpdateNotificatorController::Prompt::Forced) {
        forceUpdateMessage = true;
        // Here {0} is the latest version, whereas the recommended message below puts the installed
        // one in {0} and the latest in {1}.
        box->ShowInfoMessage(term("UPDATE_HEADER"), withVersions(term("UPDATE_FORCED"), currentGameInfo->LatestVersion),
                             &UpdatePrompt::GoToMarketAndExit, term("UPDATE_HEADER"), true, false);
        return;
    }
    engine::Log::error("update recommended");
    box->ShowMessage(term("UPDATE_HEADER"),
                     withVersions(term("UPDATE_MESSAGE"), BundleVersion, currentGameInfo->LatestVersion),
                     &UpdatePrompt::GoToMarketAndExit, nullptr, term("UPDATE_HEADER"), true);
}

void UpdatePrompt::GoToMarketAndExit() {
    forceUpdateMessage = false;
    if (currentGameInfo) MyOpenURL::Current().OpenURL(currentGameInfo->PlayMarketId);
    if (engine::Engine* e = engine::Engine::current()) e->quit();
}

/*
 * Asks for consent and runs the caller's callback once the question is settled. Init comes first:
 * it notes whether a choice is missing and starts the country look-up. Show then either closes at
 * once or builds the layout, whose buttons write to Settings. Each of these ways out passes
 * through close, which destroys the layout and runs the callback.
 */
#include "services/ConsentDialog.h"

#include "services/ConsentSettings.h"
#include "services/GeoCountry.h"
#include "services/MyOpenURL.h"

#include "core/BuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UiBindings.h"
#include "engine/ui/UiLayout.h"

using Pelk::GDPR::Settings;

namespace {

void setActive(engine::GameObject* root, std::string_view path, bool on) {
    if (engine::Transform* t = root ? root->transform().find(path) : nullptr) t->gameObject().setActive(on);
}

std::string site(std::string_view page) {
    std::string root = BuildSettings::makerSiteRoot;
    // Pages begin with a slash, so a root ending in one would give "//en/terms".
    if (!root.empty() && root.back() == '/') root.pop_back();
    return root + std::string(page);
}

} // namespace

ConsentDialog::~ConsentDialog() {
    if (engine::GameObject* r = m_root.get()) m_engine.destroy(r);
}

void ConsentDialog::Init() {
    m_needShow = !Settings::ConsentIsSelect();
    if (!m_needShow) return;
    // The reply may come after Show, which then goes by the region stored so far.
    GeoCountry::Load([](std::optional<GeoData> reply) {
        if (!reply) return; // the stored region (default: inside) decides
        engine::Log::info("geo look-up:{}", reply->ToString());
        Settings::InEU(Settings::Check(reply->countryCode));
    });
}

void ConsentDialog::Show(bool force, std::function<void()> callback) {
    if (m_isShow) return;
    // Stored before the early exits below, since close is what runs it. A call made while the
    // dialog is open is ignored together with its callback.
    actionAfterClose = std::move(callback);
    if (!force && (!m_needShow || !Settings::InEU())) {
        close();
        return;
    }
    if (!m_root) {
        auto bindings = std::make_shared<engine::UiBindings>();
        bindings->on("Accept", [this] { ClickBtnAccept(); });
        bindings->on("Ok", [this] { ClickBtnOk(); });
        bindings->on("Terms", [this] { OpenTermsPage(); });
        bindings->on("Privacy", [this] { OpenPrivacyPage(); });
        engine::GameObject* root = engine::UiLayout::load(m_engine, "ui/consent", bindings);
        if (!root) {
            engine::Log::error("the consent dialog cannot be shown");
            close();
            return;
        }
        // Keeps the dialog up if the scene changes before the player answers.
        m_engine.dontDestroyOnLoad(root);
        m_root = root;
    }
    m_isShow = true;
    m_root.get()->setActive(true);
    refresh();
}

void ConsentDialog::refresh() {
    const bool consent = Settings::Consent();
    setActive(m_root.get(), "Panel/Accept/Check", consent);
    setActive(m_root.get(), "Panel/Ok/Enabled", consent);
}

void ConsentDialog::ClickBtnAccept() {
    // Read before the choice is marked as made, because that changes what Consent returns. Outside
    // the region with nothing chosen it is true and flips to false; marked first, it would read
    // the stored default 0 and flip to true.
    const bool consent = !Settings::Consent();
    Settings::ConsentIsSelect(true);
    Settings::Consent(consent);
    refresh();
}

void ConsentDialog::ClickBtnOk() {
    // OK is always usable: without the switch on, it declines.
    if (!Settings::ConsentIsSelect()) {
        Settings::ConsentIsSelect(true);
        Settings::Consent(false);
    }
    close();
}

void ConsentDialog::close() {
    m_isShow = false;
    if (engine::GameObject* r = m_root.get()) m_engine.destroy(r);
    m_root = nullptr;
    GeoCountry::Clear();
    // Moved out and cleared before the call, with the dialog already closed, so the callback may
    // call Show again with a new callback.
    if (auto run = std::move(actionAfterClose)) {
        actionAfterClose = nullptr;
        run();
    }
}

void ConsentDialog::OpenTermsPage() {
    MyOpenURL::Current().OpenURL(site("/en/terms"));
}

void ConsentDialog::OpenPrivacyPage() {
    MyOpenURL::Current().OpenURL(site("/en/privacy"));
}

void ConsentDialog::OpenHref() {
    // Without a page of its own the text's link is the privacy page, never nothing.
    if (href.empty())
        OpenPrivacyPage();
    else
        MyOpenURL::Current().OpenURL(href);
}

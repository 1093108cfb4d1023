#pragma once

#include "services/GDPRCanvas.h"

#include "engine/objects/Object.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

/// The consent dialog: asked once, of players in the consent region, before the ads start. The
/// accept switch flips the stored choice; OK closes with whatever is chosen, so closing without
/// the switch on declines.
class ConsentDialog final : public GDPRCanvas {
public:
    explicit ConsentDialog(engine::Engine& engine) : m_engine(engine) {}
    ~ConsentDialog() override;

    void Init() override;
    void Show(bool force, std::function<void()> callback) override;
    void ClickBtnAccept();
    void ClickBtnOk();
    void OpenTermsPage();
    void OpenPrivacyPage();
    void OpenHref() override;

    bool isShow() const { return m_isShow; }
    bool needShow() const { return m_needShow; }
    /// The page the consent text's links open; empty: the privacy page.
    std::string href;

private:
    void refresh();
    void close();

    engine::Engine& m_engine;
    bool m_isShow = false;
    bool m_needShow = false;
    std::function<void()> actionAfterClose;
    engine::Ref<engine::GameObject> m_root;
};

#include "flow/Logo.h"

#include "base/MApplication.h"
#include "flow/AppSession.h"
#include "flow/MenuController.h"
#include "base/SceneLoader.h"

#include "services/AdsFrontEnd.h"
#include "services/ConsentSettings.h"
#include "services/GDPRCanvas.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"

void Logo::Start() {
    MApplication::instance();
    AppSession::Start();
    GDPRCanvas::instance().Init();
    // While the logo shows, the loader and the menu load ahead: after the hand-over they all come
    // in on the next frame instead of one a frame.
    engine().scenes().preloadScene("SceneLoader");
    MenuController::Preload(engine().scenes());
    m_scheduled = invoke([this] { handOver(); }, 0.3f);
}

void Logo::Update() {
    if (m_handedOver || !input || input->touchCount() == 0)
        return;
    if (input->getTouch(0).phase == engine::TouchPhase::Began && Pelk::GDPR::Settings::ConsentIsSelect()) {
        cancelInvoke(m_scheduled);
        handOver();
    }
}

void Logo::handOver() {
    if (m_handedOver)
        return;
    m_handedOver = true;
    GDPRCanvas::instance().Show(false, [] {
        AdsFrontEnd::Current().Init();
        SceneLoader::LoadMenu();
    });
}

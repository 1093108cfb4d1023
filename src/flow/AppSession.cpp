/*
 * Opens the analytics session and readies push messages once per process, then leaves callbacks
 * that end the session at quit and pass focus changes to the link opener.
 */
#include "flow/AppSession.h"

#include "core/DoOnMainThread.h"

#include "services/Analytics.h"
#include "services/MyOpenURL.h"
#include "services/PushController.h"

void AppSession::Start() {
    static bool started = false;
    if (started) return;
    // Set before the services are called, so a nested call returns at once.
    started = true;
    Analytics::Current().StartSession();
    PushController::Current().Init();
    DoOnMainThread::SetQuitStep(&AppSession::QuitStep);
    DoOnMainThread::SetFocusStep([](bool hasFocus) { MyOpenURL::Current().OnFocusChanged(hasFocus); });
}

void AppSession::QuitStep() {
    Analytics::Current().EndSession();
}

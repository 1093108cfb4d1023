/*
 * Logs three lifecycle callbacks at error level, naming the callback but not the object.
 */
#include "core/WhoTouchMeDebug.h"

#include "engine/log/Log.h"

void WhoTouchMeDebug::OnEnable() {
    engine::Log::error("OnEnable");
}

void WhoTouchMeDebug::OnDisable() {
    engine::Log::error("OnDisable");
}

void WhoTouchMeDebug::OnDestroy() {
    engine::Log::error("OnDestroy");
}

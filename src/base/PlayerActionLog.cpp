/*
 * Keeps the action log in one holder that Install() sets and Current() reads.
 */
#include "base/PlayerActionLog.h"

#include "core/Installed.h"

namespace {
Installed<PlayerActionLog> g_log;
}

PlayerActionLog& PlayerActionLog::Current() {
    return g_log.get();
}
void PlayerActionLog::Install(PlayerActionLog* p) {
    g_log.set(p);
}

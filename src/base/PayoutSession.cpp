/*
 * Current() falls back to g_none, so callers get a session even before Install().
 */
#include "base/PayoutSession.h"

namespace {
PayoutSession g_none;
PayoutSession* g_current = nullptr;
} // namespace

PayoutSession& PayoutSession::Current() {
    return g_current ? *g_current : g_none;
}

void PayoutSession::Install(PayoutSession* session) {
    g_current = session;
}

/*
 * Keeps a pointer that is never null, since installing null selects a built-in empty capture.
 */
#include "environment/ScreenCapture.h"

namespace {
ScreenCapture g_none;
ScreenCapture* g_current = &g_none;
} // namespace

ScreenCapture& ScreenCapture::Current() {
    return *g_current;
}

void ScreenCapture::Install(ScreenCapture* capture) {
    g_current = capture ? capture : &g_none;
}

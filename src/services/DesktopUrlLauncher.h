#pragma once

#include <string>

/// Hands a web link to the desktop's link handler ("xdg-open"), started with an argument vector,
/// never through a shell; it does not wait for the handler. App links (store and social app
/// schemes) have no handler on a desktop and are not passed on. False when nothing was started.
bool OpenUrlOnDesktop(const std::string& url);

#pragma once

#include "core/GameEvent.h"

/// Family of the messages of the banner and other-apps services.
struct QvEvents : GameEvent {};

/// The download of the banner list failed.
struct EventsBannerError : QvEvents {};

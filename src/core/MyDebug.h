#pragma once

#include "core/Color.h"

#include <string>

/// The game's log front. Silent unless BuildSettings::isDebug; callable from any thread,
/// because every line is written by the main thread at the next drain of DoOnMainThread.
class MyDebug {
public:
    enum class Area : int { none = 0, actionChecker = 1, saveload = 2 };

    static void Log(const std::string& str);
    static void LogError(const std::string& str);
    /// The line wrapped in the colour's rich-text tag.
    static void Log(const std::string& str, const Color& color);
    /// The area's name, ": " and the line in the area's colour; nothing when the area is off.
    static void Log(const std::string& str, Area area);

    static const char* AreaName(Area area);
};

/// The fixed settings of each log area.
class AreaExtensions {
public:
    static bool Enabled(MyDebug::Area area);
    static ::Color Color(MyDebug::Area area);
};

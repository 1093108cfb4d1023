/*
 * Turns log calls into actions queued for the main thread, and drops them when debugging is off.
 * The coloured and area forms only build text and hand it to the plain Log, so they share its
 * queueing.
 */
#include "core/MyDebug.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/ExtensionMethods.h"
#include "engine/log/Log.h"

void MyDebug::Log(const std::string& str) {
    // The lambda copies str, because the caller's string may be gone by the time the action runs.
    if (BuildSettings::isDebug) DoOnMainThread::AddAction([str] { engine::Log::info(str); });
}

void MyDebug::LogError(const std::string& str) {
    if (BuildSettings::isDebug) DoOnMainThread::AddAction([str] { engine::Log::error(str); });
}

void MyDebug::Log(const std::string& str, const ::Color& color) {
    if (BuildSettings::isDebug) Log(ExtensionMethods::Colorize(color, str));
}

void MyDebug::Log(const std::string& str, Area area) {
    if (BuildSettings::isDebug && AreaExtensions::Enabled(area))
        Log(std::string(AreaName(area)) + ": " +
            ExtensionMethods::Colorize(AreaExtensions::Color(area), str));
}

const char* MyDebug::AreaName(Area area) {
    switch (area) {
    case Area::none:
        return "none";
    case Area::actionChecker:
        return "actionChecker";
    case Area::saveload:
        return "saveload";
    }
    // Reached only by a value cast from outside the enumeration.
    return "";
}

bool AreaExtensions::Enabled(MyDebug::Area area) {
    // Lines for actionChecker and saveload stop here, before their text is built.
    return area == MyDebug::Area::none;
}

::Color AreaExtensions::Color(MyDebug::Area area) {
    return area == MyDebug::Area::actionChecker ? ::Color(0, 1, 0, 1) : ::Color(0.5f, 0.5f, 0.5f, 1);
}

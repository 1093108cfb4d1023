#pragma once

#include "services/CrossPromoConfig.h"

#include <functional>
#include <optional>
#include <string>

namespace Lumoret::CrossPromo {

/// The maker's cross-promotion document (a setting).
inline constexpr const char* kCrossPromoUrl = "https://tessarine.example/cross.xml";

/// The cross-promotion document as the game gets it: the copy kept in the settings while it is
/// less than a day old, else a fresh download on a worker. Only a download that reads as a
/// document is kept, and only then is its day stamped; when a download fails, the copy kept
/// before serves on.
class CrossPromoDocument {
public:
    /// The document's address: https, or plain http to this machine only; empty: none (the game
    /// sets its own, kCrossPromoUrl, at start).
    static inline std::string XML_URL;
    static constexpr const char* PREFS_XML_KEY = "cross_promo_cache";
    static constexpr const char* PREFS_UPDATE_KEY = "cross_promo_updated";
    static constexpr double UPDATE_INTERVAL_DAYS = 1;
    /// How long a download may take (a setting).
    static inline long timeoutMs = 5000;

    /// The kept copy while it is fresh; none when it is missing or older than a day.
    static std::optional<std::string> GetCachedXml();
    /// Keeps a document that has been read, stamped now.
    static void SetCachedXml(const std::string& text);
    /// Starts getting the document; done runs on the main thread with it, or none, unless Clear
    /// came first. It never waits on the main thread.
    static void Load(std::function<void(std::optional<CrossPromoConfig>)> done);
    /// Forgets every load under way.
    static void Clear();

    /// True for an address the game fetches documents from.
    static bool IsFetchableUrl(const std::string& url);
};

} // namespace Lumoret::CrossPromo

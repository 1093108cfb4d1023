/*
 * Turns the build's target into the market the lists use, and holds the checked root from which
 * the content server's addresses are joined. The root is read at each join, so a server set later
 * affects only addresses built after it.
 */
#include "services/MarketSettings.h"

#include "services/CrossPromoDocument.h"

#include "core/BuildSettings.h"

#include "engine/app/Engine.h"

#include <random>

std::string MarketSettings::GetMarketPrefix(MarketName market) {
    const int i = int(market);
    return i >= 0 && i < int(MarketPrefixs.size()) ? MarketPrefixs[std::size_t(i)] : std::string();
}

MarketName MarketSettings::FromBuild() {
    switch (BuildSettings::Market) {
    case TargetMarket::AMAZON:
        return MarketName::amazon;
    case TargetMarket::IOS:
        return MarketName::ios;
    case TargetMarket::GOOGLE:
        break;
    }
    return MarketName::google;
}

const char* MarketSettings::Name(MarketName market) {
    switch (market) {
    case MarketName::ios:
        return "ios";
    case MarketName::amazon:
        return "amazon";
    case MarketName::google:
        break;
    }
    return "google";
}

bool MarketSettings::SetServer(std::string url) {
    // Cleared before the checks, so a refused address leaves no server rather than the previous
    // one.
    ServerURL.clear();
    if (url.empty()) return true;
    if (!Lumoret::CrossPromo::CrossPromoDocument::IsFetchableUrl(url) ||
        url.find_first_of("?#") != std::string::npos)
        return false;
    // The folder names bring no leading slash, so the root must end in one.
    if (url.back() != '/') url.push_back('/');
    ServerURL = std::move(url);
    return true;
}

std::string MarketSettings::WithRandomSuffix(const std::string& address) {
    // Uniform over [0, 2^31 - 1), from the game's seeded source when the engine runs.
    engine::Engine* e = engine::Engine::current();
    std::uint64_t draw;
    if (e) {
        draw = e->random().next();
    } else {
        std::random_device device;
        draw = (std::uint64_t(device()) << 32) | device();
    }
    // A draw of 2147483650 gives "?3". The address must not carry a query already.
    return address + "?" + std::to_string(draw % 2147483647ull);
}

#pragma once

#include "services/MarketSettings.h"
#include "services/OtherAppTemplate.h"

#include <string>
#include <string_view>
#include <vector>

/// The maker's other games, read once per run from the content server's list for this game and
/// market, for the other-apps window. One lives for the whole run.
class OtherAppManager {
public:
    static OtherAppManager& instance();

    bool enable = true;
    bool isInit = false;
    MarketName MarketID = MarketName::ios;
    std::string BundleID;
    std::vector<OtherAppTemplate> OtherApps;

    /// Asks for the list unless disabled, asked for already in this run, or no server is set.
    void Start();
    /// Reads a list; false (and no list) when it cannot be read.
    bool ParseConfig(std::string_view text);
    /// Back to before the first start (tests).
    void Reset();

    static constexpr std::size_t kMaxApps = 64;

private:
    bool m_started = false;
    unsigned m_run = 0;
};

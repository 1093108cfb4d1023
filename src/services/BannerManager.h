#pragma once

#include "services/MarketSettings.h"
#include "services/MyBanner.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The banners of the maker's games, read once per run from the content server's list for this
/// game and market. One lives for the whole run: starting it again keeps the list it has.
class BannerManager {
public:
    static BannerManager& Instance();

    bool isInit = false;
    MarketName MarketID = MarketName::google;
    std::string BundleID;
    std::vector<MyBanner> Banners;

    /// Asks for the list unless it was asked for already in this run, or no server is set.
    void Start();
    /// A banner chosen at random, or none when the list is empty.
    MyBanner* GetBanner();
    /// Loads a banner's picture; done runs on the main thread either way.
    void LoadImage(MyBanner& banner, std::function<void()> done);
    /// Reads a list; false (and nothing kept) when the JSON reader rejects it.
    bool ParseConfig(std::string_view text);
    /// The list has been asked for and the request has ended (with or without a list).
    bool finished() const { return m_finished; }
    /// Back to before the first start (tests).
    void Reset();

    static constexpr std::size_t kMaxBanners = 32;

private:
    bool m_started = false;
    bool m_finished = false;
    unsigned m_run = 0;
};

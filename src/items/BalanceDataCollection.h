#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

/// The wallet: the player's currencies and the no-ads purchase, one per installation, in the
/// side file "data/balance.xml" (root "balance", every member an attribute).
struct BalanceDataCollection {
    static constexpr std::string_view xmlType = "balance";

    float Golds = 0;
    float CrystalEggs = 0;
    float Ancillary = 0;
    bool NoAds = false;
    /// Set when an unreadable wallet file could not be kept aside: saves then write nothing, so
    /// the player's file stays as it was. Not part of the file.
    bool MemoryOnly = false;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("golds", self.Golds);
        f.attribute("crystal_eggs", self.CrystalEggs);
        f.attribute("ancillary", self.Ancillary);
        f.attribute("noads", self.NoAds);
    }

    /// The wallet in `folder` (the data folder's "data"): the current copy, else the old copy.
    /// When neither reads, copies that exist but do not read are kept aside as
    /// "balance.unreadable-<n>.xml" / "balanceOld.unreadable-<n>.xml" and the player is told;
    /// then a wallet built from the legacy stored settings is written and returned. When the
    /// current copy cannot be kept aside, that wallet is returned memory-only instead.
    static std::shared_ptr<BalanceDataCollection> LoadFromPersistentData(const std::filesystem::path& folder);
    /// Saves a copy of the record, taken now, through the side-file writer; nothing for a
    /// memory-only record.
    static void SaveCurrentBalance(const BalanceDataCollection& record);
    /// A wallet from the legacy stored settings, written at `path`.
    static BalanceDataCollection NewTestCollections(const std::filesystem::path& path);
    /// A wallet from the legacy stored settings ("Balance.noAds" is created as 0 when missing).
    static BalanceDataCollection FromLegacySettings();
};

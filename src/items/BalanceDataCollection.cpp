#include "items/BalanceDataCollection.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/LoadSaveHelper.h"

#include "engine/app/Engine.h"
#include "engine/files/BackedUpFile.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <cmath>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view kRoot = "balance";
constexpr int kMaxKeptAside = 1000;

engine::BackupPaths walletPaths(const std::filesystem::path& folder) {
    return {folder / "balance.xml", folder / "balanceOld.xml", folder / "balanceTemp.xml"};
}

/// Renames an unreadable copy to "<stem>.unreadable-<n>.xml" with the first free n; false when
/// it could not be kept aside.
bool keepAside(const std::filesystem::path& file, std::string& keptAs) {
    std::error_code ec;
    const std::string stem = file.stem().string();
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        std::filesystem::path target =
            file.parent_path() / (stem + ".unreadable-" + std::to_string(n) + ".xml");
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            engine::Log::error("wallet: could not keep {} aside: {}", file.string(), ec.message());
            return false;
        }
        keptAs = target.filename().string();
        return true;
    }
    engine::Log::error("wallet: no free name to keep {} aside", file.string());
    return false;
}

/// An amount that is not a number, endless or below zero would pass or break every price test;
/// it becomes 0.
void boundAmount(float& amount, std::string_view name) {
    if (std::isfinite(amount) && amount >= 0) return;
    engine::Log::error("wallet: {} amount {} is not a valid balance; it becomes 0", name, amount);
    amount = 0;
}

BalanceDataCollection bounded(BalanceDataCollection b) {
    boundAmount(b.Golds, "golds");
    boundAmount(b.CrystalEggs, "crystal_eggs");
    boundAmount(b.Ancillary, "ancillary");
    return b;
}

bool validAmount(float amount) {
    return std::isfinite(amount) && amount >= 0;
}

/// A wallet file whose amount is endless, not a number or below zero (a value too large for a
/// float reads as endless) holds no balance the game can use: it is refused like a file that
/// does not parse, so that the old copy is read instead of the money becoming 0.
bool validWallet(const BalanceDataCollection& b) {
    return validAmount(b.Golds) && validAmount(b.CrystalEggs) && validAmount(b.Ancillary);
}

} // namespace

BalanceDataCollection BalanceDataCollection::FromLegacySettings() {
    BalanceDataCollection b;
    engine::Engine* e = engine::Engine::current();
    if (!e) return b;
    engine::SettingsStore& s = e->settings();
    b.Golds = s.getFloat("BalanceGold", 0);
    b.CrystalEggs = s.getFloat("BalanceCrystalEgg", 0);
    b.Ancillary = s.getFloat("BalanceAncillary", 0);
    if (!s.hasKey("Balance.noAds")) {
        s.setInt("Balance.noAds", 0);
        s.save();
    }
    b.NoAds = s.getInt("Balance.noAds", 0) == 1;
    return bounded(b);
}

BalanceDataCollection BalanceDataCollection::NewTestCollections(const std::filesystem::path& path) {
    BalanceDataCollection b = FromLegacySettings();
    if (auto r = engine::writeFileAtomic(path, engine::xml::write(b, kRoot)); !r)
        engine::Log::error("wallet: could not write {}: {}", path.string(), r.error);
    return b;
}

std::shared_ptr<BalanceDataCollection>
BalanceDataCollection::LoadFromPersistentData(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const engine::BackupPaths paths = walletPaths(folder);

    std::optional<BalanceDataCollection> parsed;
    auto check = [&](std::string_view text) {
        auto r = engine::xml::read<BalanceDataCollection>(text, kRoot, "data/balance");
        if (!r) return false;
        if (!validWallet(r.value())) {
            engine::Log::error("wallet: a copy holds an amount out of range (golds {}, crystal_eggs {}, "
                               "ancillary {}); it is not used",
                               r->Golds, r->CrystalEggs, r->Ancillary);
            return false;
        }
        parsed = r.value();
        return true;
    };
    const engine::BackedUpRead found = engine::readWithBackup(paths, check, std::size_t(1) << 20);
    if (found.source != engine::BackedUpRead::Source::None && parsed) {
        const BalanceDataCollection wallet = *parsed; // the check below reads into parsed
        // The copy that did not read is kept aside before a save can rotate it away: the current
        // one (the player is told once, as it goes), or a backup beside a good current one.
        const bool fromBackup = found.source == engine::BackedUpRead::Source::Backup;
        const std::filesystem::path& damaged = fromBackup ? paths.current : paths.backup;
        std::string keptAs;
        if (std::filesystem::exists(damaged, ec) && (fromBackup || !check(engine::readFile(damaged).value_or(""))) &&
            keepAside(damaged, keptAs)) {
            engine::Log::warning("wallet: {} does not read; kept as {}{}", damaged.filename().string(), keptAs,
                                 fromBackup ? ", and the wallet goes on from its backup" : "");
            if (fromBackup) WorldEvents::BigSystemMsg(Localization::GetText("#WalletRestoredFromBackup"));
        }
        return std::make_shared<BalanceDataCollection>(wallet);
    }

    // Neither copy reads. Copies that exist hold the player's money in a form we cannot read
    // now; they are kept, never overwritten, and the player is told.
    bool keptAny = false;
    for (const auto& file : {paths.current, paths.backup}) {
        if (!std::filesystem::exists(file, ec)) continue;
        std::string keptAs;
        if (keepAside(file, keptAs)) {
            engine::Log::error("wallet: {} does not read; kept as {}", file.filename().string(), keptAs);
            keptAny = true;
        }
    }
    if (std::filesystem::exists(paths.current, ec)) {
        // Not kept aside: leave it untouched and run on a wallet in memory only.
        engine::Log::error("wallet: the unreadable wallet stays in place; this session's wallet is "
                           "kept in memory only and nothing is written over it");
        WorldEvents::BigSystemMsg(Localization::GetText("#WalletUnreadableMessage"));
        auto memoryOnly = std::make_shared<BalanceDataCollection>(FromLegacySettings());
        memoryOnly->MemoryOnly = true;
        return memoryOnly;
    }
    if (keptAny) WorldEvents::BigSystemMsg(Localization::GetText("#WalletUnreadableMessage"));
    return std::make_shared<BalanceDataCollection>(NewTestCollections(paths.current));
}

void BalanceDataCollection::SaveCurrentBalance(const BalanceDataCollection& record) {
    if (record.MemoryOnly) return; // told once, when the wallet was loaded
    Verdane::LoadSaveHelper::SaveWithBackup(kRoot, record, "data/balance");
}

std::shared_ptr<BalanceDataCollection> ParseObjects::CurrentBalance() {
    if (!m_balance) {
        engine::Engine* e = engine::Engine::current();
        const std::filesystem::path root = e ? e->dataFolder().root() : engine::DataFolder::defaultPath();
        m_balance = BalanceDataCollection::LoadFromPersistentData(root / "data");
    }
    return m_balance;
}

void ParseObjects::CurrentBalance(std::shared_ptr<BalanceDataCollection> value) {
    m_balance = std::move(value);
    if (m_balance && IsSaveWhenChange) BalanceDataCollection::SaveCurrentBalance(*m_balance);
}

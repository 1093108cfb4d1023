#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// A product the store sells for real money.
struct StoreItem {
    std::string id;
    float price = 0; ///< in the player's money
    bool available = true;
};

/// The game's own store for real-money products: purchases start with a transaction id, the
/// store (or its desktop dialog) completes or fails them, and each transaction's state is kept
/// in the journal file "data/storeJournal.xml" so that a completion is granted exactly once,
/// however often and however late it is reported. Completions wait until a listener exists and
/// are handed to it on the main thread, in the order they completed.
class LocalStore {
public:
    enum class State { Started = 0, Completed = 1, Granted = 2, Failed = 3 };
    struct Transaction {
        std::string id, product;
        State state = State::Started;
    };
    /// Grants one completed purchase; the store then raises EventBuyItem with the product id.
    using Listener = std::function<void(const std::string& product)>;
    using FailureHandler = std::function<void(const std::string& product, const std::string& reason)>;

    LocalStore(std::filesystem::path dataFolder, std::vector<StoreItem> products);

    const std::vector<StoreItem>& Products() const { return m_products; }
    const StoreItem* Product(const std::string& id) const;

    /// Starts a purchase: its transaction id, or none (the failure handler told why) for an
    /// unknown or unavailable product.
    std::optional<std::string> StartPurchase(const std::string& product);
    /// The store reports a transaction paid; any thread. False for an unknown transaction or one
    /// already completed (a duplicate).
    bool Complete(const std::string& transaction);
    /// The store reports a transaction failed; any thread. A completion reported later still
    /// grants it: the player's money was taken.
    bool Fail(const std::string& transaction, const std::string& reason);

    void SetListener(Listener listener);
    void SetFailureHandler(FailureHandler handler) { m_onFailed = std::move(handler); }
    /// Told of every purchase started: the desktop purchase dialog opens on it.
    std::function<void(const Transaction&)> onStarted;
    /// Whether a completion or failure waits for Pump.
    bool HasNews() const { return m_news.load(); }
    /// Hands waiting completions to the listener (main thread, once a frame).
    void Pump();

    std::vector<Transaction> Journal() const;

private:
    void save() const; // under m_lock
    void load();

    std::filesystem::path m_folder;
    std::vector<StoreItem> m_products;
    mutable std::mutex m_lock;
    std::vector<Transaction> m_journal;
    std::vector<std::pair<std::string, std::string>> m_failures; // product, reason
    long m_next = 1;
    std::atomic<bool> m_news{false};
    Listener m_listener;
    FailureHandler m_onFailed;
};

inline constexpr auto xmlEnumNames(LocalStore::State) {
    using E = LocalStore::State;
    return std::array<engine::xml::EnumName<E>, 4>{{{E::Started, "Started"},
                                                    {E::Completed, "Completed"},
                                                    {E::Granted, "Granted"},
                                                    {E::Failed, "Failed"}}};
}

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

struct DefaultCollection;
struct TestCollection;
class ItemCollection;
class RecipeCollection;
struct BalanceDataCollection;
class ResourcesCollection;
struct DespawnedResCollection;
class NPCCollection;
struct PetResurrectionTimersCollection;

/// The one place through which the game reaches its data: configuration tables read from the
/// shipped text assets on first use, and the player's state files in the data folder.
/// Each owner declares its table's accessor here and defines it beside its record, through
/// the cache slots below. Main thread only.
class ParseObjects {
public:
    /// How a table's cache behaves.
    enum class CacheRule {
        Once,        ///< the first read loads; later reads return that result, whatever it was
        UntilLoaded, ///< a read with nothing cached loads again
    };

    static ParseObjects& instance();

    /// While false, assigning the wallet record does not write its file.
    static bool IsSaveWhenChange;

    // Configuration tables ----------------------------------------------------------------
    std::shared_ptr<const DefaultCollection> defaultValue();
    std::shared_ptr<const TestCollection> isTest();
    std::shared_ptr<const ItemCollection> items();
    /// The recipes, each ingredient linked to its item (reads the item table too).
    std::shared_ptr<const RecipeCollection> recipes();
    /// Drops the recipe table (the craft screen closes); the next read loads and links it again.
    void ClearRecipes();
    /// The resource kinds, "data/resources".
    std::shared_ptr<const ResourcesCollection> resources();
    /// The creature table.
    std::shared_ptr<const NPCCollection> npcs();

    // Player state files ------------------------------------------------------------------
    /// The wallet, loaded from the data folder while none is held.
    std::shared_ptr<BalanceDataCollection> CurrentBalance();
    /// Holds the wallet and, while IsSaveWhenChange, writes it.
    void CurrentBalance(std::shared_ptr<BalanceDataCollection> value);
    /// The resources used up for good on this device, loaded from the data folder on first use.
    DespawnedResCollection& DespawnedResources();
    /// Replaces that record and writes its file.
    void DespawnedResources(const DespawnedResCollection& value);
    /// The pets' resurrection timers of every slot, loaded from the data folder on first use; the
    /// timer service works on this copy.
    std::shared_ptr<PetResurrectionTimersCollection> TimerResPetCollection();
    /// Holds that record and writes its file.
    void TimerResPetCollection(std::shared_ptr<PetResurrectionTimersCollection> value);

    /// Clears the loaded flags of the tables read once, keeping what they hold, so each loads
    /// again at its next read.
    void ResetInit();
    static void Reset() { instance().ResetInit(); }

    /// Drops every cache (a fresh registry, as at process start); for tests.
    void clearAll();

    /// A configuration table's cache slot. Holders of a dropped table keep their copy.
    template <class T> class TableSlot {
    public:
        /// The cached table under the rule, loading it with `load` when the rule says so.
        std::shared_ptr<const T> get(CacheRule rule, const std::function<std::shared_ptr<const T>()>& load) {
            if (rule == CacheRule::Once) {
                if (!m_loaded) {
                    m_loaded = true; // set first: a load that fails is not retried
                    m_value = load();
                }
            } else if (!m_value) {
                m_loaded = true;
                m_value = load();
            }
            return m_value;
        }
        /// Drops the table and its loaded flag.
        void clear() {
            m_value.reset();
            m_loaded = false;
        }
        void resetLoaded() { m_loaded = false; }

    private:
        std::shared_ptr<const T> m_value;
        bool m_loaded = false;
    };

    /// The slot of table T, made on first use.
    template <class T> TableSlot<T>& table() {
        auto& entry = m_slots[std::type_index(typeid(T))];
        if (!entry.slot) {
            auto slot = std::make_shared<TableSlot<T>>();
            entry.slot = slot;
            entry.clear = [slot] { slot->clear(); };
            entry.resetLoaded = [slot] { slot->resetLoaded(); };
        }
        return *static_cast<TableSlot<T>*>(entry.slot.get());
    }

    /// Reads a shipped table: the text asset at `asset` parsed with `parse`. A table that is missing
    /// or does not read is logged with the reason and comes back empty, so callers never meet a
    /// missing table later.
    template <class T>
    static std::shared_ptr<const T>
    LoadTable(std::string_view asset, const std::function<std::optional<T>(std::string_view)>& parse) {
        std::string error;
        if (auto text = assetText(asset, error)) {
            if (auto t = parse(*text)) return std::make_shared<const T>(std::move(*t));
            error = "it does not read as its table";
        }
        logTableError(asset, error);
        return std::make_shared<const T>();
    }

private:
    struct Slot {
        std::shared_ptr<void> slot;
        std::function<void()> clear;
        std::function<void()> resetLoaded;
    };
    static std::optional<std::string> assetText(std::string_view asset, std::string& error);
    static void logTableError(std::string_view asset, const std::string& why);

    std::unordered_map<std::type_index, Slot> m_slots;
    std::shared_ptr<BalanceDataCollection> m_balance;
    std::shared_ptr<DespawnedResCollection> m_despawnedRes;
    std::shared_ptr<PetResurrectionTimersCollection> m_petTimers;
};

/*
 * Keeps real-money purchases in a journal that is saved at each change of state. StartPurchase
 * adds a transaction, Complete or Fail marks it from any thread, and Pump later runs the callbacks
 * and marks the completed ones granted. The journal, the failure list and the next number are
 * shared under m_lock, while m_news tells the main loop that a Pump is worthwhile.
 */
#include "economy/LocalStore.h"

#include "core/WorldEvents.h"
#include "economy/SideFile.h"

#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <charconv>

namespace {

struct JournalEntry {
    static constexpr std::string_view xmlType = "transaction";
    std::string id, product;
    LocalStore::State state = LocalStore::State::Started;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("product", self.product);
        f.attribute("state", self.state);
    }
};

struct JournalFile {
    static constexpr std::string_view xmlType = "store_journal";
    std::vector<JournalEntry> entries;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("transaction", self.entries); }
};

// Reads the number after the last dash: "txn-12" gives 12. Text without a leading number there
// gives 0, since from_chars then leaves n untouched.
long numberOf(const std::string& id) {
    long n = 0;
    const char* b = id.data() + (id.rfind('-') == std::string::npos ? 0 : id.rfind('-') + 1);
    std::from_chars(b, id.data() + id.size(), n);
    return n;
}

} // namespace

LocalStore::LocalStore(std::filesystem::path dataFolder, std::vector<StoreItem> products)
    : m_folder(std::move(dataFolder)), m_products(std::move(products)) {
    load();
}

const StoreItem* LocalStore::Product(const std::string& id) const {
    for (const auto& p : m_products)
        if (p.id == id) return &p;
    return nullptr;
}

std::optional<std::string> LocalStore::StartPurchase(const std::string& product) {
    const StoreItem* item = Product(product);
    if (!item || !item->available) {
        if (m_onFailed) m_onFailed(product, item ? "unavailable" : "unknown product");
        return std::nullopt;
    }
    Transaction t;
    {
        std::lock_guard guard(m_lock);
        t = {"txn-" + std::to_string(m_next++), product, State::Started};
        m_journal.push_back(t);
        // Saved before the id is given out, so a completion can still be matched after a restart.
        save();
    }
    // Called after the lock is released: the handler may call Complete at once, and std::mutex
    // cannot be locked twice by one thread.
    if (onStarted) onStarted(t);
    return t.id;
}

bool LocalStore::Complete(const std::string& transaction) {
    std::lock_guard guard(m_lock);
    for (auto& t : m_journal) {
        if (t.id != transaction) continue;
        // Completed and Granted are refused, so a repeated report does not queue a second grant.
        if (t.state != State::Started && t.state != State::Failed) return false;
        t.state = State::Completed;
        save();
        m_news = true;
        return true;
    }
    engine::Log::error("store: completion of unknown transaction {}", transaction);
    return false;
}

bool LocalStore::Fail(const std::string& transaction, const std::string& reason) {
    std::lock_guard guard(m_lock);
    for (auto& t : m_journal) {
        if (t.id != transaction) continue;
        // Only a started purchase can fail; a late failure cannot undo a completion.
        if (t.state != State::Started) return false;
        t.state = State::Failed;
        save();
        // The reason is kept in memory until Pump; the journal stores just the failed state.
        m_failures.emplace_back(t.product, reason);
        m_news = true;
        return true;
    }
    return false;
}

void LocalStore::SetListener(Listener listener) {
    m_listener = std::move(listener);
    m_news = true; // completions that waited for a listener
}

// Copies the waiting work under the lock and runs the callbacks without it, so they may call the
// store again. Completions go out in journal order, and without a listener they stay Completed.
void LocalStore::Pump() {
    std::vector<std::pair<std::string, std::string>> failures;
    std::vector<Transaction> due;
    {
        std::lock_guard guard(m_lock);
        failures.swap(m_failures);
        // Cleared in the same locked section that collects the work, so a report arriving during
        // the callbacks raises it again for the next Pump.
        m_news = false;
        if (m_listener)
            for (const auto& t : m_journal)
                if (t.state == State::Completed) due.push_back(t);
    }
    for (const auto& [product, reason] : failures)
        if (m_onFailed) m_onFailed(product, reason);
    for (const auto& t : due) {
        // The grant queues its goods in the reward window's file first; the journal then says
        // granted, so a later duplicate or a restart does not grant again.
        m_listener(t.product);
        {
            std::lock_guard guard(m_lock);
            for (auto& j : m_journal)
                if (j.id == t.id) j.state = State::Granted;
            save();
        }
        WorldEvents::BuyItem(t.product);
    }
}

std::vector<LocalStore::Transaction> LocalStore::Journal() const {
    std::lock_guard guard(m_lock);
    return m_journal;
}

void LocalStore::save() const {
    JournalFile file;
    for (const auto& t : m_journal)
        file.entries.push_back({t.id, t.product, t.state});
    SideFile::Save(m_folder, "storeJournal", file);
}

void LocalStore::load() {
    for (const auto& e :
         SideFile::Load<JournalFile>(m_folder, "storeJournal", std::size_t(4) << 20).entries) {
        // A purchase completed but not granted in an earlier run counts as news, so Pump offers it
        // again.
        m_news = m_news || e.state == State::Completed;
        m_journal.push_back({e.id, e.product, e.state});
        // Continues above the highest number on file: after txn-3 and txn-7 the next is txn-8.
        m_next = std::max(m_next, numberOf(e.id) + 1);
    }
}

#pragma once

#include "core/Currency.h"

#include <string>

/// The wallet's one way in: reads and changes of the currencies and the no-ads flags. Each change
/// stores the value, hands the record to the data registry (which writes it while writing on
/// change is on) and then announces old minus new, truncated, for that currency. Main thread.
class Balance {
public:
    static float golds();
    static void golds(float value);
    static float crystalEgg();
    static void crystalEgg(float value);
    static float ancillary();
    static void ancillary(float value);

    static bool noAds();
    /// Stores the flag and writes the wallet; no message.
    static void noAds(bool value);
    /// The stored setting "Balance.noAdsTestAB" is 1 (created as 0 when missing).
    static bool noAdsTestAB();
    static void noAdsTestAB(bool value);
    /// Never in a paid build; otherwise unless either no-ads flag is set.
    static bool showAds();

    /// The balance of a wallet currency; 0 for REAL and ADS.
    static float Get(Currency currency);
    /// Sets a wallet currency; REAL and ADS are ignored.
    static void Set(Currency currency, float value);
    static void Add(Currency currency, float value);
    /// Adds each entry (any list of records with `currency` and `amount`) in order, each with its
    /// own message, and writes the wallet once. Nothing for no list or an empty one.
    template <class MoneyList> static void Add(const MoneyList* list) {
        if (!list || list->empty()) return;
        BatchWrite batch;
        for (const auto& entry : *list)
            Add(entry.currency, static_cast<float>(entry.amount));
    }
    /// The gold an interstitial pays.
    static void AddCoinInterstitial(int count) { golds(golds() + float(count)); }

    static std::string GetNameLocalization(Currency currency);
    static std::string GetDescriptionLocalization(Currency currency);

private:
    /// Writing on change is off while it lives; at its end it goes back on and the wallet is
    /// written once.
    class BatchWrite {
    public:
        BatchWrite();
        ~BatchWrite();
        BatchWrite(const BatchWrite&) = delete;
        BatchWrite& operator=(const BatchWrite&) = delete;
    };
    static void change(Currency currency, float value);
};

/*
 * Reads and changes the shared wallet record held by ParseObjects. The currency setters, Set and
 * Add meet in change, which picks the field, refuses a value that is not finite, stores the rest,
 * hands the record back and then announces the difference. The no-ads flag goes back the same way
 * without a message, while the test flag lives in the settings store.
 */
#include "items/Balance.h"

#include "items/BalanceDataCollection.h"
#include "base/ItemEnums.h"

#include "core/BuildSettings.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Points into the record itself, so the caller must keep the record alive while using it. Null
// marks a currency the wallet does not hold.
float* field(BalanceDataCollection& b, Currency c) {
    switch (c) {
    case Currency::GOLD:
        return &b.Golds;
    case Currency::CRYSTAL_EGG:
        return &b.CrystalEggs;
    case Currency::ANCILLARY:
        return &b.Ancillary;
    default:
        return nullptr;
    }
}

std::shared_ptr<BalanceDataCollection> wallet() {
    return ParseObjects::instance().CurrentBalance();
}

/// old - new as the message's whole units, saturated at the int range.
int balanceDelta(float old, float value) {
    // Spending is positive and earning negative: 350 to 250 gives 100. The cast drops fractions,
    // so a change of 0.5 is announced as 0.
    const double d = double(old) - double(value);
    if (!std::isfinite(d)) return 0;
    return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

constexpr const char* kNoAdsTestAB = "Balance.noAdsTestAB";

} // namespace

void Balance::change(Currency currency, float value) {
    auto record = wallet();
    float* slot = field(*record, currency);
    if (!slot) return;
    if (!std::isfinite(value)) {
        // A wallet that is not a number passes every price test; it is never stored.
        engine::Log::error("wallet: {} refused as the new {} amount", value, enumName(currency));
        return;
    }
    // Taken before the write, as slot points into the shared record and the old amount would be
    // lost.
    const float old = *slot;
    *slot = value;
    // Handing back the same record is what triggers the save. It comes before the message, so a
    // listener that reads the balance finds the new amount.
    ParseObjects::instance().CurrentBalance(record);
    WorldEvents::UpdateBalance(currency, balanceDelta(old, value));
}

float Balance::golds() {
    return wallet()->Golds;
}
void Balance::golds(float value) {
    change(Currency::GOLD, value);
}
float Balance::crystalEgg() {
    return wallet()->CrystalEggs;
}
void Balance::crystalEgg(float value) {
    change(Currency::CRYSTAL_EGG, value);
}
float Balance::ancillary() {
    return wallet()->Ancillary;
}
void Balance::ancillary(float value) {
    change(Currency::ANCILLARY, value);
}

bool Balance::noAds() {
    return wallet()->NoAds;
}

void Balance::noAds(bool value) {
    auto record = wallet();
    record->NoAds = value;
    ParseObjects::instance().CurrentBalance(record);
}

bool Balance::noAdsTestAB() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return false;
    engine::SettingsStore& s = e->settings();
    if (!s.hasKey(kNoAdsTestAB)) {
        s.setInt(kNoAdsTestAB, 0);
        s.save();
    }
    return s.getInt(kNoAdsTestAB, 0) == 1;
}

void Balance::noAdsTestAB(bool value) {
    if (engine::Engine* e = engine::Engine::current()) {
        e->settings().setInt(kNoAdsTestAB, value ? 1 : 0);
        e->settings().save();
    }
}

bool Balance::showAds() {
    // A paid build answers here, before the wallet is loaded or the test setting created.
    if (!BuildSettings::isFree) return false;
    return !noAds() && !noAdsTestAB();
}

float Balance::Get(Currency currency) {
    auto record = wallet();
    const float* slot = field(*record, currency);
    return slot ? *slot : 0.0f;
}

void Balance::Set(Currency currency, float value) {
    change(currency, value);
}

void Balance::Add(Currency currency, float value) {
    // The sum still passes through change, so one that overflows to infinity is refused and the
    // old amount stays.
    if (field(*wallet(), currency)) change(currency, Get(currency) + value);
}

std::string Balance::GetNameLocalization(Currency currency) {
    return Localization::GetText("#Currency" + std::string(enumName(currency)));
}

std::string Balance::GetDescriptionLocalization(Currency currency) {
    return Localization::GetText("#Currency" + std::string(enumName(currency)) + "Description");
}

Balance::BatchWrite::BatchWrite() {
    // The switch is static, so it holds back all wallet saves through the registry, not just those
    // of this batch.
    ParseObjects::IsSaveWhenChange = false;
}

Balance::BatchWrite::~BatchWrite() {
    // Must come before the hand-back, which would otherwise skip the write. It is set to true
    // whatever it was before, so batches must not be nested.
    ParseObjects::IsSaveWhenChange = true;
    ParseObjects::instance().CurrentBalance(wallet());
}

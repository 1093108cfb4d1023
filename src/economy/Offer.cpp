/*
 * Merges catalogue changes into stored offers and loads the offer catalogue. A document goes from
 * asset text through Parse into a shared OffersCollections, which Shared keeps for later callers.
 * UpdateOfferVersion works on single offers: it overwrites what the catalogue defines and keeps
 * the progress a stored copy has gathered.
 */
#include "economy/Offer.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

void Offer::UpdateOfferVersion(const Offer& catalogue) {
    if (&catalogue == this) return;
    // The catalogue's blocks replace the copy's; a card's progress therefore starts over.
    InterfaceParams = catalogue.InterfaceParams;
    Card = catalogue.Card;
    ValuableRewards = catalogue.ValuableRewards;
    SimpleRewards = catalogue.SimpleRewards;
    Weight = catalogue.Weight;
    OldCost = catalogue.OldCost;
    Currency = catalogue.Currency;
    Cost = catalogue.Cost;
    Sort = catalogue.Sort;
    // A copy that gains pacing starts with a full count of views. One that had pacing keeps its
    // remaining views and times, so a changed Count shows at the next refill.
    if (catalogue.AdsProperty && !AdsProperty) {
        AdsProperty.emplace();
        AdsProperty->CurrentCount = catalogue.AdsProperty->Count;
        AdsProperty->SetTime = catalogue.AdsProperty->SetTime;
        AdsProperty->ResetTime = catalogue.AdsProperty->ResetTime;
        AdsProperty->DelayStop = catalogue.AdsProperty->DelayStop;
    }
    if (AdsProperty && catalogue.AdsProperty) {
        AdsProperty->Count = catalogue.AdsProperty->Count;
        AdsProperty->Delay = catalogue.AdsProperty->Delay;
        AdsProperty->Period = catalogue.AdsProperty->Period;
    }
    if (catalogue.TimeParams && !TimeParams) {
        TimeParams.emplace();
        TimeParams->ActualStartTime = catalogue.TimeParams->ActualStartTime;
    }
    // ActualStartTime stays, so a running offer is measured anew from its old start: fired at
    // 12:00 with Duration raised from 3600 to 7200, it ends at 14:00.
    if (TimeParams && catalogue.TimeParams) {
        TimeParams->AfterStart = catalogue.TimeParams->AfterStart;
        TimeParams->EndTime = catalogue.TimeParams->EndTime;
        TimeParams->StartTime = catalogue.TimeParams->StartTime;
        TimeParams->Duration = catalogue.TimeParams->Duration;
    }
}

const std::string& Offer::Variant() const {
    static const std::string none;
    return InterfaceParams ? InterfaceParams->InterfaceVariant : none;
}

std::shared_ptr<OffersCollections> OffersCollections::Parse(std::string_view text) {
    auto r =
        engine::xml::read<OffersCollections>(text, "offer_collections", "data/offer", std::size_t(4) << 20);
    if (!r) {
        engine::Log::error("{}", r.error().describe());
        return nullptr;
    }
    return std::make_shared<OffersCollections>(std::move(r.value()));
}

std::shared_ptr<OffersCollections> OffersCollections::LoadFromTextAsset(std::string_view path) {
    engine::Engine* e = engine::Engine::current();
    const auto text = e ? e->assets().text(std::string(path)) : nullptr;
    if (!text) {
        engine::Log::error("offer catalogue {} is missing", path);
        return nullptr;
    }
    return Parse(*text);
}

// The pointer belongs to the catalogue and must not outlive it.
IndividualOffersCollection* OffersCollections::operator[](const std::string& name) const {
    for (const auto& list : AutoOfferLists)
        if (list && list->Name == name) return list.get();
    return nullptr;
}

namespace {
std::shared_ptr<OffersCollections> g_shared;
bool g_loaded = false;
} // namespace

std::shared_ptr<OffersCollections> OffersCollections::Shared() {
    // The flag is set even when loading fails, so a missing catalogue is logged once and not read
    // again on each call.
    if (!g_loaded) {
        g_shared = LoadFromTextAsset("data/offer");
        g_loaded = true;
    }
    return g_shared;
}

void OffersCollections::SetShared(std::shared_ptr<OffersCollections> catalogue) {
    g_shared = std::move(catalogue);
    // Passing null clears the flag, which makes the next Shared call load the asset again.
    g_loaded = g_shared != nullptr;
}

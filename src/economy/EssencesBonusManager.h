#pragma once

#include "base/NetworkNow.h"
#include "economy/ShopTemplate.h"

#include "engine/time/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Where goods come from, as the bonus events tell sources apart; `none` means every source.
enum class EssenceSourceEnum : int {
    offers = 0,
    shop = 1,
    crystal_gacha = 2,
    gold_gacha = 3,
    dino = 4,
    none = 5
};

constexpr auto xmlEnumNames(EssenceSourceEnum) {
    using E = EssenceSourceEnum;
    return std::array<engine::xml::EnumName<E>, 6>{{{E::offers, "offers"},
                                                    {E::shop, "shop"},
                                                    {E::crystal_gacha, "crystal_gacha"},
                                                    {E::gold_gacha, "gold_gacha"},
                                                    {E::dino, "dino"},
                                                    {E::none, "none"}}};
}

/// Units given per multiple of the trigger good.
struct EssencesAwards {
    static constexpr std::string_view xmlType = "awards";
    std::string Name;
    int CountIssued = 0;
    int CountRequired = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.attribute("count_issued", self.CountIssued);
        f.attribute("count_required", self.CountRequired);
    }
    int GetMultiplier(int amount) const { return CountRequired > 0 ? amount / CountRequired : 0; }
    /// 0 item, 4 creature, 2 crystal eggs, 1 gold, 3 minor currency, 5 nothing; tried in that order.
    int GetCategory(const std::function<bool(const std::string&)>& isCreature) const;
};

struct EssencesSource {
    static constexpr std::string_view xmlType = "source";
    EssenceSourceEnum Name = EssenceSourceEnum::none;
    std::vector<EssencesAwards> Awards;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.flat("awards", self.Awards);
    }
};

/// One bonus event: while it runs, obtaining the named good from a source earns its awards.
struct Essences {
    static constexpr std::string_view xmlType = "essences";
    std::string Name;
    engine::DateTime DateStart = engine::DateTime::fromParts(2000, 1, 1);
    engine::DateTime DateEnd = engine::DateTime::fromParts(2030, 1, 1);
    std::vector<EssencesSource> Source;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.attribute("date_start", self.DateStart);
        f.attribute("date_end", self.DateEnd);
        f.flat("source", self.Source);
    }
    bool IsUpToDate(engine::DateTime now) const { return DateStart < now && now < DateEnd; }
    const std::vector<EssencesAwards>* GetAwards(EssenceSourceEnum source) const;
};

/// The bonus events ("data/essenses", root "essences_collection").
struct EssencesCollection {
    static constexpr std::string_view xmlType = "essences_collection";
    std::vector<Essences> Essences_;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("essences", self.Essences_); }
    static std::optional<EssencesCollection> LoadFromTextAsset(std::string_view path);
};

/// Adds the extras of the running bonus events to goods being paid. Without a settled network
/// time no event runs.
class EssencesBonusManager {
public:
    EssencesBonusManager(EssencesCollection events, NetworkNow now,
                         std::function<bool(const std::string&)> isCreature);

    /// The given goods followed by the extras, each extra marked as a bonus.
    ShopTemplate CheckForBonus(const std::vector<ShopTemplateActionsItems>* items,
                               const std::vector<ShopTemplateActionsMoney>* moneys,
                               const std::vector<ShopTemplateActionsPet>* pets,
                               EssenceSourceEnum source) const;
    /// The amount of the named good among the goods; 1 for a creature; -1 when absent.
    /// The game's bonus events; none until the shop's services are made (tests set their own).
    static const EssencesBonusManager* Instance() { return s_instance; }
    static void SetInstance(const EssencesBonusManager* manager) { s_instance = manager; }

    static int GetAmountOfItem(const std::vector<ShopTemplateActionsItems>* items,
                               const std::vector<ShopTemplateActionsMoney>* moneys,
                               const std::vector<ShopTemplateActionsPet>* pets, const std::string& name);

private:
    EssencesCollection m_events;
    NetworkNow m_now;
    std::function<bool(const std::string&)> m_isCreature;
    inline static const EssencesBonusManager* s_instance = nullptr;
};

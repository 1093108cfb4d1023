/*
 * Builds four quest documents in memory: a quest table, a running state, timers and an action log.
 * The table and the state share two ready-made quests, one with its optional blocks filled and one
 * without, and the state changes its own fresh copies. Dates, identifiers and amounts are
 * constants, so each call gives the same content and dumps can be compared as text. A value
 * changed here has to be changed on the peer's side as well, or the comparison fails.
 */
#pragma once

// The quest files' samples, built with the game's own records: the same content QuestPeer.cs
// builds, so that each side's dump of the other's file can be compared with its own sample.

#include "quests/AtomicActionsLog.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"
#include "quests/TimerCollection.h"

#include "engine/time/DateTime.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace probe {

namespace quest_sample {

using namespace Verdane::Incendent;

// Fixed identifiers tie the samples together: kG1 is in the timed action of well() and in the
// first timer, kG2 in the running quest's time limit and in the second timer. kG3 is used by the
// timers alone.
inline constexpr const char* kG1 = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline constexpr const char* kG2 = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
inline constexpr const char* kG3 = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

// The fraction of a second is fixed at 0, so the samples' times are whole seconds.
inline engine::DateTime utc(int y, int mo, int d, int h, int mi, int s) {
    return engine::DateTime::fromParts(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

// Makes a shared descriptor for the quests' What, From and With lists. Without a name it stays
// present with an empty one, which is not the same as no descriptor.
template <class K> std::shared_ptr<K> entry(std::string name = {}) {
    auto e = std::make_shared<K>();
    e->Name = std::move(name);
    return e;
}
// The log's counterpart of entry(), for records that own their descriptors alone. Only types
// derived from ActionEntityWhat are given an amount, so for a From or With descriptor the argument
// has no effect. A What descriptor made without one gets 1, whatever its own default is.
template <class K> std::unique_ptr<K> owned(std::string name = {}, float amount = 1) {
    auto e = std::make_unique<K>();
    e->Name = std::move(name);
    if constexpr (std::is_base_of_v<ActionEntityWhat, K>) e->Amount = amount;
    return e;
}

inline std::shared_ptr<ActionEntityWhatItem> item(std::string name, WeaponType type) {
    auto e = entry<ActionEntityWhatItem>(std::move(name));
    e->Subtype = type;
    return e;
}

/// A quest with every block: repeats, a time limit, start and completion conditions with
/// descriptors of each family, a zone, a weighted action, a skip and goods of the three kinds.
inline Incendent well() {
    Incendent q;
    q.Name = "quest_001";
    auto& p = q.Properties.emplace();
    // The values go in by position, so reordering the members of the record would change the
    // sample.
    p.Repeats = IncendentRepeatProperties{2, 100.f, 1.5f, 3, Currency::CRYSTAL_EGG};
    auto& timer = p.Timer.emplace();
    timer.Timer = 600;
    timer.Ratio = 2;
    timer.Count = 300;
    timer.Currency = Currency::GOLD;
    auto& quest = q.Quest.emplace();
    quest.Properties = QuestProperties{"quest_well", "#quest_001"};
    quest.Looked = true;

    Condition start;
    auto implement = std::make_unique<Implement>();
    implement->Whats = WhatList{entry<ActionEntityWhatIncendent>("quest_000")};
    // The pointer is empty after the move, so an action must be filled in completely before it is
    // pushed. The same holds for the conditions and aftermaths below.
    start.Actions.push_back(std::move(implement));
    q.Starts.push_back(std::move(start));

    Condition complete;
    complete.Choice = 1;
    complete.Alloted = true;
    auto wood = std::make_unique<Get>();
    // The fractions used in these samples, such as 2.5, 0.25 and 10.5, are exact in binary, so
    // their text does not depend on how either side rounds.
    wood->Amount = 2.5f;
    wood->MaxAmount = 4.f;
    // The skip currency is stored as a plain integer, hence the cast from the enum.
    wood->CurrencySkip = int(Currency::CRYSTAL_EGG);
    wood->Cost = 3;
    wood->Switch = SkipSwitch::constant;
    wood->Accumulate = true;
    wood->Coords = RectCoords{1, 2, 30, 40};
    wood->Icon = "Wood";
    wood->Text = "#get_wood";
    wood->Weight = 0.25f;
    // The second entry has no name, so the list mixes a named descriptor with an unnamed one.
    wood->Whats = WhatList{item("Wood", WeaponType::Resource), entry<ActionEntityWhatDino>()};
    wood->Froms = FromList{entry<ActionEntityWhereFromResBase>("Tree")};
    auto axe = entry<ActionEntityWhereWithInstrument>("StoneAxe");
    axe->Subtype = WeaponType::Axe;
    wood->Withs = WithList{axe};
    auto back = std::make_unique<ReturnTo>();
    back->Whats = WhatList{item("Stone", WeaponType::Club)};
    back->Withs = WithList{entry<ActionEntityWhereWithDino>("Rex")};
    auto stay = std::make_unique<Time>();
    stay->Amount = 60;
    stay->Accumulate = true;
    stay->TimerGuid = kG1;
    // Negative corners check that the sign survives in the coordinates.
    stay->Coords = RectCoords{-5, -5, 5, 5};
    stay->CurrencySkip = int(Currency::GOLD);
    stay->Cost = 2;
    // The order matters: sampleQuestState() reaches the Get action as Actions[0] of this
    // condition.
    complete.Actions.push_back(std::move(wood));
    complete.Actions.push_back(std::move(back));
    complete.Actions.push_back(std::move(stay));
    q.Completes.push_back(std::move(complete));

    Aftermath pay;
    pay.func = IncindentAfterMathFunc::offerClub;
    ShopTemplateActionsItems rope("Rope", 2, true);
    rope.IntervalNumber = 1;
    rope.Weight = 0.5f;
    rope.InStock = 0;
    pay.Items.push_back(std::move(rope));
    pay.Money.emplace_back("Gold", Currency::CRYSTAL_EGG, 5, false);
    pay.Pet.emplace_back("Compsognathus", NPCColorEnum::RED, false);
    q.Aftermaths.push_back(std::move(pay));
    // This aftermath sets nothing but its function, so its three goods lists stay empty.
    Aftermath rate;
    rate.func = IncindentAfterMathFunc::rateUs;
    q.Aftermaths.push_back(std::move(rate));
    return q;
}

/// A weighted quest without blocks whose condition holds one action of every other kind.
inline Incendent light() {
    Incendent q;
    q.Name = "light";
    // Only the name, the weight and the completion condition are set. Properties and Quest stay
    // absent, so code that needs them has to start from well().
    q.Weight = 0.5f;
    Condition c;
    auto use = std::make_unique<Use>();
    use->Amount = 3;
    use->Froms = FromList{entry<ActionEntityWhereFromShop>()};
    auto spend = std::make_unique<Spend>();
    auto gold = entry<ActionEntityWhatCurrency>("Gold");
    gold->Amount = 50;
    gold->LocalCurrency = ""; // present and empty, not absent
    spend->Whats = WhatList{gold};
    spend->Froms = FromList{entry<ActionEntityWhereFromOffer>("Starter")};
    auto destruction = std::make_unique<Destruction>();
    destruction->Whats = WhatList{entry<ActionEntityWhatResBase>("Rock")};
    auto paidWith = entry<ActionEntityWhereWithCurrency>("GOLD");
    // The name says GOLD and the subtype CRYSTAL_EGG, so a side that worked one out from the other
    // would show up in the dump.
    paidWith->Subtype = Currency::CRYSTAL_EGG;
    destruction->Withs = WithList{paidWith};
    auto accustom = std::make_unique<Accustom>();
    accustom->TakeAway = true;
    accustom->Whats = WhatList{entry<ActionEntityWhatDino>("Raptor")};
    auto call = std::make_unique<CallPet>();
    call->Whats = WhatList{entry<ActionEntityWhatDino>("Rex")};
    auto resurrect = std::make_unique<Resurrect>();
    resurrect->TakeAway = true;
    resurrect->Whats = WhatList{entry<ActionEntityWhatDino>()};
    auto button = std::make_unique<ButtonAction>();
    button->Whats = WhatList{entry<ActionEntityWhatButton>()};
    c.Actions.push_back(std::move(use));
    c.Actions.push_back(std::move(spend));
    c.Actions.push_back(std::move(destruction));
    c.Actions.push_back(std::move(accustom));
    c.Actions.push_back(std::move(call));
    c.Actions.push_back(std::move(resurrect));
    c.Actions.push_back(std::move(button));
    q.Completes.push_back(std::move(c));
    return q;
}

} // namespace quest_sample

inline Verdane::Incendent::IncendentConfigCollection sampleQuestTable() {
    using namespace quest_sample;
    IncendentConfigCollection t;
    t.AttentionTime = 30;
    t.CriticalTime = 10.5f;
    IncendentList main;
    main.Name = "main";
    main.DownTimeMin = 1.5f;
    main.DownTimeMax = 2;
    main.NextStart = utc(2026, 1, 2, 3, 4, 5);
    main.Incindents.push_back(well());
    main.Incindents.push_back(light());
    t.Incindents.push_back(std::move(main));
    // The second list has only a name, which covers default times and a list without quests.
    IncendentList side;
    side.Name = "side";
    t.Incindents.push_back(std::move(side));
    return t;
}

inline Verdane::Incendent::CurrentIncendentsCollection sampleQuestState() {
    using namespace quest_sample;
    // Each call of well() builds a separate quest, so the changes to this one do not reach the
    // claimed one below.
    auto running = std::make_shared<Incendent>(well());
    // Properties and its Timer are dereferenced without a test, which holds because well() fills
    // both.
    running->Properties->StartTime = utc(2026, 5, 6, 7, 8, 9);
    running->Properties->Timer->TimerGuid = kG2;
    // This is the Get action with an amount of 2.5 and a maximum of 4, so 3.25 lies between the
    // two.
    running->Completes[0].Actions[0]->CurrentAmount = 3.25f;
    running->Completes[0].Actions[0]->Check = true;
    auto claimed = std::make_shared<Incendent>(well());
    claimed->Quest->Claimed = true;
    CurrentIncendentsCollection s;
    // The outer list has one entry per save slot and always three of them, empty ones included, so
    // that a quest keeps its slot: running in slot 0, claimed in slot 1, light in slot 2.
    s.Started = {{running}, {}, {std::make_shared<Incendent>(light())}};
    s.Completed = {{}, {claimed}, {}};
    s.Failed = {{}, {}, {std::make_shared<Incendent>(light())}};
    return s;
}

inline Verdane::Timer::TimerCollection sampleQuestTimers() {
    using namespace quest_sample;
    Verdane::Timer::TimerCollection t;
    // Three slots again, the middle one empty. The second timer keeps a default date, so an unset
    // time is covered beside real ones.
    t.Timers = {{{utc(2026, 5, 6, 7, 8, 9), 12, kG1}, {engine::DateTime{}, 0.5f, kG2}},
                {},
                {{utc(2026, 1, 1, 0, 0, 0), 3600, kG3}}};
    // One identifier per slot. The first and last repeat timers listed in slots 0 and 2, and the
    // middle one goes with the slot that has no timers.
    t.GamestartTimers = {kG1, std::string(kEmptyGuid), kG3};
    return t;
}

inline Verdane::Incendent::AtomicActionsLog sampleQuestLog() {
    using namespace quest_sample;
    AtomicActionsLog log;
    // The slots are indexed without being added first, so a new log must already hold at least
    // three. The references stay valid because only the inner lists grow.
    auto& slot0 = log.AtomicActionsSlot[0];
    auto wood = std::make_unique<AtomicGet>();
    wood->Position = {12.5f, -3.25f};
    wood->Time = utc(2026, 3, 4, 5, 6, 7);
    auto woodItem = owned<ActionEntityWhatItem>("Wood", 3);
    woodItem->Subtype = WeaponType::Resource;
    wood->What = std::move(woodItem);
    wood->From = owned<ActionEntityWhereFromResBase>("Tree");
    auto fist = std::make_unique<ActionEntityWhereWithInstrument>();
    fist->Name = "Fist";
    fist->Subtype = WeaponType::Hand;
    wood->With = std::move(fist);
    slot0.push_back(std::move(wood));
    auto wall = std::make_unique<AtomicUse>();
    // A negative amount, so the sign has to survive the round trip.
    auto wallItem = owned<ActionEntityWhatItem>("WoodWall", -2);
    wallItem->Subtype = WeaponType::Lance;
    wall->What = std::move(wallItem);
    slot0.push_back(std::move(wall));
    auto spend = std::make_unique<AtomicSpend>();
    auto gold = owned<ActionEntityWhatCurrency>("Gold", 50);
    gold->LocalCurrency = "EUR";
    spend->What = std::move(gold);
    spend->From = owned<ActionEntityWhereFromShop>();
    slot0.push_back(std::move(spend));
    auto kill = std::make_unique<AtomicDestruction>();
    kill->What = owned<ActionEntityWhatDino>("Raptor");
    kill->With = owned<ActionEntityWhereWithDino>("Rex");
    slot0.push_back(std::move(kill));
    auto done = std::make_unique<AtomicImplement>();
    done->What = owned<ActionEntityWhatIncendent>("quest_001");
    slot0.push_back(std::move(done));

    // This slot covers more kinds of action with few members set; those left alone keep their
    // defaults.
    auto& slot1 = log.AtomicActionsSlot[1];
    auto enter = std::make_unique<AtomicEnter>();
    enter->Position = {1.5f, -2.f};
    slot1.push_back(std::move(enter));
    auto button = std::make_unique<AtomicButton>();
    button->What = owned<ActionEntityWhatButton>();
    slot1.push_back(std::move(button));
    auto tame = std::make_unique<AtomicAccustom>();
    tame->What = owned<ActionEntityWhatDino>("Rex");
    slot1.push_back(std::move(tame));
    auto call = std::make_unique<AtomicCallPet>();
    call->What = owned<ActionEntityWhatDino>("Rex");
    slot1.push_back(std::move(call));
    auto resurrect = std::make_unique<AtomicResurrect>();
    resurrect->What = owned<ActionEntityWhatDino>("Rex");
    slot1.push_back(std::move(resurrect));
    auto drop = std::make_unique<AtomicDrop>();
    drop->What = owned<ActionEntityWhat>(); // a bare base descriptor
    slot1.push_back(std::move(drop));
    // These three have no descriptor at all, unlike the drop above, whose bare descriptor is
    // present.
    slot1.push_back(std::make_unique<AtomicTime>());
    slot1.push_back(std::make_unique<AtomicExit>());
    slot1.push_back(std::make_unique<AtomicDeath>());

    // This slot varies the descriptors instead, pairing kinds of What with different sources.
    auto& slot2 = log.AtomicActionsSlot[2];
    auto eggs = std::make_unique<AtomicGet>();
    eggs->Time = utc(2026, 12, 31, 23, 59, 59);
    auto eggMoney = owned<ActionEntityWhatCurrency>("CRYSTAL_EGG", 10);
    eggMoney->Subtype = Currency::CRYSTAL_EGG;
    eggs->What = std::move(eggMoney);
    eggs->From = owned<ActionEntityWhereFromGoldGacha>("FromGoldGacha");
    // Only the name is set, so the subtype keeps its default even though the name is that of a
    // currency.
    auto payout = std::make_unique<ActionEntityWhereWithCurrency>();
    payout->Name = "GOLD";
    eggs->With = std::move(payout);
    slot2.push_back(std::move(eggs));
    auto bagSlot = std::make_unique<AtomicGet>();
    bagSlot->What = owned<ActionEntityWhatInventorySlot>();
    bagSlot->From = owned<ActionEntityWhereFromIncendent>();
    slot2.push_back(std::move(bagSlot));
    auto crafted = std::make_unique<AtomicGet>();
    auto axe = owned<ActionEntityWhatItem>("Axe");
    axe->Subtype = WeaponType::Axe;
    crafted->What = std::move(axe);
    crafted->From = owned<ActionEntityWhereFromCraft>("Tools");
    slot2.push_back(std::move(crafted));
    auto taken = std::make_unique<AtomicGet>();
    taken->What = owned<ActionEntityWhatItem>("Rope", 4);
    taken->From = owned<ActionEntityWhereFromTake>("Chest");
    slot2.push_back(std::move(taken));
    auto daily = std::make_unique<AtomicGet>();
    daily->What = owned<ActionEntityWhatDailyReward>();
    daily->From = owned<ActionEntityWhereFromDailyReward>("RouletteDailyReward");
    slot2.push_back(std::move(daily));
    auto gacha = std::make_unique<AtomicSpend>();
    // An empty name has to be passed to reach the amount, which is the second argument.
    gacha->What = owned<ActionEntityWhatGoldGacha>("", 10);
    gacha->From = owned<ActionEntityWhereFromCrystalGacha>();
    slot2.push_back(std::move(gacha));
    auto fed = std::make_unique<AtomicUse>();
    fed->What = owned<ActionEntityWhatCrystalGacha>();
    fed->From = owned<ActionEntityWhereFromDino>("Rex");
    slot2.push_back(std::move(fed));
    // From here to the end of the function this local hides the quest builder of the same name.
    auto well = std::make_unique<AtomicUse>();
    well->What = owned<ActionEntityWhatBuilding>("Well");
    slot2.push_back(std::move(well));
    auto offer = std::make_unique<AtomicImplement>();
    offer->What = owned<ActionEntityWhatOffer>("Starter");
    slot2.push_back(std::move(offer));
    auto dailyQuest = std::make_unique<AtomicImplement>();
    dailyQuest->What = owned<ActionEntityWhatDaily>();
    slot2.push_back(std::move(dailyQuest));
    return log;
}

} // namespace probe

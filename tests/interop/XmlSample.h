/*
 * Builds one fixed XmlProbe value by hand, for tests that need the same content every time. Two
 * small helpers make UTC times and named heap objects, and sampleXml() fills local objects with
 * them and moves each into its place in the probe. The nested objects are owned through
 * unique_ptr, so a local pointer is null once it has been moved and has to be filled before that.
 */
#pragma once

#include "interop/XmlRecords.h"

#include <limits>

namespace probe {

namespace sample_detail {

// Takes whole seconds from the calendar parts; anything finer comes from extraTicks, added
// straight to the tick count after the conversion.
inline engine::DateTime utc(int y, int mo, int d, int h, int mi, int s, std::int64_t extraTicks = 0) {
    engine::DateTime t = engine::DateTime::fromParts(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    t.ticks += extraTicks;
    return t;
}

// Returns a pointer to the exact type T, so the caller can set T's own fields before the pointer
// is moved into a field of a more general type.
template <class T> std::unique_ptr<T> named(std::string name) {
    auto p = std::make_unique<T>();
    p->Name = std::move(name);
    return p;
}

} // namespace sample_detail

using namespace sample_detail;

/// The sample both peers build: typed kinds, nested lists, nil and optional values, dates, special numbers.
inline XmlProbe sampleXml() {
    XmlProbe p;
    p.title = "Probe & <test> \"q\"";
    p.created = utc(2024, 5, 6, 7, 8, 9, 1234567);

    // Each action is completed before it is moved into the lists below.
    auto enter = std::make_unique<AtomicEnter>();
    enter->Position = {1.5f, -2.f};
    enter->Time = utc(2023, 12, 31, 23, 59, 59);
    auto get = std::make_unique<AtomicGet>();
    get->Position = {100.25f, 0.1f};
    get->Time = utc(2024, 1, 1, 0, 0, 0, 5000000);
    auto item = named<ActionEntityWhatItem>("Stone");
    item->Amount = 3;
    item->Subtype = WeaponType::Axe;
    get->What = std::move(item);
    get->From = named<ActionEntityWhereFromResBase>("Rock");
    auto tool = named<ActionEntityWhereWithInstrument>("Fist");
    tool->Subtype = WeaponType::Club;
    get->With = std::move(tool);
    auto use = std::make_unique<AtomicUse>();
    auto gold = named<ActionEntityWhatCurrency>("Gold");
    gold->Amount = 50;
    gold->Subtype = Currency::CRYSTAL_EGG;
    use->What = std::move(gold);
    use->Time = utc(2024, 2, 29, 12, 0, 0);
    auto bare = std::make_unique<AtomicAction>();
    bare->Time = utc(1900, 1, 1, 0, 0, 0);
    auto lance = std::make_unique<AtomicUse>();
    lance->What = named<ActionEntityWhatItem>("Spear");
    // What is held through a more general pointer, so Subtype needs the cast. It is valid because
    // the line above has just stored an ActionEntityWhatItem there.
    static_cast<ActionEntityWhatItem&>(*lance->What).Subtype = WeaponType::Lance;
    // From holds a different runtime type here than in get, so the sample covers the field with
    // both.
    lance->From = std::make_unique<ActionEntityWhereFrom>();
    lance->Time = utc(2024, 3, 1, 1, 2, 3);

    // Creates the optional outer list with three empty inner lists, which must exist before they
    // are indexed. Lists 0 and 1 are filled and list 2 stays empty.
    p.actions.emplace(3);
    (*p.actions)[0].push_back(std::move(enter));
    (*p.actions)[0].push_back(std::move(get));
    (*p.actions)[1].push_back(std::move(use));
    (*p.actions)[1].push_back(std::move(bare));
    (*p.actions)[1].push_back(std::move(lance));

    // The middle list is empty and the last timer has no name, so an empty list and a missing
    // value both occur among filled ones.
    p.timers = std::vector<std::vector<PetRessurectionTimer>>{
        {{std::string("Rex"), utc(2025, 6, 1, 10, 0, 0)}},
        {},
        {{std::string("Ptera"), utc(2025, 6, 2, 11, 30, 15, 1)}, {std::nullopt, utc(2001, 1, 1, 0, 0, 0)}}};

    // The two quests set different fields: q1 leaves Weight, Cost and Text alone, q2 leaves
    // Repeats, Claimed and Stamp alone.
    QuestProbe q1;
    q1.Name = "q1";
    q1.Repeats = 3;
    q1.currency = Currency::CRYSTAL_EGG;
    q1.Claimed = true;
    q1.Ratio = 0.1;
    q1.Stamp = -9000000000000000LL;
    QuestProbe q2;
    q2.Name = "q2";
    q2.Weight = 0.5f;
    q2.Cost = 12.5f;
    q2.currency = Currency::ANCILLARY;
    q2.Ratio = 1e300;
    q2.Text = "Line\ttab and \xd0\x98\xd0\xb2\xd0\xb0";
    p.quests = std::vector<QuestProbe>{q1, q2};

    ConditionProbe c;
    c.Choice = 1;
    auto wood = std::make_unique<GetProbe>();
    wood->Amount = 2.5f;
    wood->Accumulate = true;
    wood->CurrencySkip = 1;
    auto woodItem = std::make_unique<ActionEntityWhatItem>();
    woodItem->Name = "Wood";
    woodItem->Subtype = WeaponType::Axe;
    // The optional list has to be created before anything is pushed into it.
    wood->Whats.emplace();
    wood->Whats->push_back(std::move(woodItem));
    auto dino = std::make_unique<ActionEntityWhatDino>();
    dino->Name = "";
    wood->Whats->push_back(std::move(dino));
    c.Actions.push_back(std::move(wood));
    c.Actions.push_back(std::make_unique<ReturnProbe>());
    p.completes.emplace();
    p.completes->push_back(std::move(c));

    // NaN is unequal to itself and -0.0f equals 0.0f, so a plain == comparison of this list fails
    // on the first and misses a lost sign on the second. The last value is the largest finite
    // float.
    p.numbers = std::vector<float>{std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   1e-5f,
                                   123456.7f,
                                   -0.0f,
                                   3.4028235e38f};
    p.ids = std::vector<std::int32_t>{1, -2, 2147483647};
    p.empty = "";
    return p;
}

} // namespace probe

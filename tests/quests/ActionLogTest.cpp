/*
 * Tests the log of player actions on two levels: the XML text of an AtomicActionsLog, and the
 * static AtomicActionChecker that filters, bounds, saves and reloads the records. The
 * ActionRecords tests turn logs to text and back in memory and touch no file. The rest run on the
 * ActionLogFile fixture, which makes slot 1 current and clears the checker's shared static state
 * before and after each test, so nothing leaks into the next one. A test that looks at the file
 * after a save must call WaitForWrites first.
 */
#include "quests/AtomicActionChecker.h"
#include "quests/AtomicActionsLog.h"

#include "base/LoadSaveHelper.h"
#include "flow/SaveController.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Verdane::Incendent;

namespace {

std::string write(const AtomicActionsLog& log) {
    return engine::xml::write(log, AtomicActionsLog::xmlType);
}
engine::xml::ReadResult<AtomicActionsLog> read(const std::string& text) {
    return engine::xml::read<AtomicActionsLog>(text, AtomicActionsLog::xmlType);
}

// K needs a Name and an Amount. The result keeps the exact type K, so the caller can still set
// fields such as Subtype or LocalCurrency before moving it into a record's base pointer.
template <class K> std::unique_ptr<K> what(std::string name, float amount) {
    auto w = std::make_unique<K>();
    w->Name = std::move(name);
    w->Amount = amount;
    return w;
}

// A record of each shape the game produces, written and read back.
AtomicActionsLog sampleLog() {
    // A new log already has its three lists, so they are filled by index without a resize. The
    // lists end up with 2, 2 and 1 records; the round trip and the unreadable-file test both rely
    // on these counts and on their order.
    AtomicActionsLog log;
    auto get = std::make_unique<AtomicGet>();
    // Both values are exact in a float, so they print as 12.5 and -3.25 and compare equal after
    // reading, with no tolerance.
    get->Position = {12.5f, -3.25f};
    // The Utc kind is what puts the trailing Z in the expected text. The records below that set no
    // time are written as 0001-01-01T00:00:00 without it.
    get->Time = engine::DateTime::fromParts(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
    auto item = what<ActionEntityWhatItem>("Wood", 3);
    item->Subtype = WeaponType::Resource;
    get->What = std::move(item);
    get->From = std::make_unique<ActionEntityWhereFromResBase>();
    get->From->Name = "Tree";
    auto axe = std::make_unique<ActionEntityWhereWithInstrument>();
    axe->Name = "StoneAxe";
    axe->Subtype = WeaponType::Axe;
    get->With = std::move(axe);
    log.AtomicActionsSlot[0].push_back(std::move(get));

    auto back = std::make_unique<AtomicUse>();
    // The negative amount must survive the round trip as it is.
    auto piece = what<ActionEntityWhatItem>("WoodWall", -2);
    piece->Subtype = WeaponType::Lance; // a member name with a Cyrillic letter
    back->What = std::move(piece);
    log.AtomicActionsSlot[0].push_back(std::move(back));

    log.AtomicActionsSlot[1].push_back(std::make_unique<AtomicEnter>());
    auto spend = std::make_unique<AtomicSpend>();
    auto gold = what<ActionEntityWhatCurrency>("Gold", 50);
    gold->LocalCurrency = "EUR";
    spend->What = std::move(gold);
    spend->From = std::make_unique<ActionEntityWhereFromShop>(); // empty name
    log.AtomicActionsSlot[1].push_back(std::move(spend));
    auto plain = std::make_unique<AtomicButton>();
    // With no derived kind to name, this descriptor is written without an xsi:type, and must come
    // back as the plain base and not as one of its kinds.
    plain->What = what<ActionEntityWhat>("", 1); // a bare base descriptor
    log.AtomicActionsSlot[2].push_back(std::move(plain));
    return log;
}

TEST(ActionRecords, writeTheirKindsAndDescriptorsAndReadBackTheSame) {
    // Kept to the end of the test, where the log that was read back is written again and compared
    // with it.
    const std::string text = write(sampleLog());
    // Each piece is looked for anywhere in the text, so this list proves presence but not order;
    // the position check after it covers that. The escaped bytes are the UTF-8 form of the
    // Cyrillic letter in the Lance member, which looks like a Latin one but does not compare equal
    // to it.
    for (const char* piece : {
             "<atomic_actions_log ",
             "<actions>",
             "<ArrayOfAtomicAction>",
             "<AtomicAction xsi:type=\"atomic_get\" time=\"2026-03-04T05:06:07Z\">",
             "<position>",
             "<X>12.5</X>",
             "<Z>-3.25</Z>",
             "<what xsi:type=\"what_item\" name=\"Wood\" amount=\"3\" subtype=\"Resource\" />",
             "<wherefrom xsi:type=\"wherefrom_rbase\" name=\"Tree\" />",
             "<wherewith xsi:type=\"wherewith_instrument\" name=\"StoneAxe\" subtype=\"Axe\" />",
             "amount=\"-2\" subtype=\"Lanc\xD0\xB5\"",
             "<AtomicAction xsi:type=\"atomic_enter\" time=\"0001-01-01T00:00:00\">",
             "<what xsi:type=\"what_currency\" name=\"Gold\" amount=\"50\" subtype=\"GOLD\" "
             "local_currency=\"EUR\" />",
             "<wherefrom xsi:type=\"wherefrom_shop\" name=\"\" />",
             "<what name=\"\" amount=\"1\" />",
         })
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // A use record has no with-descriptor to write, and position comes before what.
    EXPECT_LT(text.find("<position>"), text.find("<what "));

    auto back = read(text);
    // Stops the test here on a failed read, since the next line takes the value out of the result.
    ASSERT_TRUE(back) << back.error().describe();
    // A reference into the result, so back has to outlive each pointer taken from the log below.
    AtomicActionsLog& log = back.value();
    ASSERT_EQ(log.AtomicActionsSlot.size(), 3u);
    ASSERT_EQ(log.AtomicActionsSlot[0].size(), 2u);
    const AtomicGet* get = nullptr;
    // Cast answers whether the record is of the pointer's kind and fills the pointer only then.
    // The assert keeps the lines after it from following a null pointer.
    ASSERT_TRUE(AtomicActionCastHelper::Cast(log.AtomicActionsSlot[0][0].get(), get));
    EXPECT_EQ(get->ToString(), "Get 3 Wood from Tree");
    EXPECT_EQ(get->Position.X, 12.5f);
    EXPECT_EQ(get->Time, engine::DateTime::fromParts(2026, 3, 4, 5, 6, 7));
    const ActionEntityWhereWithInstrument* tool = nullptr;
    // The same helper serves the with-descriptors, not just the what-descriptors its name
    // suggests.
    ASSERT_TRUE(ActionEntityWhatCastHelper::Cast(get->With.get(), tool));
    EXPECT_EQ(tool->Subtype, WeaponType::Axe);
    const AtomicUse* use = nullptr;
    ASSERT_TRUE(AtomicActionCastHelper::Cast(log.AtomicActionsSlot[0][1].get(), use));
    EXPECT_EQ(use->What->Amount, -2);
    // A use is described by its name alone, without the amount of -2, while the get above shows
    // its 3.
    EXPECT_EQ(use->ToString(), "Use WoodWall");
    const ActionEntityWhatItem* piece = nullptr;
    ASSERT_TRUE(ActionEntityWhatCastHelper::Cast(use->What.get(), piece));
    EXPECT_EQ(piece->Subtype, WeaponType::Lance);
    const AtomicEnter* enter = nullptr;
    EXPECT_TRUE(AtomicActionCastHelper::Cast(log.AtomicActionsSlot[1][0].get(), enter));
    const AtomicSpend* spend = nullptr;
    ASSERT_TRUE(AtomicActionCastHelper::Cast(log.AtomicActionsSlot[1][1].get(), spend));
    // An empty name is not the same as no descriptor: the shop descriptor has to be there, with a
    // name of length zero.
    ASSERT_TRUE(spend->From);
    EXPECT_EQ(spend->From->Name, "");
    const ActionEntityWhatCurrency* gold = nullptr;
    ASSERT_TRUE(ActionEntityWhatCastHelper::Cast(spend->What.get(), gold));
    EXPECT_EQ(gold->LocalCurrency, "EUR");
    const AtomicButton* button = nullptr;
    ASSERT_TRUE(AtomicActionCastHelper::Cast(log.AtomicActionsSlot[2][0].get(), button));
    // Compares the exact run-time type. A cast to the base would not do here, because it also
    // succeeds for derived descriptors.
    EXPECT_EQ(typeid(*button->What), typeid(ActionEntityWhat));
    // The description ends in a space because the name after it is empty.
    EXPECT_EQ(button->ToString(), "Press button ");
    // The second writing must match the first byte for byte, which also covers the fields not
    // checked one by one above.
    EXPECT_EQ(write(log), text);
}

// A cast succeeds for the record's own kind and for a base of it, and fails for a sibling. A
// failed cast also empties its output pointer, so a caller cannot go on with a value left from
// before: use starts at other and must end as null.
TEST(ActionRecords, typeTestsAnswerForTheKindAndItsBases) {
    AtomicGet get;
    const AtomicAction* asBase = &get;
    const AtomicAction* base = nullptr;
    AtomicUse other;
    const AtomicUse* use = &other; // set, so a failed test must empty it
    EXPECT_TRUE(AtomicActionCastHelper::Cast(asBase, base));
    EXPECT_FALSE(AtomicActionCastHelper::Cast(asBase, use));
    EXPECT_EQ(use, nullptr);
    ActionEntityWhatItem item;
    const ActionEntityWhat* whatBase = nullptr;
    const ActionEntityWhatDino* dino = nullptr;
    // The item is passed as a pointer to its base, so the helper has to find the kind from the
    // object itself.
    EXPECT_TRUE(ActionEntityWhatCastHelper::Cast(static_cast<const ActionEntityWhat*>(&item), whatBase));
    EXPECT_FALSE(ActionEntityWhatCastHelper::Cast(static_cast<const ActionEntityWhat*>(&item), dino));
    const ActionEntityWhatItem* none = nullptr;
    // A null descriptor is simply of no kind: the answer is false and nothing is followed.
    EXPECT_FALSE(ActionEntityWhatCastHelper::Cast(static_cast<const ActionEntityWhat*>(nullptr), none));
}

// Documents the log never wrote: each is refused with a reason, never a crash.
TEST(ActionRecords, hostileDocumentsAreRefusedWithAReason) {
    // Binds the xsi prefix and opens the elements down to the record list. The cases can then be
    // refused for the fault they are named after, and not for an unknown prefix.
    const std::string head =
        "<atomic_actions_log xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><actions>"
        "<ArrayOfAtomicAction>";
    const std::string tail = "</ArrayOfAtomicAction></actions></atomic_actions_log>";
    // Six cases put one wrong value between head and tail in a document that is otherwise whole.
    // The last three differ in form: another root, a text that stops inside a tag, and a document
    // type that declares an entity. The what field is only the label printed when a case fails.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"unknown record kind", head + "<AtomicAction xsi:type=\"atomic_teleport\" />" + tail},
        {"record without its kind", head + "<AtomicAction time=\"2020-01-01T00:00:00\" />" + tail},
        {"descriptor kind of another family",
         head + "<AtomicAction xsi:type=\"atomic_get\"><what xsi:type=\"wherefrom_rbase\" /></AtomicAction>" +
             tail},
        {"amount that is no number",
         head + "<AtomicAction xsi:type=\"atomic_use\"><what name=\"a\" amount=\"lots\" /></AtomicAction>" +
             tail},
        {"subtype that is no member", head +
                                          "<AtomicAction xsi:type=\"atomic_use\"><what "
                                          "xsi:type=\"what_item\" subtype=\"Laser\" /></AtomicAction>" +
                                          tail},
        {"time that is no date",
         head + "<AtomicAction xsi:type=\"atomic_exit\" time=\"yesterday\" />" + tail},
        {"another root", "<current_actions />"},
        {"cut short", head + "<AtomicAction xsi:type=\"atomic_exit\""},
        {"entity", "<!DOCTYPE a [<!ENTITY x \"y\">]><atomic_actions_log />"},
    };
    for (const auto& c : cases) {
        auto r = read(c.text);
        EXPECT_FALSE(r) << c.what;
        // A plain if and not an assert, so one document that is wrongly accepted does not keep the
        // remaining cases from running, and error() is asked only when there is one.
        if (!r) {
            EXPECT_FALSE(r.error().describe().empty()) << c.what;
        }
    }
}

class ActionLogFile : public ::testing::Test {
protected:
    // ResetLog drops the log an earlier test left in memory. Init with null means no relevance
    // test, so each added record counts as wanted. GameActive has to be up, or AddAction would
    // drop what the tests add. Slot 1 and not 0 is chosen so that a record landing in the wrong
    // list shows.
    void SetUp() override {
        engine::Log::setStderr(false);
        AtomicActionChecker::ResetLog();
        AtomicActionChecker::Init(nullptr);
        AtomicActionChecker::GameActive = true;
        AtomicActionChecker::newActionAdded = false;
        SaveController::SetCurrentSlot(1);
    }
    // The waiting comes first because the harness, whose data folder receives the writes, is
    // destroyed after this method. Init with null matters as well: some tests hand the checker a
    // pointer to a local relevance object, which is gone by now.
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        AtomicActionChecker::ResetLog();
        AtomicActionChecker::Init(nullptr);
        AtomicActionChecker::GameActive = false;
        AtomicActionChecker::newActionAdded = false;
        engine::Log::setStderr(true);
    }
    // The suffix takes the place of the extension: by default the name is atomicActionsLog.xml,
    // and "Old.xml" gives atomicActionsLogOld.xml.
    std::filesystem::path file(const char* suffix = ".xml") const {
        return h.dataDir() / "data" / (std::string("atomicActionsLog") + suffix);
    }
    // Makes the data folder first, as a test may put a file before anything else has created it. A
    // failed assert in here leaves only this helper; the calling test is marked failed but runs
    // on.
    void put(const std::string& text, const char* suffix = ".xml") {
        std::filesystem::create_directories(file().parent_path());
        ASSERT_TRUE(engine::writeFileAtomic(file(suffix), text));
    }
    engine::testing::Harness h;
};

TEST_F(ActionLogFile, aMissingFileIsMadeWithThreeEmptyLists) {
    // A missing file is no error: the load gives a usable log and also writes one to disk, which
    // is why the file is read only after the wait.
    AtomicActionsLog::Read r = AtomicActionsLog::LoadFromPersistentData();
    Verdane::LoadSaveHelper::WaitForWrites();
    EXPECT_TRUE(r.error.empty());
    ASSERT_EQ(r.log->AtomicActionsSlot.size(), 3u);
    auto text = engine::readFile(file());
    ASSERT_TRUE(text);
    auto back = read(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AtomicActionsSlot.size(), 3u);
}

TEST_F(ActionLogFile, aFileWithTooFewOrTooManyListsIsMadeThree) {
    // One list with one record: the load must keep it as the first list and add two empty ones
    // behind it.
    put("<atomic_actions_log "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><actions><ArrayOfAtomicAction>"
        "<AtomicAction xsi:type=\"atomic_enter\" /></ArrayOfAtomicAction></actions></atomic_actions_log>");
    AtomicActionsLog::Read r = AtomicActionsLog::LoadFromPersistentData();
    ASSERT_EQ(r.log->AtomicActionsSlot.size(), 3u);
    EXPECT_EQ(r.log->AtomicActionsSlot[0].size(), 1u);
    EXPECT_TRUE(r.log->AtomicActionsSlot[2].empty());

    AtomicActionsLog big;
    big.AtomicActionsSlot.resize(5);
    // Each record carries its index in X, so the test can tell which ones were dropped. With 3
    // more than the bound, indexes 0, 1 and 2 go and the first one left has X = 3. The five lists
    // are cut to three in the same load.
    for (std::size_t i = 0; i < AtomicActionsLog::kMaxRecordsPerSlot + 3; ++i) {
        auto use = std::make_unique<AtomicUse>();
        use->Position.X = float(i);
        big.AtomicActionsSlot[0].push_back(std::move(use));
    }
    put(write(big));
    r = AtomicActionsLog::LoadFromPersistentData();
    ASSERT_EQ(r.log->AtomicActionsSlot.size(), 3u);
    ASSERT_EQ(r.log->AtomicActionsSlot[0].size(), AtomicActionsLog::kMaxRecordsPerSlot);
    EXPECT_EQ(r.log->AtomicActionsSlot[0].front()->Position.X, 3.f); // the newest are kept
}

TEST_F(ActionLogFile, anUnreadableFileIsKeptAsideAndNeverOverwrittenByAnEmptyLog) {
    // Cut off after an attribute's equals sign, so the text cannot be read as XML.
    const std::string bad = "<atomic_actions_log><actions><ArrayOfAtomicAction><AtomicAction xsi:type=";
    put(bad);
    AtomicActionsLog::Read r = AtomicActionsLog::LoadFromPersistentData();
    EXPECT_FALSE(r.error.empty());
    ASSERT_TRUE(r.log);
    EXPECT_EQ(r.log->AtomicActionsSlot.size(), 3u);
    // The bytes are moved, not copied: the file under the Unreadable name holds them unchanged and
    // the usual name is free again. A later save therefore has nothing of the player's to
    // overwrite.
    EXPECT_EQ(engine::readFile(file("Unreadable.xml")).value_or(""), bad);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The old copy stands in for a current copy that does not read.
    put(write(sampleLog()), "Old.xml");
    put(bad);
    // A readable old copy makes the load a success, so no error is reported, and the two records
    // of the sample's first list are back.
    r = AtomicActionsLog::LoadFromPersistentData();
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.log->AtomicActionsSlot[0].size(), 2u);
}

TEST_F(ActionLogFile, aFileOverTheSizeBoundIsRefusedUnread) {
    // The spaces alone are one byte over the bound, so the size decides, whatever follows them.
    put(std::string(AtomicActionsLog::kMaxFileBytes + 1, ' ') + "<atomic_actions_log />");
    AtomicActionsLog::Read r = AtomicActionsLog::LoadFromPersistentData();
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.log->AtomicActionsSlot.size(), 3u);
}

TEST_F(ActionLogFile, savingDropsTimeRecordsAndKeepsThePreviousCopyAsTheOldOne) {
    // This is the checker's own log and not a copy, so the test can fill it directly and see what
    // SaveLog removes from it. The reference is not used again after ResetLog below.
    AtomicActionsLog& log = AtomicActionChecker::Log();
    log.AtomicActionsSlot[0].push_back(std::make_unique<AtomicTime>());
    log.AtomicActionsSlot[1].push_back(std::make_unique<AtomicEnter>());
    log.AtomicActionsSlot[2].push_back(std::make_unique<AtomicTime>());
    AtomicActionChecker::SaveLog();
    Verdane::LoadSaveHelper::WaitForWrites();
    // The time records leave the log in memory too, not just the written text, and they do so in
    // the lists that are not current as well.
    EXPECT_TRUE(log.AtomicActionsSlot[0].empty());
    EXPECT_TRUE(log.AtomicActionsSlot[2].empty());
    const std::string first = engine::readFile(file()).value_or("");
    EXPECT_EQ(first.find("atomic_time"), std::string::npos);
    EXPECT_NE(first.find("atomic_enter"), std::string::npos);

    log.AtomicActionsSlot[1].push_back(std::make_unique<AtomicExit>());
    AtomicActionChecker::SaveLog();
    Verdane::LoadSaveHelper::WaitForWrites();
    // The second save moves the first file aside whole, so the old copy must equal the text read
    // before it.
    EXPECT_EQ(engine::readFile(file("Old.xml")).value_or(""), first);
    // Dropping the log in memory makes the next access load it from the file, so the two records
    // counted here, the enter and the exit, come from disk.
    AtomicActionChecker::ResetLog();
    ASSERT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 2u);
}

// What the producers' descriptions become.
TEST_F(ActionLogFile, producersDescriptionsBecomeTheirTypedRecords) {
    PlayerAction gather;
    gather.kind = PlayerAction::Kind::Get;
    gather.what = "Wood";
    // The type travels as a plain int in a PlayerAction, and MakeRecord has to turn it back into
    // the member that is written as Resource.
    gather.whatType = int(WeaponType::Resource);
    gather.amount = 2;
    gather.from = PlayerAction::From::Resource;
    gather.fromName = "Tree";
    gather.with = "Fist";
    gather.withKind = PlayerAction::With::Instrument;
    gather.withType = int(WeaponType::Hand);
    gather.x = 4;
    gather.z = 5;
    PlayerAction pay;
    pay.kind = PlayerAction::Kind::Get;
    pay.what = "CRYSTAL_EGG";
    // For a currency no type is set: the expected subtype repeats the name. The from side has a
    // kind but no name, so it is still written, with an empty one.
    pay.whatKind = PlayerAction::What::Currency;
    pay.amount = 7;
    pay.from = PlayerAction::From::Quest;
    pay.with = "CRYSTAL_EGG";
    pay.withKind = PlayerAction::With::Currency;
    PlayerAction button;
    button.kind = PlayerAction::Kind::Button;
    button.whatKind = PlayerAction::What::Button;
    // An action without a place must not pass on its coordinates: the 9 set below is lost, the
    // position is written as 0 and 0 and the time stays unset. The gather action, left at the
    // default, does get its 4 and 5 and a time.
    button.placed = false;
    button.x = 9;
    PlayerAction kill;
    // No amount and no source are set. The amount is then written as 1, and the wherewith element
    // follows the what directly, with no wherefrom between them.
    kill.kind = PlayerAction::Kind::Destruction;
    kill.what = "Litopterna";
    kill.whatKind = PlayerAction::What::Creature;
    kill.with = "Raptor";
    kill.withKind = PlayerAction::With::Creature;

    const struct {
        const PlayerAction* action;
        const char* xml;
    } cases[] = {
        {&gather,
         "<AtomicAction xsi:type=\"atomic_get\" time=\"1900-01-01T00:00:00Z\"><position><X>4</X><Z>5</Z>"
         "</position><what xsi:type=\"what_item\" name=\"Wood\" amount=\"2\" subtype=\"Resource\" />"
         "<wherefrom xsi:type=\"wherefrom_rbase\" name=\"Tree\" />"
         "<wherewith xsi:type=\"wherewith_instrument\" name=\"Fist\" subtype=\"Hand\" /></AtomicAction>"},
        {&pay, "<what xsi:type=\"what_currency\" name=\"CRYSTAL_EGG\" amount=\"7\" subtype=\"CRYSTAL_EGG\" />"
               "<wherefrom xsi:type=\"wherefrom_incendent\" name=\"\" />"
               "<wherewith xsi:type=\"wherewith_currency\" name=\"CRYSTAL_EGG\" subtype=\"CRYSTAL_EGG\" />"},
        {&button,
         "<AtomicAction xsi:type=\"atomic_button\" time=\"0001-01-01T00:00:00\"><position><X>0</X><Z>0</Z>"
         "</position><what xsi:type=\"what_button\" name=\"\" amount=\"1\" /></AtomicAction>"},
        {&kill, "<what xsi:type=\"what_dino\" name=\"Litopterna\" amount=\"1\" />"
                "<wherewith xsi:type=\"wherewith_dino\" name=\"Raptor\" />"},
    };
    for (const auto& c : cases) {
        AtomicActionsLog one;
        one.AtomicActionsSlot[0].push_back(AtomicActionChecker::MakeRecord(*c.action));
        std::string text = write(one);
        std::string flat;
        // Joins the indented text into one line by dropping each line break and the spaces after
        // it, so that the expected strings need no layout. Spaces inside a tag stay.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                while (i + 1 < text.size() && text[i + 1] == ' ')
                    ++i;
                // The index rests on the last character skipped, so the loop's own step moves it
                // to the first one worth keeping.
                continue;
            }
            flat += text[i];
        }
        EXPECT_NE(flat.find(c.xml), std::string::npos) << c.xml << "\n" << flat;
    }
}

/// A relevance test that refuses what it is told to and counts its questions.
struct PickyRelevance : IncendentRelevance {
    // A part of the record's description. "B" refuses "Use B", "Use" refuses each record made by
    // useOf, and an empty text refuses none.
    std::string refuse;
    int asked = 0;
    bool IsValuableAction(const AtomicAction& a, bool) override {
        ++asked;
        // The check for an empty text is needed because searching for one succeeds at position 0,
        // which would otherwise refuse everything.
        return a.ToString().find(refuse) == std::string::npos || refuse.empty();
    }
};

// Described as "Use " and the name, which is what PickyRelevance searches and what namesIn lists.
std::unique_ptr<AtomicAction> useOf(const std::string& name) {
    auto u = std::make_unique<AtomicUse>();
    u->What = what<ActionEntityWhatItem>(name, 1);
    return u;
}

std::vector<std::string> namesIn(const AtomicActionsLog::Slot& slot) {
    std::vector<std::string> out;
    for (const auto& a : slot)
        out.push_back(a->ToString());
    return out;
}

TEST_F(ActionLogFile, recordsBeforeTheGameStartsAndRefusedOnesAreDropped) {
    AtomicActionChecker::GameActive = false;
    AtomicActionChecker::AddAction(useOf("A"), false);
    EXPECT_TRUE(AtomicActionChecker::CurrentSlotActions().empty());
    EXPECT_FALSE(AtomicActionChecker::newActionAdded);

    AtomicActionChecker::GameActive = true;
    PickyRelevance picky;
    picky.refuse = "B";
    // The checker is given the address of a local, so picky must live as long as records are
    // added; TearDown takes it out again.
    AtomicActionChecker::Init(&picky);
    AtomicActionChecker::AddAction(useOf("B"), false);
    EXPECT_FALSE(AtomicActionChecker::newActionAdded);
    AtomicActionChecker::AddAction(useOf("A"), true); // kept without waking the engine
    EXPECT_FALSE(AtomicActionChecker::newActionAdded);
    AtomicActionChecker::AddAction(useOf("C"), false);
    EXPECT_TRUE(AtomicActionChecker::newActionAdded);
    EXPECT_EQ(namesIn(AtomicActionChecker::CurrentSlotActions()),
              (std::vector<std::string>{"Use A", "Use C"}));

    // Outside the three slots (no slot chosen) nothing is kept.
    SaveController::SetCurrentSlot(-1);
    // The record is dropped quietly, and asking for the current list still gives an empty one
    // instead of reaching outside the three.
    AtomicActionChecker::AddAction(useOf("D"), false);
    EXPECT_TRUE(AtomicActionChecker::CurrentSlotActions().empty());
}

TEST_F(ActionLogFile, cleanupKeepsWhatQuestsStillUseAndClearLogOnlyItsSlot) {
    for (const char* n : {"A", "B", "C", "B"})
        AtomicActionChecker::AddAction(useOf(n), false);
    // Put in by hand, because AddAction files a record under the current slot, which is 1 here.
    AtomicActionChecker::Log().AtomicActionsSlot[0].push_back(useOf("Other"));
    PickyRelevance picky;
    picky.refuse = "B";
    AtomicActionChecker::Init(&picky);
    // Both records named B go, wherever they stand, and the two left keep their order.
    AtomicActionChecker::Cleanup();
    EXPECT_EQ(namesIn(AtomicActionChecker::CurrentSlotActions()),
              (std::vector<std::string>{"Use A", "Use C"}));
    EXPECT_EQ(AtomicActionChecker::Log().AtomicActionsSlot[0].size(), 1u);

    AtomicActionChecker::ClearLog(1);
    AtomicActionChecker::Cleanup(); // an empty list stays empty
    EXPECT_TRUE(AtomicActionChecker::CurrentSlotActions().empty());
    EXPECT_EQ(AtomicActionChecker::Log().AtomicActionsSlot[0].size(), 1u);
}

TEST_F(ActionLogFile, theListOfASlotKeepsItsNewestRecordsWithinTheBound) {
    // The names are the indexes, and two more than the bound are added, so "0" and "1" fall out at
    // the front and "2" becomes the oldest kept.
    for (std::size_t i = 0; i < AtomicActionsLog::kMaxRecordsPerSlot + 2; ++i)
        AtomicActionChecker::AddAction(useOf(std::to_string(i)), false);
    const auto& slot = AtomicActionChecker::CurrentSlotActions();
    ASSERT_EQ(slot.size(), AtomicActionsLog::kMaxRecordsPerSlot);
    EXPECT_EQ(slot.front()->ToString(), "Use 2");
}

TEST_F(ActionLogFile, delayedRecordsComeInEveryOtherFrameInOrder) {
    engine::GameObject* o = h->createObject("log");
    auto* checker = o->addComponent<AtomicActionChecker>();
    h.step();
    PickyRelevance refuseAll;
    refuseAll.refuse = "Use";
    // Raised by hand so that the check after the loop can see the delayed calls lower it.
    AtomicActionChecker::newActionAdded = true;
    for (const char* n : {"A", "B", "C"})
        checker->AddActionDelayed(useOf(n));
    EXPECT_FALSE(AtomicActionChecker::newActionAdded);
    std::vector<std::size_t> counts;
    // Each record takes two frames: they arrive on frames 2, 4 and 6, which gives the counts 0, 1,
    // 1, 2, 2, 3.
    for (int f = 1; f <= 6; ++f) {
        h.step();
        counts.push_back(AtomicActionChecker::CurrentSlotActions().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(namesIn(AtomicActionChecker::CurrentSlotActions()),
              (std::vector<std::string>{"Use A", "Use B", "Use C"}));
    EXPECT_TRUE(AtomicActionChecker::newActionAdded);

    // Even when every one is refused, the flag is up after the last.
    AtomicActionChecker::Init(&refuseAll);
    for (const char* n : {"D", "E", "F"})
        checker->AddActionDelayed(useOf(n));
    EXPECT_FALSE(AtomicActionChecker::newActionAdded);
    // Three records at two frames each. The flag comes up although none of them is kept, and the
    // list still holds the three from before.
    h.frames(6);
    EXPECT_TRUE(AtomicActionChecker::newActionAdded);
    EXPECT_EQ(AtomicActionChecker::CurrentSlotActions().size(), 3u);
    // The count of waiting calls has to return to zero for refused records too.
    EXPECT_EQ(checker->delayedCalls, 0);
}

} // namespace

/*
 * Follows the player's balances from the setters through memory to the XML files and back. A
 * change is stored first, then announced on the bus as old minus new, and written in the
 * background, so tests wait for writes before checking the disk. The wallet is loaded on first use
 * from balance.xml, then balanceOld.xml, then the legacy settings, and unreadable copies are moved
 * to numbered names. Files and settings must therefore be prepared before the first read, or
 * clearAll called to force another.
 */
#include "BusRecorder.h"
#include "ItemsFixture.h"

#include "items/Balance.h"
#include "items/BalanceDataCollection.h"
#include "hud/BalanceWindow.h"

#include "engine/ui/Text.h"

#include "core/BuildSettings.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

// This type is local to the test file, so the list form of Balance::Add has to be a template that
// works with these two members.
struct Money {
    Currency currency;
    int amount;
};

class WalletTest : public ::testing::Test {
protected:
    std::filesystem::path dir() const { return env.h.dataDir() / "data"; }
    std::filesystem::path file(const char* name) const { return dir() / name; }
    // The marker text for a missing file equals no expected content and does not parse as a
    // wallet.
    std::string read(const char* name) const { return engine::readFile(file(name)).value_or("<missing>"); }
    void write(const char* name, std::string_view bytes) {
        std::filesystem::create_directories(dir());
        // A failed ASSERT returns from this helper only; the calling test still runs on, though it
        // is marked as failed.
        ASSERT_TRUE(engine::writeFileAtomic(file(name), bytes));
    }
    static std::string wallet(float golds, float eggs, bool noAds) {
        BalanceDataCollection b;
        b.Golds = golds;
        b.CrystalEggs = eggs;
        b.NoAds = noAds;
        return engine::xml::write(b, "balance");
    }
    // Parses what is on disk, not the wallet in memory, so queued writes must have finished before
    // a call that checks a change.
    std::optional<BalanceDataCollection> onDisk(const char* name) const {
        auto r = engine::xml::read<BalanceDataCollection>(read(name), "balance");
        if (!r) return std::nullopt;
        return r.value();
    }
    engine::SettingsStore& settings() { return env.h->settings(); }

    ItemsHarness env;
};

TEST_F(WalletTest, BalanceMessageCarriesOldMinusNewAfterTheValueIsStored) {
    struct Case {
        float from, to;
        int delta;
    };
    BusRecorder bus;
    // The probe reads the balance as each message arrives, which shows that listeners already see
    // the new value.
    bus.balanceProbe = &Balance::golds;
    // The change loses its fraction: 3 to -2.5 is 5.5 but is sent as 5, and 0 to 0.9 is sent as 0.
    // Assigning an equal value, 7 to 7, still raises a message.
    for (const Case& c : {Case{50, 150, -100}, Case{150, 120, 30}, Case{10.5f, 10, 0}, Case{7, 7, 0},
                          Case{0, 0.9f, 0}, Case{3, -2.5f, 5}}) {
        Balance::golds(c.from);
        // Setting the starting amount raises its own message, which is discarded so that only the
        // second assignment is checked.
        bus.lines.clear();
        bus.balanceSeen.clear();
        Balance::golds(c.to);
        EXPECT_EQ(bus.lines, std::vector<std::string>{"balance 0 " + std::to_string(c.delta)})
            << c.from << "->" << c.to;
        EXPECT_EQ(bus.balanceSeen, std::vector<float>{c.to});
    }
    bus.lines.clear();
    Balance::crystalEgg(4);
    Balance::ancillary(2);
    Balance::Add(Currency::ANCILLARY, 3);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"balance 1 -4", "balance 4 -2", "balance 4 -3"}));
    Verdane::LoadSaveHelper::WaitForWrites();
    EXPECT_EQ(onDisk("balance.xml")->Ancillary, 5);
}

TEST_F(WalletTest, OnlyTheThreeBalancesAreWalletCurrencies) {
    Balance::golds(12);
    BusRecorder bus;
    // Currencies without a stored balance are ignored by both Add and Set: no message is raised
    // and they read as 0.
    Balance::Add(Currency::ADS, 5);
    Balance::Set(Currency::REAL, 9);
    EXPECT_TRUE(bus.lines.empty());
    EXPECT_EQ(Balance::Get(Currency::REAL), 0);
    EXPECT_EQ(Balance::Get(Currency::ADS), 0);
    EXPECT_EQ(Balance::Get(Currency::GOLD), 12);
    Balance::Set(Currency::CRYSTAL_EGG, 3);
    EXPECT_EQ(Balance::crystalEgg(), 3);
    Balance::AddCoinInterstitial(5);
    EXPECT_EQ(Balance::golds(), 17);
}

TEST_F(WalletTest, ListOfAmountsRaisesEachMessageAndWritesOnce) {
    EXPECT_EQ(Balance::golds(), 0); // first read writes the fresh wallet
    Verdane::LoadSaveHelper::WaitForWrites();
    BusRecorder bus;
    const std::vector<Money> reward = {{Currency::GOLD, 100}, {Currency::CRYSTAL_EGG, 2}};
    Balance::Add(&reward);
    // This flag is global and stops file writes while off, so a list addition has to leave it on
    // or later changes would not be saved.
    EXPECT_TRUE(ParseObjects::IsSaveWhenChange);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"balance 0 -100", "balance 1 -2"}));
    Verdane::LoadSaveHelper::WaitForWrites();
    // A write turns the previous balance.xml into balanceOld.xml. Had each amount been written
    // separately, the old copy would hold 100 gold instead of 0.
    EXPECT_EQ(onDisk("balance.xml")->Golds, 100);
    EXPECT_EQ(onDisk("balance.xml")->CrystalEggs, 2);
    // One write: the copy before it is the fresh wallet, not a state between the two amounts.
    EXPECT_EQ(onDisk("balanceOld.xml")->Golds, 0);
    bus.lines.clear();
    const std::vector<Money> none;
    Balance::Add(&none);
    // The cast is needed because a template cannot deduce the list's element type from a bare
    // nullptr.
    Balance::Add(static_cast<const std::vector<Money>*>(nullptr));
    EXPECT_TRUE(bus.lines.empty());
}

TEST_F(WalletTest, AssigningWhileWritingIsOffKeepsTheFileAsItWas) {
    Balance::golds(5);
    Verdane::LoadSaveHelper::WaitForWrites();
    ParseObjects::IsSaveWhenChange = false;
    auto record = ParseObjects::instance().CurrentBalance();
    record->Golds = 999;
    ParseObjects::instance().CurrentBalance(record);
    Verdane::LoadSaveHelper::WaitForWrites();
    // Turning the flag back on does not write the pending change: memory has 999 while the file
    // keeps 5. It is restored before the checks so that a failure cannot leave it off.
    ParseObjects::IsSaveWhenChange = true;
    EXPECT_EQ(Balance::golds(), 999);
    EXPECT_EQ(onDisk("balance.xml")->Golds, 5);
}

// The settings are filled before the first balance read, since that read builds the wallet from
// them.
TEST_F(WalletTest, MissingWalletIsBuiltFromTheLegacySettings) {
    settings().setFloat("BalanceGold", 250);
    settings().setFloat("BalanceCrystalEgg", 3.5f);
    settings().setInt("Balance.noAds", 1);
    BusRecorder bus;
    EXPECT_EQ(Balance::golds(), 250);
    EXPECT_EQ(Balance::crystalEgg(), 3.5f);
    EXPECT_TRUE(Balance::noAds());
    EXPECT_TRUE(std::filesystem::exists(file("balance.xml")));
    EXPECT_FALSE(std::filesystem::exists(file("balanceOld.xml")));
    EXPECT_TRUE(bus.lines.empty());                // a fresh install is not a fault
    EXPECT_TRUE(settings().hasKey("BalanceGold")); // legacy keys are only read
}

TEST_F(WalletTest, FreshInstallCreatesTheNoAdsKeyAsZero) {
    EXPECT_FALSE(Balance::noAds());
    // The default of -1 tells a key stored as 0 from a key that does not exist.
    EXPECT_EQ(settings().getInt("Balance.noAds", -1), 0);
    EXPECT_EQ(onDisk("balance.xml")->Golds, 0);
}

TEST_F(WalletTest, UnreadableCurrentFallsBackToTheOldCopyKeepsItAsideAndTellsThePlayer) {
    // Forty characters end before the closing of the element, so the text cannot be parsed as a
    // whole.
    const std::string damaged = wallet(70, 1, true).substr(0, 40);
    write("balance.xml", damaged);
    write("balanceOld.xml", wallet(60, 1, true));
    BusRecorder bus;
    EXPECT_EQ(Balance::golds(), 60);
    EXPECT_TRUE(Balance::noAds());
    EXPECT_EQ(bus.lines, std::vector<std::string>{"big #WalletRestoredFromBackup"});
    EXPECT_EQ(read("balance.unreadable-1.xml"), damaged) << "kept, never rotated away";
    // The damaged file was moved aside rather than rotated, otherwise it would have replaced the
    // good old copy with 60 gold.
    EXPECT_EQ(onDisk("balanceOld.xml")->Golds, 60);
    // The message is sent as a text key, so the key must also exist in the shipped texts.
    EXPECT_TRUE(shippedTextKeys(env.h).count("#WalletRestoredFromBackup"));
}

TEST_F(WalletTest, AnUnreadableOldCopyBesideAGoodOneIsKeptAsideSilently) {
    write("balance.xml", wallet(70, 1, true));
    write("balanceOld.xml", "<balance golds=\"many\" />");
    BusRecorder bus;
    EXPECT_EQ(Balance::golds(), 70);
    // The current copy is good and no amount changes, so the player is not told about the old one.
    EXPECT_TRUE(bus.lines.empty());
    EXPECT_EQ(read("balanceOld.unreadable-1.xml"), "<balance golds=\"many\" />");
    EXPECT_FALSE(std::filesystem::exists(file("balanceOld.xml")));
}

TEST_F(WalletTest, BothCopiesUnreadableAreKeptAsideAndThePlayerIsTold) {
    const std::string current = "<balance golds=\"1e9\" crystal_eggs=\"40\" noads=\"tr";
    const std::string old = "<balance golds=\"many\" />";
    write("balance.xml", current);
    write("balanceOld.xml", old);
    // Takes the first numbered name, so the current copy must go to number 2 and leave the earlier
    // file intact.
    write("balance.unreadable-1.xml", "an earlier one");
    settings().setFloat("BalanceGold", 8);
    BusRecorder bus;
    EXPECT_EQ(Balance::golds(), 8);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"big #WalletUnreadableMessage"});
    EXPECT_EQ(read("balance.unreadable-2.xml"), current);
    EXPECT_EQ(read("balanceOld.unreadable-1.xml"), old);
    EXPECT_EQ(read("balance.unreadable-1.xml"), "an earlier one");
    EXPECT_EQ(onDisk("balance.xml")->Golds, 8);
    // With both files moved aside there was no previous balance.xml to rotate when the rebuilt
    // wallet was written.
    EXPECT_FALSE(std::filesystem::exists(file("balanceOld.xml")));
    EXPECT_TRUE(shippedTextKeys(env.h).count("#WalletUnreadableMessage"));
}

TEST_F(WalletTest, AmountsThatAreNotBalancesNeverReachThePriceTests) {
    struct Case {
        const char* stored;
        float loaded;
        bool outOfRange; ///< read, then refused as no balance (past float is not even read)
    };
    // A file holding such an amount is refused, and with no old copy the wallet is rebuilt from
    // the legacy settings (none here: 0).
    for (const Case& c : {Case{"NaN", 0, true}, Case{"INF", 0, true}, Case{"-INF", 0, true}, Case{"1e39", 0, false},
                          Case{"-5", 0, true}, Case{"12.5", 12.5f, false}, Case{"3e38", 3e38f, false}}) {
        const std::string v = c.stored;
        write("balance.xml",
              "<balance golds=\"" + v + "\" crystal_eggs=\"" + v + "\" ancillary=\"" + v + "\" />");
        // Drops the wallet held in memory, so the next balance read goes back to the file just
        // written.
        ParseObjects::instance().clearAll();
        engine::LogCapture log;
        EXPECT_EQ(Balance::golds(), c.loaded) << c.stored;
        EXPECT_EQ(Balance::crystalEgg(), c.loaded) << c.stored;
        EXPECT_EQ(Balance::ancillary(), c.loaded) << c.stored;
        EXPECT_EQ(log.count("amount out of range"), c.outOfRange ? 1 : 0) << c.stored;
    }

    // Assigned amounts: non-finite ones are refused, and the message's change saturates.
    struct Step {
        float to;
        float kept;
        std::vector<std::string> lines;
    };
    Balance::golds(10);
    BusRecorder bus;
    // Each step starts from the amount the previous one left. From 10 to 3e38 the change is far
    // below INT_MIN. From 3e38 to -3e38 it is 6e38, more than a float can hold, and is sent as
    // INT_MAX. The two refused values raise no message.
    for (const Step& s : {Step{std::numeric_limits<float>::quiet_NaN(), 10, {}},
                          Step{std::numeric_limits<float>::infinity(), 10, {}},
                          Step{3e38f, 3e38f, {"balance 0 " + std::to_string(INT_MIN)}},
                          Step{-3e38f, -3e38f, {"balance 0 " + std::to_string(INT_MAX)}}}) {
        bus.lines.clear();
        Balance::golds(s.to);
        EXPECT_EQ(Balance::golds(), s.kept) << s.to;
        EXPECT_EQ(bus.lines, s.lines) << s.to;
    }
    Verdane::LoadSaveHelper::WaitForWrites();
}

TEST_F(WalletTest, AHostileCurrentCopyFallsBackToTheGoodOldOne) {
    // Each current copy is refused as a whole, so the old copy's 250 gold is what the player has,
    // and the player is told the wallet went back to it.
    const char* hostile[] = {
        R"(<balance golds="3.5E+38" crystal_eggs="1" />)",
        R"(<balance golds="1" crystal_eggs="1e39" />)",
        R"(<balance golds="NaN" />)",
        R"(<balance golds="-INF" />)",
        R"(<balance ancillary="-0.5" />)",
        R"(<balance golds="1" golds="900" />)",
        R"(<balance golds="9&w;" />)",
        R"(<balance golds="9" /><balance golds="900" />)",
        R"(<balance xmlns="urn:other" golds="900" />)",
        R"(<balance golds="1&#0;00" />)",
        R"(<balance golds="12)",
    };
    // The texts cover amounts out of range, a repeated attribute, an unknown entity, a second
    // root, a foreign namespace, a null character and a cut-off file. One bad attribute is enough:
    // golds of 1 beside eggs of 1e39 is refused too, so both amounts come from the old copy.
    for (const char* text : hostile) {
        write("balance.xml", text);
        write("balanceOld.xml", wallet(250, 3, false));
        ParseObjects::instance().clearAll();
        BusRecorder bus;
        EXPECT_EQ(Balance::golds(), 250) << text;
        EXPECT_EQ(Balance::crystalEgg(), 3) << text;
        EXPECT_EQ(bus.lines, std::vector<std::string>{"big #WalletRestoredFromBackup"}) << text;
    }
}

TEST_F(WalletTest, AnUnreadableWalletThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string current = "<balance golds=\"1e9\" noads=\"tr";
    write("balance.xml", current);
    for (int n = 1; n <= 1000; ++n) // every name for a kept-aside copy is taken
        write(("balance.unreadable-" + std::to_string(n) + ".xml").c_str(), "taken");
    settings().setFloat("BalanceGold", 8);
    // The capture spans the first read and all four changes, so a count of 1 at the end means the
    // notice is logged once and not per change.
    engine::LogCapture log;
    EXPECT_EQ(Balance::golds(), 8);
    const std::vector<std::function<void()>> writes = {
        [] { Balance::golds(50); },
        [] { Balance::Add(Currency::CRYSTAL_EGG, 2); },
        [] { Balance::noAds(true); },
        [] {
            const std::vector<Money> list = {{Currency::ANCILLARY, 3}, {Currency::GOLD, 0}};
            Balance::Add(&list);
        },
    };
    // After each kind of change the unreadable file must be the same byte for byte, and it must
    // not have been rotated into the old copy either.
    for (const auto& change : writes) {
        change();
        Verdane::LoadSaveHelper::WaitForWrites();
        EXPECT_EQ(read("balance.xml"), current);
        EXPECT_FALSE(std::filesystem::exists(file("balanceOld.xml")));
    }
    // The last list adds 0 gold, so the 50 from the first change is still the expected amount.
    EXPECT_EQ(Balance::golds(), 50) << "the session goes on with the wallet in memory";
    EXPECT_EQ(log.count("kept in memory only"), 1);
}

TEST_F(WalletTest, FileFormHasEveryMemberAsAnAttribute) {
    BalanceDataCollection b;
    b.Golds = 0.1f;
    b.CrystalEggs = 3e9f;
    b.Ancillary = -2;
    b.NoAds = true;
    const std::string text = engine::xml::write(b, "balance");
    // 0.1f must come out as the short form 0.1, without stray float digits. For the eggs only the
    // attribute name is checked here; the value is compared after reading back.
    for (const char* part : {"golds=\"0.1\"", "crystal_eggs=\"", "ancillary=\"-2\"", "noads=\"true\""})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Reading succeeds although ancillary is -2: the parser checks the form only, and negative
    // amounts are refused when the wallet is loaded.
    auto back = engine::xml::read<BalanceDataCollection>(text, "balance");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CrystalEggs, 3e9f);
    EXPECT_FALSE(engine::xml::read<BalanceDataCollection>("<balance noads=\"maybe\" />", "balance"));
    // A flag may be written as 1, and spaces around a number are accepted.
    EXPECT_TRUE(engine::xml::read<BalanceDataCollection>("<balance noads=\"1\" golds=\" 4 \" />", "balance"));
}

TEST_F(WalletTest, AdvertisingFlags) {
    const bool wasFree = BuildSettings::isFree;
    EXPECT_FALSE(settings().hasKey("Balance.noAdsTestAB"));
    EXPECT_FALSE(Balance::noAdsTestAB());
    EXPECT_EQ(settings().getInt("Balance.noAdsTestAB", -1), 0);
    struct Case {
        bool free, noAds, testAB, shows;
    };
    // Ads show in just one of these rows: a free build with both flags off. Either flag alone is
    // enough to hide them.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                          Case{true, true, false, false}, Case{true, false, true, false}}) {
        BuildSettings::isFree = c.free;
        Balance::noAds(c.noAds);
        Balance::noAdsTestAB(c.testAB);
        EXPECT_EQ(Balance::showAds(), c.shows) << c.free << c.noAds << c.testAB;
    }
    // The build flag is static, so it is put back for the tests that follow.
    BuildSettings::isFree = wasFree;
    Verdane::LoadSaveHelper::WaitForWrites();
    EXPECT_FALSE(onDisk("balance.xml")->NoAds);
}

TEST(CurrencyTextTest, KeysFollowTheMemberName) {
    EXPECT_EQ(Balance::GetNameLocalization(Currency::GOLD), "#CurrencyGOLD");
    EXPECT_EQ(Balance::GetDescriptionLocalization(Currency::CRYSTAL_EGG), "#CurrencyCRYSTAL_EGGDescription");
}

} // namespace

namespace {

// The window refreshes in two ways: by the message for its own currency while enabled, and by
// reading the balance again when it becomes active.
TEST_F(WalletTest, BalanceWindowFollowsItsOwnCurrencyWhileEnabled) {
    auto* shown = env.h->createObject("Gold");
    auto* label = env.h->createObject("Label", &shown->transform())->addComponent<engine::Text>();
    auto* w = shown->addComponent<BalanceWindow>();
    w->currency = Currency::GOLD;
    w->textFild = label;
    Balance::golds(12.5f);
    // Lets the new window start before the first check; the later updates arrive with the message
    // itself and need no step.
    env.h.step();
    EXPECT_EQ(label->text(), "12.5");
    Balance::golds(20);
    EXPECT_EQ(label->text(), "20");
    // A marker text makes an unwanted refresh visible, even one that would write the same number
    // again.
    label->setText("untouched");
    Balance::crystalEgg(3); // another currency's change is ignored
    EXPECT_EQ(label->text(), "untouched");
    shown->setActive(false);
    Balance::golds(30); // hidden windows are not subscribed
    EXPECT_EQ(label->text(), "untouched");
    shown->setActive(true);
    // The 30 was set while the window was hidden, so it can only come from a fresh read on
    // activation.
    EXPECT_EQ(label->text(), "30");
    // Large amounts are shown in full, without an exponent or digit grouping.
    EXPECT_EQ(BalanceWindow::BalanceText(1234567.0f), "1234567");
    EXPECT_EQ(BalanceWindow::BalanceText(0.1f), "0.1");
}

} // namespace

/*
 * Calls the static functions that raise events and catches what arrives on the shared Events bus,
 * comparing message type and fields with the arguments given. Each test registers local Catch
 * objects for the types it expects, raises, and then reads what they stored. The bus outlives the
 * tests, so the fixture empties it before and after each one.
 */
#include "core/WorldEvents.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/SystemEvents.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Stores a copy of the latest message and counts them all. The optional spares the message types a
// default constructor, and emplace builds the copy anew, so they need not be assignable either.
template <class T> struct Catch {
    std::optional<T> got;
    int calls = 0;
    void On(const T& e) {
        got.emplace(e);
        ++calls;
    }
};

class WorldEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
    }
    void TearDown() override {
        // The Catch objects were locals of the test body and are gone by now, so the bus must not
        // keep its pointers to them.
        Events::instance().ClearAllListeners();
        engine::Log::setStderr(true);
    }
};

TEST_F(WorldEventsTest, TextRaisersSendABigMessageWithTheLocalisedText) {
    LanguageRestore language;
    engine::testing::Harness h; // the shipped tables
    Localization::instance().SetLanguage("EN", false);
    Catch<EventBigSystemMsg> big;
    Catch<EventVideoNotLoad> video;
    Events::instance().AddListener(&big, &Catch<EventBigSystemMsg>::On);
    Events::instance().AddListener(&video, &Catch<EventVideoNotLoad>::On);

    struct Case {
        void (*raise)();
        const char* text;
    };
    for (const Case& c : {Case{&WorldEvents::VideoNotLoad, "#VideoNotLoading"},
                          Case{&WorldEvents::SaveToDiskError, "#EventSaveToDiskError"},
                          Case{&WorldEvents::LoadfromCloudError, "#LoadingErrorCloudService"}}) {
        c.raise();
        ASSERT_TRUE(big.got);
        EXPECT_EQ(big.got->msg, Localization::GetText(c.text));
        EXPECT_NE(big.got->msg, c.text) << "the table's text, not the key";
    }
    // The stored message stays filled after the first case, so it takes the count to show that
    // each raiser sent one of its own. VideoNotLoad reaches the big message and not the
    // EventVideoNotLoad listener.
    EXPECT_EQ(big.calls, 3);
    EXPECT_EQ(video.calls, 0);
}

TEST_F(WorldEventsTest, RaisersCarryTheirArgumentsInConstructorOrder) {
    Catch<EventAttackObject> attack;
    Catch<EventSystemMsg> toast;
    Catch<EventPlayerRotate> rotate;
    Catch<EventUpdateBalance> balance;
    Catch<EventGPGSLogin> login;
    Catch<EventPlayerDie> die;
    auto& bus = Events::instance();
    bus.AddListener(&attack, &Catch<EventAttackObject>::On);
    bus.AddListener(&toast, &Catch<EventSystemMsg>::On);
    bus.AddListener(&rotate, &Catch<EventPlayerRotate>::On);
    bus.AddListener(&balance, &Catch<EventUpdateBalance>::On);
    bus.AddListener(&login, &Catch<EventGPGSLogin>::On);
    bus.AddListener(&die, &Catch<EventPlayerDie>::On);

    // The two numbers differ, so a swap of current and maximum value would show below.
    WorldEvents::AttackObject("Oak", 3.5f, 10, EventAttackObject::ObjectType::animal);
    WorldEvents::SystemMsg("#Saved", "icon_save");
    WorldEvents::PlayerRotate(false);
    WorldEvents::UpdateBalance(static_cast<Currency>(1), -10);
    SystemEvents::GPGSLogin(true);
    WorldEvents::PlayerDie(EventPlayerDie::DeathReason::Water);

    // Stops the test here if a message is missing, before an empty optional is dereferenced.
    ASSERT_TRUE(attack.got && toast.got && rotate.got && balance.got && login.got && die.got);
    EXPECT_EQ(attack.got->name, "Oak");
    EXPECT_EQ(attack.got->curValue, 3.5f);
    EXPECT_EQ(attack.got->maxValue, 10.f);
    EXPECT_EQ(attack.got->objectType, AttackObjectType::animal);
    // The key arrives untranslated, unlike the text of the big messages above.
    EXPECT_EQ(toast.got->msg, "#Saved");
    EXPECT_EQ(toast.got->iconName, "icon_save");
    EXPECT_FALSE(rotate.got->isRotating);
    EXPECT_EQ(static_cast<int>(balance.got->currency), 1);
    EXPECT_EQ(balance.got->delta, -10);
    EXPECT_TRUE(login.got->authenticated);
    EXPECT_EQ(static_cast<int>(die.got->reason), 3);
}

TEST_F(WorldEventsTest, RiseEventDispatchesOnTheBuiltMessagesOwnClass) {
    Catch<EventQuestUpdated> quest;
    Events::instance().AddListener(&quest, &Catch<EventQuestUpdated>::On);
    // The reference keeps the temporary alive and hides its class behind the base type. A dispatch
    // by the static type would miss the EventQuestUpdated listener.
    const GameEvent& built = EventQuestUpdated(nullptr, 4);
    WorldEvents::RiseEvent(built);
    ASSERT_TRUE(quest.got);
    EXPECT_EQ(quest.got->currentCount, 4);
}

} // namespace

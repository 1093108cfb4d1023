/*
 * Fills a holder with the player's save sub-records, writes it in the binary record format, and
 * reads it back. One test compares the values after the round trip and also looks for the class
 * and member names in the raw bytes; the other checks that absent records come back absent. The
 * names are part of the stored format, so renaming a field in a record breaks more than the code
 * that uses it.
 */
#include "base/Customization.h"
#include "player/PlayerSkills.h"
#include "base/SavePlayerPos.h"
#include "base/SavePlayerStatistic.h"
#include "base/SavePlayerStats.h"

#include "base/SaveGameDifficult.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A slot-like holder of the sub-records the player hub gives the slot save.
struct Holder {
    // The class name under which the holder itself is written to the stream.
    static constexpr std::string_view binaryClass = "Holder";
    std::optional<SavePlayerPos> playerPos;
    std::optional<std::vector<std::int32_t>> fastItems;
    std::optional<std::vector<PlayerSkill>> playerSkills;
    std::optional<SaveGameDifficult> gameDifficult;
    std::optional<SavePlayerStatistic> playerStatistic;
    std::optional<SavePlayerStats> playerStatsArray;
    std::optional<Customization> customization;
    // One field list serves both writing and reading, so a member left out here is neither stored
    // nor restored. Lists go through f.array, single records and the customization through f
    // itself.
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("playerPos", self.playerPos);
        f.array("fastItems", self.fastItems);
        f.array("playerSkills", self.playerSkills);
        f("gameDifficult", self.gameDifficult);
        f("playerStatistic", self.playerStatistic);
        f("playerStatsArray", self.playerStatsArray);
        f("customization", self.customization);
    }
};

TEST(SaveRecordsTest, PlayerSubRecordsRoundTripUnderTheirNames) {
    Holder h;
    h.playerPos = SavePlayerPos{};
    h.playerPos->islandId = 3;
    // The two lines below write into the bed map without creating it, so a default record has to
    // come with one. Their keys, 3 and -1, cover a negative key as well.
    h.playerPos->diePosition = {1, 2, 3};
    (*h.playerPos->bedPositions)[3] = {4, 5, 6};
    (*h.playerPos->bedPositions)[-1] = {7, 8, 9};
    h.fastItems = std::vector<std::int32_t>{1, 0, 0, 5, 0, 0};
    // Starts from the default skills, which must number at least three, since the third is
    // switched on next.
    h.playerSkills = PlayerSkills().skills;
    (*h.playerSkills)[2].active = true;
    h.gameDifficult = SaveGameDifficult{};
    h.gameDifficult->difficult = Difficult::HARD;
    PlayerStatistic stat;
    // Too large for 32 bits, so a narrower field anywhere on the way would show up as a different
    // number.
    stat.time = 1234567890123;
    stat.Kills = 4;
    stat.GetDamage = 12.5f;
    // A negative value checks that the sign survives.
    stat.slidersAddPetHPTime = -7;
    stat.KillsDict = {{1009, 3}};
    // The second key is not ASCII, so the string encoding is tested in both directions.
    stat.CreateDict = {{"Leaf", 2}, {"Лист", 1}};
    h.playerStatistic = SavePlayerStatistic(stat);
    h.playerStatsArray = SavePlayerStats{};
    // The oxygen entry is zero on purpose: a stat at zero has to come back as an entry and not
    // vanish from the map.
    h.playerStatsArray->playerStats = std::map<StatEnum, float>{{StatEnum::HP, 42.5f}, {StatEnum::OXYGEN, 0}};
    h.playerStatsArray->effects = std::vector<StatEffectSave>{{std::string("Rested"), 25}};
    h.customization = Customization{std::string("Ann"), 2, 3};

    const auto bytes = engine::nrbf::write(h);
    const std::string text(bytes.begin(), bytes.end());
    // A round trip alone would still pass if writer and reader changed a name together. Searching
    // the bytes pins the stored names themselves, which data written earlier depends on.
    for (const char* name : {"SavePlayerPos",
                             "islandId",
                             "diePosition",
                             "bedPositions",
                             "SerializableVector3",
                             "PlayerSkill",
                             "active",
                             "enabled",
                             "power",
                             "energy",
                             "coolDown",
                             "SaveGameDifficult",
                             "Difficult",
                             "SavePlayerStatistic",
                             "daysCount",
                             "GetDamage",
                             "resurrectGoldUsed",
                             "resurrectADSUsed",
                             "resurrectTime",
                             "parachuteChestUseTime",
                             "slidersAddHPTime",
                             "slidersAddFoodTime",
                             "slidersAddPetHPTime",
                             "KillsDict",
                             "CreateDict",
                             "ResourcesDict",
                             "SavePlayerStats",
                             "playerStats",
                             "StatEnum",
                             "effects",
                             "StatEffectSave",
                             "timeLeft",
                             "Customization",
                             "charName",
                             "skinColor",
                             "hairColor"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    auto back = engine::nrbf::read<Holder>(bytes);
    // Stops the test when reading fails, since value() below needs a result, and prints the
    // reader's own description of the error.
    ASSERT_TRUE(back) << back.error().describe();
    const Holder& b = back.value();
    EXPECT_EQ(b.playerPos->islandId, 3);
    EXPECT_EQ(b.playerPos->diePosition, SerializableVector3(1, 2, 3));
    EXPECT_EQ(b.playerPos->bedPositions, h.playerPos->bedPositions);
    EXPECT_EQ(b.fastItems, h.fastItems);
    EXPECT_EQ(b.playerSkills, h.playerSkills);
    EXPECT_EQ(b.gameDifficult->difficult, Difficult::HARD);
    // The record is turned back into live statistics before comparing, so the conversion is tested
    // in both directions along with the format.
    const PlayerStatistic s = b.playerStatistic->GetStatistic();
    EXPECT_EQ(s.time, stat.time);
    EXPECT_EQ(s.Kills, 4);
    // 12.5 has an exact float representation, so plain equality is enough.
    EXPECT_EQ(s.GetDamage, 12.5f);
    EXPECT_EQ(s.slidersAddPetHPTime, -7);
    EXPECT_EQ(s.KillsDict, stat.KillsDict);
    EXPECT_EQ(s.CreateDict, stat.CreateDict);
    // Never filled above: an empty dictionary has to come back empty.
    EXPECT_TRUE(s.ResourcesDict.empty());
    EXPECT_EQ(b.playerStatsArray->playerStats, h.playerStatsArray->playerStats);
    EXPECT_EQ(b.playerStatsArray->effects, h.playerStatsArray->effects);
    EXPECT_EQ(b.customization, h.customization);
}

TEST(SaveRecordsTest, NullSubRecordsStayNull) {
    Holder h;
    // Separates two kinds of absence: here the record exists while its members do not, whereas the
    // other sub-records are missing altogether.
    h.playerStatsArray = SavePlayerStats{}; // made without a source: both members null
    auto back = engine::nrbf::read<Holder>(engine::nrbf::write(h));
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_FALSE(back.value().playerPos);
    EXPECT_FALSE(back.value().playerSkills);
    // The record itself must be there before its members can be looked at; a reader that turned an
    // empty record into null would fail here.
    ASSERT_TRUE(back.value().playerStatsArray);
    EXPECT_FALSE(back.value().playerStatsArray->playerStats);
    EXPECT_FALSE(back.value().playerStatsArray->effects);
    EXPECT_FALSE(back.value().customization);
}

} // namespace

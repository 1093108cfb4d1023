/*
 * Runs the game clock in fixed frames and checks that the hub's play time counts whole seconds of
 * scaled time, keeps the fraction between frames, and carries on from a saved value.
 */
#include "PlayerFixture.h"

#include "base/SavePlayerStatistic.h"
#include "player/UpdateGameTime.h"

#include "base/SaveLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayClockTest, CountsWholeSecondsOfUnpausedPlayAndResumesFromASave) {
    PlayerFixture env{playerItemTable("")};
    env.h->createObject("clock")->addComponent<UpdateGameTime>();
    env.h.frames(70, 0.1); // 7 s at ten frames a second
    EXPECT_EQ(env.hub().statistic.time, 7);
    env.h->time().setTimeScale(0);
    env.h.frames(50, 0.1);
    EXPECT_EQ(env.hub().statistic.time, 7) << "a paused game does not count";
    env.h->time().setTimeScale(1);
    // Three frames add 1.05 s, which takes the count from 7 to 8.
    env.h.frames(3, 0.35); // the carried remainder keeps the clock from drifting
    EXPECT_EQ(env.hub().statistic.time, 8);

    SaveLoad r;
    env.hub().statistic.time = 3600;
    r.playerStatistic = SavePlayerStatistic(env.hub().statistic);
    // A fresh hub first, so that 3600 can come from nowhere but the record.
    MyPlayer::NewGame();
    MyPlayer::instance().Load(r);
    EXPECT_EQ(MyPlayer::instance().statistic.time, 3600);
    env.h.frames(10, 0.1);
    EXPECT_EQ(MyPlayer::instance().statistic.time, 3601);
}

} // namespace

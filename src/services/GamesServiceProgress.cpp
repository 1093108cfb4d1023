/*
 * Forwards the play statistic's counters and achievement reports to the static functions of
 * GPGSLogin. Callers reach it through Current(), which gives the default forwarder until Install()
 * puts another object in its place. The methods are virtual, so a replacement can override some
 * and inherit the forwarding for the rest.
 */
#include "services/GamesServiceProgress.h"

#include "services/GPGSLogin.h"

namespace {

GamesServiceProgress g_default;
// Never null: it starts at the default and Install() turns null back into it.
GamesServiceProgress* g_current = &g_default;

} // namespace

int GamesServiceProgress::get(Counter c) {
    switch (c) {
    case Counter::Deads:
        return GPGSLogin::Deads();
    case Counter::Kills:
        return GPGSLogin::Kills();
    case Counter::Builds:
        return GPGSLogin::Builds();
    case Counter::CraftItem:
        return GPGSLogin::CraftItem();
    case Counter::ShootCount:
        return GPGSLogin::ShootCount();
    case Counter::Day:
        return GPGSLogin::Day();
    }
    // A value outside the enum reads as 0, and set() ignores it.
    return 0;
}

// Each setter stores and saves the value before reporting it to the service, so a call here is
// more than a memory write.
void GamesServiceProgress::set(Counter c, int v) {
    switch (c) {
    case Counter::Deads:
        return GPGSLogin::Deads(v);
    case Counter::Kills:
        return GPGSLogin::Kills(v);
    case Counter::Builds:
        return GPGSLogin::Builds(v);
    case Counter::CraftItem:
        return GPGSLogin::CraftItem(v);
    case Counter::ShootCount:
        return GPGSLogin::ShootCount(v);
    case Counter::Day:
        return GPGSLogin::Day(v);
    }
}

std::int64_t GamesServiceProgress::TimeM() {
    return GPGSLogin::TimeM();
}
void GamesServiceProgress::TimeM(std::int64_t minutes) {
    GPGSLogin::TimeM(minutes);
}
void GamesServiceProgress::UpdateAchivmentKillsTypeCount(int type, int count) {
    GPGSLogin::UpdateAchivmentKillsTypeCount(type, count);
}
void GamesServiceProgress::UpdateAchivmentResourcesTypeCount(int type, int count) {
    GPGSLogin::UpdateAchivmentResourcesTypeCount(type, count);
}
void GamesServiceProgress::UpdateAchivmentCreateItem(const std::map<std::string, int>& created) {
    GPGSLogin::UpdateAchivmentCreateItem(created);
}
void GamesServiceProgress::UpdateAchivmentGetDamage() {
    GPGSLogin::UpdateAchivmentGetDamage();
}
void GamesServiceProgress::UpdateAchivmentBuilder(float x, float y, float z) {
    GPGSLogin::UpdateAchivmentBuilder(x, y, z);
}
void GamesServiceProgress::UpdateAchivmentKillsThisBow() {
    GPGSLogin::UpdateAchivmentKillsThisBow();
}

GamesServiceProgress& GamesServiceProgress::Current() {
    return *g_current;
}

// Only the pointer is kept. The installed object must outlive its use, or be replaced with
// Install(nullptr) before it is destroyed.
void GamesServiceProgress::Install(GamesServiceProgress* progress) {
    g_current = progress ? progress : &g_default;
}

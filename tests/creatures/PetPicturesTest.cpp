// The pictures the pet screens show for every shipped creature: its list icon, its large picture
// in each colour and the colour swatches are pictures of something, not empty frames that draw
// as white squares, and the colours tell apart.
#include "creatures/NPCCollection.h"
#include "creatures/PetPictures.h"

#include "core/MyLoad.h"
#include "core/ParseObjects.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

/// Share of the frame the picture covers (alpha at least a half).
double coverage(const engine::Image& image) {
    std::size_t covered = 0;
    for (std::size_t p = 3; p < image.rgba.size(); p += 4)
        covered += image.rgba[p] >= 128;
    return image.rgba.empty() ? 0 : double(covered) / double(image.rgba.size() / 4);
}

TEST(PetPictures, EveryCreatureHasItsIconItsColouredPicturesAndTheSwatches) {
    engine::testing::Harness h;
    ParseObjects::instance().clearAll();
    const auto npcs = ParseObjects::instance().npcs();
    ASSERT_TRUE(npcs && !npcs->NPCs.empty());
    const auto check = [](const engine::SpriteRef& s, const std::string& what) {
        ASSERT_TRUE(s) << what;
        ASSERT_TRUE(s->texture.image) << what << " is not shipped";
        const double c = coverage(*s->texture.image);
        EXPECT_GT(c, 0.05) << what << " is nearly empty";
        EXPECT_LT(c, 0.95) << what << " fills its frame";
    };
    for (const NPCTemplate& npc : npcs->NPCs) {
        SCOPED_TRACE(npc.name);
        check(PetPictures::Icon(npc), npc.GetIconPath());
        std::set<std::vector<std::uint8_t>> colours;
        for (const auto& e : xmlEnumNames(NPCColorEnum{})) {
            const engine::SpriteRef picture = PetPictures::ColorSprite(npc, e.value);
            check(picture, std::string(e.name));
            if (picture && picture->texture.image) {
                EXPECT_TRUE(colours.insert(picture->texture.image->rgba).second) << e.name << " looks like another";
            }
        }
    }
    std::set<std::vector<std::uint8_t>> swatches;
    for (const auto& e : xmlEnumNames(NPCColorEnum{})) {
        const engine::SpriteRef swatch = PetPictures::ColorSkin(e.value);
        check(swatch, std::string("skin ") + std::string(e.name));
        if (swatch && swatch->texture.image) swatches.insert(swatch->texture.image->rgba);
    }
    EXPECT_EQ(swatches.size(), xmlEnumNames(NPCColorEnum{}).size()) << "each colour its own swatch";
    ParseObjects::instance().clearAll();
}

} // namespace

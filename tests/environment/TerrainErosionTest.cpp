#include "TerrainHash.h"

#include "environment/HeightMapProducer.h"
#include "environment/TerrainErosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

/// The brush as a table per node (indices and normalised weights), built the long way: nodes
/// near the border collect the disc's offsets that stay inside, the others reuse the last
/// collected disc. The shared brush must hand out exactly this.
std::vector<std::vector<std::pair<int, float>>> perNodeBrushes(int n, int r) {
    std::vector<std::vector<std::pair<int, float>>> table(std::size_t(n) * n);
    std::vector<std::pair<int, int>> offsets;
    std::vector<float> weights;
    for (int i = 0; i < n * n; ++i) {
        const int cx = i % n, cy = i / n;
        if (cy <= r || cy >= n - r || cx <= r + 1 || cx >= n - r) {
            offsets.clear();
            weights.clear();
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float sq = float(dx * dx + dy * dy);
                    if (sq < float(r * r) && cx + dx >= 0 && cx + dx < n && cy + dy >= 0 && cy + dy < n) {
                        offsets.push_back({dx, dy});
                        weights.push_back(1 - std::sqrt(sq) / float(r));
                    }
                }
        }
        float sum = 0;
        for (float w : weights)
            sum += w;
        for (std::size_t k = 0; k < offsets.size(); ++k)
            table[std::size_t(i)].push_back(
                {(cy + offsets[k].second) * n + cx + offsets[k].first, weights[k] / sum});
    }
    return table;
}

std::vector<float> island(int size) {
    return HeightMapProducer::Generate(size, {}).values;
}

} // namespace

TEST(ErosionBrush, oneSharedDiscClippedAtTheBorderMatchesTheTablePerNode) {
    for (auto [n, r] : {std::pair{16, 3}, std::pair{20, 8}, std::pair{9, 2}}) {
        const ErosionBrush brush(r);
        const auto table = perNodeBrushes(n, r);
        for (int i = 0; i < n * n; ++i) {
            std::vector<std::pair<int, float>> got;
            brush.forEach(i % n, i / n, n, [&](int node, float w) { got.push_back({node, w}); });
            ASSERT_EQ(got.size(), table[std::size_t(i)].size()) << n << " " << r << " node " << i;
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].first, table[std::size_t(i)][k].first);
                EXPECT_FLOAT_EQ(got[k].second, table[std::size_t(i)][k].second);
            }
        }
    }
    // Its size depends on the radius alone: a radius-8 brush is a disc of entries, nothing per node.
    EXPECT_EQ(ErosionBrush(8).entries(), 193u);
    EXPECT_LT(ErosionBrush(8).memoryBytes(), 4096u);
}

TEST(TerrainErosion, speedAndCapacityNeverTurnIntoNotANumber) {
    TerrainErosionSettings s;
    // Downhill (a negative drop) speeds the droplet up; uphill slows it, stopping at 0.
    EXPECT_FLOAT_EQ(TerrainErosion::NextSpeed(1, -0.5f, 4), std::sqrt(3.0f));
    EXPECT_FLOAT_EQ(TerrainErosion::NextSpeed(2, 0.5f, 4), std::sqrt(2.0f));
    EXPECT_EQ(TerrainErosion::NextSpeed(1, 0.5f, 4), 0.0f);
    EXPECT_EQ(TerrainErosion::NextSpeed(1, 10, 4), 0.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float drop, speed, water, expected;
    } cases[] = {
        {-0.1f, 1, 1, 0.4f},                    // the product
        {0.1f, 1, 1, s.minSedimentCapacity},    // uphill: the floor
        {-0.1f, nan, 1, s.minSedimentCapacity}, // not a number counts as below the floor
        {nan, 1, 1, s.minSedimentCapacity},
        {-0.1f, 0, std::numeric_limits<float>::infinity(), s.minSedimentCapacity}, // 0 × ∞
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TerrainErosion::CarryCapacity(c.drop, c.speed, c.water, s), c.expected)
            << c.drop << " " << c.speed << " " << c.water;
}

TEST(TerrainErosion, harshSettingsLeaveEveryHeightANumberAndNoneBelowZero) {
    std::vector<float> map = island(48);
    for (std::size_t i = 0; i < map.size(); i += 7)
        map[i] += 3; // spikes for droplets to tumble over
    TerrainErosionSettings s;
    s.gravity = 1000;
    s.erodeSpeed = 1;
    s.inertia = 0.9f;
    s.maxDropletLifetime = 80;
    TerrainErosion().Erode(map, s, 48, 4000, true);
    for (float h : map) {
        ASSERT_TRUE(std::isfinite(h));
        ASSERT_GE(h, 0.0f);
    }
}

TEST(TerrainErosion, dropletsThatCannotMoveOrWouldLeaveTheMapChangeNothing) {
    std::vector<float> flat(32 * 32, 0.5f);
    TerrainErosion().Erode(flat, {}, 32, 500, true);
    EXPECT_EQ(flat, std::vector<float>(32 * 32, 0.5f));

    // On 2 × 2 every droplet starts at (0, 0) and its first step down the slope reaches x = 1,
    // the last node: it stops before eroding or depositing anything.
    std::vector<float> slope = {1, 0, 1, 0};
    TerrainErosion().Erode(slope, {}, 2, 500, true);
    EXPECT_EQ(slope, (std::vector<float>{1, 0, 1, 0}));
}

TEST(TerrainErosion, equalSeedsGiveTheSameBytesAndSlicesContinueTheRun) {
    TerrainErosionSettings s;
    std::vector<float> a = island(64), b = island(64);
    TerrainErosion ea;
    ea.Erode(a, s, 64, 3000, true);
    TerrainErosion eb;
    eb.Erode(b, s, 64, 1000, true);
    eb.Erode(b, s, 64, 2000, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, island(64));
    EXPECT_EQ(bytesHash(a), 8878880828394009188u);

    // A reset replays the same droplets on a fresh map.
    std::vector<float> c = island(64);
    ea.Erode(c, s, 64, 3000, true);
    EXPECT_EQ(a, c);

    s.erosionRadius = 8;
    std::vector<float> wide = island(64);
    TerrainErosion().Erode(wide, s, 64, 3000, true);
    EXPECT_EQ(bytesHash(wide), 17424187554627042996u);
}

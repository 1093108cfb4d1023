/*
 * Parses an island's text description into a struct and decodes the raw heights that belong to it.
 * Parse takes the text line by line, splits each line into words and chooses a branch by the first
 * word; the first bad line ends it with a message. Flags note which required entries were seen and
 * are checked only after the last line, so entries may come in any order. ReadHeights relies on
 * the resolution that Parse has already range-checked.
 */
#include "world/IslandDescription.h"

#include "world/TemplateName.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Carriage returns count as blanks, so text with CRLF line ends parses the same. The views point
// into the caller's text and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        // Trailing blanks leave j equal to i, and no empty word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(std::string_view s, float& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "12x" fails on the pointer test. from_chars accepts "inf"
    // and "nan", which is why the finite test is needed as well.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool number(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // "1.5" is refused because parsing stops at the dot, and a value too big for an int comes back
    // as an error code.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::optional<IslandDescription> IslandDescription::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "the island description is too large";
        return std::nullopt;
    }
    IslandDescription d;
    bool island = false, terrain = false, heights = false, sea = false, cells = false, enter = false;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline: find then gives npos, the line takes all that is left,
        // and the empty remainder ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        const std::vector<std::string_view> w = words(line);
        // Blank and comment lines are counted before they are skipped, so the number in a message
        // matches the one an editor shows.
        if (w.empty() || w[0].front() == '#') continue;
        const std::string_view key = w[0];
        auto fail = [&](const char* why) {
            error =
                "island description line " + std::to_string(lineNo) + " (" + std::string(key) + "): " + why;
            return std::nullopt;
        };
        // Takes exactly one argument and leaves the target untouched on failure. A repeated entry
        // simply overwrites the earlier one.
        auto plainName = [&](std::string& into) {
            if (w.size() != 2 || !IsTemplateName(w[1])) return false;
            into = std::string(w[1]);
            return true;
        };
        if (key == "island") {
            if (w.size() != 3 || !number(w[1], d.islandId) || !IsTemplateName(w[2]))
                return fail("bad island");
            d.sceneName = std::string(w[2]);
            island = true;
        } else if (key == "terrain") {
            if (w.size() != 4 || !number(w[1], d.resolution) || !number(w[2], d.meshScale) ||
                !number(w[3], d.elevationScale))
                return fail("bad terrain");
            // At least 2 vertices a side keeps resolution - 1, which the ground's cell size is
            // divided by, above zero. The elevation scale may be zero or negative; the mesh scale
            // may not.
            if (d.resolution < 2 || d.resolution > kMaxResolution || !(d.meshScale > 0) ||
                d.meshScale > 1e5f || std::abs(d.elevationScale) > 1e5f)
                return fail("terrain out of range");
            terrain = true;
        } else if (key == "heights") {
            if (!plainName(d.heightsFile)) return fail("not a plain file name");
            heights = true;
        } else if (key == "colourmap") {
            if (!plainName(d.colourmapFile)) return fail("not a plain file name");
        } else if (key == "heightmap") {
            if (!plainName(d.heightmapFile)) return fail("not a plain file name");
        } else if (key == "splatmap") {
            if (!plainName(d.splatmapFile)) return fail("not a plain file name");
        } else if (key == "normalmap") {
            if (!plainName(d.normalmapFile)) return fail("not a plain file name");
        } else if (key == "cells") {
            if (!plainName(d.cellsFile)) return fail("not a plain file name");
            cells = true;
        } else if (key == "sea") {
            if (w.size() != 2 || !number(w[1], d.seaLevel)) return fail("bad sea level");
            sea = true;
        } else if (key == "enter") {
            if (w.size() != 4 || !number(w[1], d.enterPoint.x) || !number(w[2], d.enterPoint.y) ||
                !number(w[3], d.enterPoint.z))
                return fail("bad entry point");
            enter = true;
        } else if (key == "navarea") {
            NavArea a;
            // Numbers run from 0 to 15, which leaves -1 free to mean "no such area" when the
            // navigation mesh is built.
            if (w.size() != 3 || !number(w[1], a.number) || a.number < 0 || a.number >= kMaxNavAreas ||
                !IsTemplateName(w[2]))
                return fail("bad navigation area");
            a.name = std::string(w[2]);
            d.navAreas.push_back(std::move(a));
        } else if (key == "navground") {
            NavGround g;
            if (w.size() != 4 || !IsTemplateName(w[1]) || (w[2] != "above" && w[2] != "below") ||
                !number(w[3], g.y))
                return fail("bad navigation ground");
            // The area name is not looked up here, so this line may come before the navarea line
            // that defines it. Names are matched when the navigation mesh is built.
            g.area = std::string(w[1]);
            g.above = w[2] == "above";
            d.navGrounds.push_back(std::move(g));
        } else if (key == "navplane") {
            NavPlane pl;
            // The bounds must be strictly ordered: a rectangle with minX = maxX is refused as
            // empty.
            if (w.size() != 7 || !IsTemplateName(w[1]) || !number(w[2], pl.y) || !number(w[3], pl.minX) ||
                !number(w[4], pl.minZ) || !number(w[5], pl.maxX) || !number(w[6], pl.maxZ) ||
                !(pl.minX < pl.maxX) || !(pl.minZ < pl.maxZ))
                return fail("bad navigation plane");
            pl.area = std::string(w[1]);
            d.navPlanes.push_back(std::move(pl));
        }
        // Other entries (layers, ground textures) are for the other parts of the island.
    }
    // Each of the three lists has its own limit of 16. Until this point their growth is bounded by
    // the limit on the text's size.
    constexpr std::size_t most = kMaxNavAreas;
    if (d.navAreas.size() > most || d.navGrounds.size() > most || d.navPlanes.size() > most) {
        error = "the island description has too many navigation entries";
        return std::nullopt;
    }
    // The colour, height, splat and normal maps are not in this list, so an island without them
    // still parses and their names stay empty.
    if (!island || !terrain || !heights || !sea || !cells || !enter) {
        error = "the island description lacks an island, terrain, heights, sea, cells or enter entry";
        return std::nullopt;
    }
    return d;
}

std::optional<std::vector<float>> IslandDescription::ReadHeights(std::string_view bytes) const {
    // Widened before multiplying. At the largest resolution, 4097, this is 16,785,409 values or
    // 67,141,636 bytes.
    const std::size_t count = std::size_t(resolution) * std::size_t(resolution);
    if (bytes.size() != count * sizeof(float)) return std::nullopt;
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        // Copied rather than read through a cast pointer, because the bytes carry no alignment
        // guarantee for a 32-bit value.
        std::memcpy(&bits, bytes.data() + i * 4, 4);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        const float v = std::bit_cast<float>(bits);
        // One infinite or NaN sample rejects the whole file, so callers never get partial heights.
        if (!std::isfinite(v)) return std::nullopt;
        out[i] = v;
    }
    return out;
}

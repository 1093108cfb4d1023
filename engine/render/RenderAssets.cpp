/*
 * Builds materials from small XML documents and meshes from OBJ text, both fetched through the
 * assets object. Each call parses afresh and keeps no state, so asking twice for one path gives
 * two separate objects. Missing text returns null without a log line here, while malformed content
 * is logged first. For meshes, a helper resolves each face corner to checked indices, and the
 * loader then merges equal corners into shared vertices.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlElement.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace engine::RenderAssets {

std::shared_ptr<Material> material(Assets& assets, std::string_view path) {
    auto text = assets.text(path);
    if (!text) return nullptr;
    xml::XmlDocument doc;
    std::string error;
    const xml::XmlElement root(doc.parse(*text, error) ? doc.root() : nullptr);
    if (!root.named("material")) {
        Log::error("Material {} is not a material document", path);
        return nullptr;
    }
    auto m = Material::create(root.attribute("shader").asString("Standard"), std::string(path));
    if (const xml::XmlAttributeView c = root.attribute("color")) {
        glm::vec4 colour{1, 1, 1, 1};
        std::istringstream in(c.asString());
        in >> colour.r >> colour.g >> colour.b;
        // Red, green and blue are all required, so "1 0.5" rejects the whole material.
        if (!in) {
            Log::error("Material {} has a bad colour", path);
            return nullptr;
        }
        // Alpha may be left out: "1 0.5 0" ends up with alpha 1. The reset matters because a
        // failed number read can store 0, which would leave the colour fully transparent.
        if (!(in >> colour.a)) colour.a = 1;
        m->setColor(colour);
    }
    // A missing picture costs only the texture: the material is still returned, unlike with a bad
    // colour.
    if (const xml::XmlAttributeView t = root.attribute("texture")) {
        if (auto picture = assets.image(t.asString()))
            m->setMainTexture(std::make_shared<Texture>(*picture, t.asString()));
        else
            Log::warning("Material {} names a missing picture {}", path, t.asString());
    }
    return m;
}

namespace {

/// One "v/vt/vn" corner of a face: 1-based indices, negative ones from the end, 0 for none.
bool parseCorner(std::string_view token, std::size_t counts[3], std::int64_t out[3]) {
    // Slots left out stay 0, the mark for none: "7" gives 7,0,0 and "7//3" gives 7,0,3.
    out[0] = out[1] = out[2] = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t slash = token.find('/');
        std::string_view part = token.substr(0, slash);
        if (!part.empty()) {
            std::int64_t v = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The whole part must be a number, so "3x" fails. A written 0 is refused because 0
            // already means none.
            if (ec != std::errc() || end != part.data() + part.size() || v == 0) return false;
            // With 8 positions read, -1 becomes 8, the last one, and -8 becomes 1; -9 becomes 0
            // and fails the range check below.
            if (v < 0) v += std::int64_t(counts[k]) + 1;
            if (v < 1 || v > std::int64_t(counts[k])) return false;
            out[k] = v;
        } else if (k == 0) {
            return false; // a corner needs its position
        }
        if (slash == std::string_view::npos) break;
        token.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace

std::shared_ptr<Mesh> mesh(Assets& assets, std::string_view path) {
    auto text = assets.text(path);
    if (!text) return nullptr;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> outPos, outNormal;
    std::vector<glm::vec2> outUv;
    std::vector<std::uint32_t> indices;
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::uint32_t> corners;
    bool anyNormal = false, anyUv = false;
    std::istringstream lines(*text);
    std::string line;
    int lineNo = 0;
    // Returns a null pointer so that a caller can log and give up in one statement. The line
    // number is captured by reference, so it is the current one.
    auto fail = [&](const char* what) {
        Log::error("Mesh {} line {}: {}", path, lineNo, what);
        return nullptr;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        if (kind == "v" || kind == "vn") {
            glm::vec3 p;
            if (!(in >> p.x >> p.y >> p.z)) return fail("bad vector");
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!(in >> t.x >> t.y)) return fail("bad texture coordinate");
            uvs.push_back(t);
        } else if (kind == "f") {
            std::vector<std::uint32_t> face;
            std::string token;
            // In the order of a corner's parts: position, texture coordinate, normal. Counted anew
            // for each face, so negative indices run back from what has been read so far, and a
            // face cannot name a vertex that comes later.
            std::size_t counts[3] = {positions.size(), uvs.size(), normals.size()};
            while (in >> token) {
                std::int64_t idx[3];
                if (!parseCorner(token, counts, idx)) return fail("bad face corner");
                // Corners with the same three indices share one vertex; a different normal or
                // texture coordinate makes a new one. A cube with 8 positions and one normal per
                // side thus gets 24 vertices.
                auto [it, added] =
                    corners.try_emplace({idx[0], idx[1], idx[2]}, std::uint32_t(outPos.size()));
                if (added) {
                    // All three arrays grow together, with zeros for absent parts, so one index
                    // serves them all.
                    outPos.push_back(positions[std::size_t(idx[0] - 1)]);
                    outUv.push_back(idx[1] ? uvs[std::size_t(idx[1] - 1)] : glm::vec2(0));
                    outNormal.push_back(idx[2] ? normals[std::size_t(idx[2] - 1)] : glm::vec3(0));
                    anyUv |= idx[1] != 0;
                    anyNormal |= idx[2] != 0;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail("a face needs three corners");
            // A fan around the first corner: a, b, c, d gives a b c and a c d. This suits convex
            // faces.
            for (std::size_t i = 1; i + 1 < face.size(); ++i)
                indices.insert(indices.end(), {face[0], face[i], face[i + 1]});
        }
        // Other statements (objects, groups, smoothing, material libraries) do not change the shape.
    }
    if (indices.empty()) return fail("no faces");
    auto m = std::make_shared<Mesh>(std::string(path));
    m->setVertices(std::move(outPos));
    if (anyUv) m->setUv(std::move(outUv));
    m->setTriangles(std::move(indices));
    if (anyNormal)
        m->setNormals(std::move(outNormal));
    else
        m->recalculateNormals();
    m->recalculateBounds();
    return m;
}

} // namespace engine::RenderAssets

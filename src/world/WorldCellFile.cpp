#include "world/WorldCellFile.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

std::string WorldToCellPointCollection::GetPath(std::string_view scenePath) {
    return std::string(scenePath) + ".ItemsPoint.bytes";
}

void WorldToCellPointCollection::InitSize(glm::vec3 ld, glm::vec3 ru, std::int32_t cellSize) {
    vPointLD = ld;
    vPointRU = ru;
    const double m = std::max(double(ru.x) - double(ld.x), double(ru.z) - double(ld.z));
    // Halfway values go to the even neighbour (the default rounding mode).
    const double n = std::nearbyint(m / double(std::max(cellSize, 1)) + 0.5);
    // A rectangle narrower than half a cell still gets one cell rather than an endless delta.
    cellCount = std::int32_t(std::clamp(n, 1.0, 1.0e6));
    const float c = float(cellCount);
    vDelta = SerializableVector3((ru.x - ld.x) / c, (ru.y - ld.y) / c, (ru.z - ld.z) / c);
}

glm::vec3 WorldToCellPointCollection::GetCell(glm::vec3 p) const {
    return {std::trunc((p.x - vPointLD.x) / vDelta.x + 0.5f), 0,
            std::trunc((p.z - vPointLD.z) / vDelta.z + 0.5f)};
}

glm::vec3 WorldToCellPointCollection::GetPosition(glm::vec3 cell) const {
    return {vPointLD.x + cell.x * vDelta.x, 0, vPointLD.z + cell.z * vDelta.z};
}

const WorldCellInfo* WorldToCellPointCollection::FindCell(glm::vec3 g) const {
    // Coordinates are whole numbers, so "nearer than 1" is equality without float doubts.
    for (const auto& c : cellInfo)
        if (glm::distance(glm::vec3(c.CellPos), g) < 1) return &c;
    return nullptr;
}

WorldCellInfo& WorldToCellPointCollection::CellOf(glm::vec3 position) {
    const glm::vec3 g = GetCell(position);
    for (auto& c : cellInfo)
        if (glm::distance(glm::vec3(c.CellPos), g) < 1) return c;
    WorldCellInfo& c = cellInfo.emplace_back();
    c.CellPos = g;
    c.RealPos = GetPosition(g);
    return c;
}

void WorldToCellPointCollection::AddStaticObjects(const std::vector<WorldStaticObjectTemplate>& list) {
    for (const auto& t : list)
        CellOf(t.position).staticObjectListTemplate.push_back(t);
}
void WorldToCellPointCollection::AddUniqueObjects(const std::vector<WorldUniqueObjectTemplate>& list) {
    for (const auto& t : list)
        CellOf(t.position).uniqueObjectListTemplate.push_back(t);
}
void WorldToCellPointCollection::AddAnimalObjects(const std::vector<WorldUniqueObjectTemplate>& list) {
    for (const auto& t : list)
        CellOf(t.position).animalObjectListTemplate.push_back(t);
}

std::vector<std::uint8_t> WorldToCellPointCollection::Serialize() const {
    return engine::nrbf::write(*this);
}

bool WorldToCellPointCollection::Save(const std::filesystem::path& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = Serialize();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

namespace {
bool isNumber(const SerializableVector3& v) {
    return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z);
}
} // namespace

WorldCellFileRead WorldToCellPointCollection::Parse(const std::vector<std::uint8_t>& bytes) {
    WorldCellFileRead r;
    auto decoded = engine::nrbf::read<WorldToCellPointCollection>(bytes);
    if (!decoded) {
        r.error = "the world cell file is unreadable: " + decoded.error().describe();
        return r;
    }
    const WorldToCellPointCollection& c = decoded.value();
    // An island with nothing baked has no extent (a zero delta), a bake may give its corners in
    // either order (a negative delta) and a huge one overflows to an infinite delta: the streamer
    // finds cells by their stored coordinates and holds any computed one to a bound, so all of
    // these are usable. Only a grid of no cells, or values that are no numbers at all, are not.
    if (c.cellCount < 1 || !isNumber(c.vPointLD) || !isNumber(c.vPointRU) || !isNumber(c.vDelta)) {
        r.error = "the world cell file describes no usable grid";
        return r;
    }
    for (const auto& cell : c.cellInfo) {
        if (!isNumber(cell.CellPos)) {
            r.error = "the world cell file holds a cell without a place";
            return r;
        }
    }
    r.cells = std::move(decoded.value());
    return r;
}

WorldCellFileRead WorldToCellPointCollection::Load(const std::filesystem::path& path) {
    WorldCellFileRead r;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return r;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        r.error = "the world cell file " + path.string() + " is too large or unreadable";
        return r;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        r.error = "cannot read " + path.string();
        return r;
    }
    return Parse(bytes);
}

std::string CleanTemplateName(std::string_view name) {
    std::string s;
    for (char c : name)
        if (c != ' ') s += c;
    if (s.find(')') != std::string::npos) {
        const std::size_t open = s.find('(');
        const std::size_t close = s.rfind(')');
        if (open != std::string::npos && open < close) s.erase(open, close - open + 1);
    }
    return s;
}

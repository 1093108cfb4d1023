/*
 * Keeps each saved game as an XML record that lists its copies, with the data and optional cover
 * of each copy in files of their own. A copy id ties the calls together: open reports the id it
 * settled on, read takes it to find the data, and commit takes it as the base of a new copy.
 * Commit may leave several copies in a record, and the next open cuts them down to one. Writers
 * store the record before they drop the files of copies it no longer names, so an interrupted
 * change leaves spare files rather than a record pointing at missing ones.
 */
#include "engine/services/LocalSavedGames.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// One version of a game. The base is the copy id it was committed on, 0 for a first write. The
// single field list serves both xml::read and xml::write, where the record is const, hence the
// template on S.
struct CopyRecord {
    static constexpr std::string_view xmlType = "copy";
    std::int64_t id = 0;
    std::int64_t base = 0;
    double played = 0;
    std::int64_t modified = 0;
    bool cover = false;
    std::string description;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("base", self.base);
        f.attribute("played", self.played);
        f.attribute("modified", self.modified);
        f.attribute("cover", self.cover);
        f.element("description", self.description);
    }
};

struct GameRecord {
    static constexpr std::string_view xmlType = "saved_game";
    std::string name;
    // The id the next copy gets. It only grows within a record, so a higher id means a later
    // write.
    std::int64_t nextId = 1;
    std::vector<CopyRecord> copies;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("next", self.nextId);
        f.flat("copy", self.copies);
    }
};

// A name becomes a file name as the hex of its bytes, so no name can reach outside the folder.
std::string fileKey(std::string_view name) {
    // Each byte gives two digits, so "Ab" (0x41 0x62) becomes "4162". Names that differ only in
    // case stay apart even where the file system ignores case, and the key never holds a dot.
    static const char* digits = "0123456789abcdef";
    std::string key;
    // Unsigned, because a negative char would index outside the digits.
    for (unsigned char c : name) {
        key += digits[c >> 4];
        key += digits[c & 15];
    }
    return key;
}

// Commit applies this limit as well as the check on loading; if it took more, it would write a
// record that the next load refuses.
constexpr double kMaxPlayedSeconds = 1e10;

// The record as found on disk: none when there is none; an error when it cannot be trusted.
struct Loaded {
    bool exists = false;
    // Stays true when there is no record: a new game is not an error.
    bool ok = true;
    GameRecord record;
};

// Each failing line sets the reason and then returns false through the comma operator.
bool sane(const GameRecord& r, std::string_view name, std::string& why) {
    if (r.name != name) return why = "name does not match its file", false;
    if (r.copies.size() > LocalSavedGames::kMaxCopies) return why = "too many copies", false;
    std::set<std::int64_t> ids;
    for (const CopyRecord& c : r.copies) {
        // Ids lie between 1 and nextId - 1 without repeats. So the next id is always free, and 0
        // can stand for a game never written.
        if (c.id < 1 || c.id >= r.nextId || !ids.insert(c.id).second) return why = "bad copy id", false;
        // The finite test is needed for NaN, which would pass both comparisons.
        if (!std::isfinite(c.played) || c.played < 0 || c.played > kMaxPlayedSeconds)
            return why = "bad played time", false;
        if (c.description.size() > LocalSavedGames::kMaxDescriptionBytes)
            return why = "description too long", false;
    }
    return true;
}

// Which copy a policy keeps; ties go to the later write.
const CopyRecord& preferred(const std::vector<CopyRecord>& copies, ConflictPolicy policy) {
    // A less-than for max_element. With copy 1 played 90 and modified at 100, and copy 2 played 50
    // and modified at 200, LongestPlaytime keeps copy 1 and any other policy copy 2. Ids are
    // unique, so there is always one winner.
    auto better = [policy](const CopyRecord& a, const CopyRecord& b) {
        if (policy == ConflictPolicy::LongestPlaytime && a.played != b.played) return a.played < b.played;
        if (a.modified != b.modified) return a.modified < b.modified;
        return a.id < b.id;
    };
    // The list must not be empty, or this dereferences the end; callers check first.
    return *std::max_element(copies.begin(), copies.end(), better);
}

} // namespace

LocalSavedGames::LocalSavedGames(std::filesystem::path folder) : m_folder(std::move(folder)) {}

void LocalSavedGames::sweep() {
    // Runs once per object, and concurrent callers wait for it. Each public operation on the
    // folder calls it first, so it is over before this object writes anything.
    std::call_once(m_swept, [this] { removeInterruptedWrites(m_folder); });
}

bool LocalSavedGames::validName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    // The cast lets bytes from 0x80 up through, as in UTF-8 names; as signed chars they would be
    // negative and count as control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

namespace {

struct Paths {
    fs::path record;
    fs::path data(std::int64_t copy) const { return withSuffix("." + std::to_string(copy) + ".bin"); }
    fs::path cover(std::int64_t copy) const { return withSuffix("." + std::to_string(copy) + ".png"); }
    fs::path withSuffix(const std::string& suffix) const {
        fs::path p = record;
        // Swaps only the final ".xml": "4162.xml" with copy 3 gives "4162.3.bin".
        p.replace_extension(suffix);
        return p;
    }
};

Paths pathsOf(const fs::path& folder, std::string_view name) {
    return {folder / (fileKey(name) + ".xml")};
}

// Three outcomes: no record (exists false, ok true), a refused one (ok false, record left empty),
// or a checked one.
Loaded load(const Paths& paths, std::string_view name) {
    Loaded out;
    std::error_code ec;
    if (!fs::exists(paths.record, ec)) return out;
    out.exists = true;
    std::string error;
    auto text = readFile(paths.record, &error, LocalSavedGames::kMaxRecordBytes);
    if (!text) {
        Log::warning("saved game '{}': record unreadable: {}", name, error);
        out.ok = false;
        return out;
    }
    auto parsed =
        xml::read<GameRecord>(*text, "saved_game", paths.record.string(), LocalSavedGames::kMaxRecordBytes);
    std::string why;
    if (!parsed) {
        Log::warning("saved game '{}': {}", name, parsed.error().describe());
        out.ok = false;
    } else if (!sane(parsed.value(), name, why)) {
        Log::warning("saved game '{}': {}", name, why);
        out.ok = false;
    } else {
        out.record = std::move(parsed.value());
    }
    return out;
}

bool store(const Paths& paths, const GameRecord& record) {
    FileResult r = writeFileAtomic(paths.record, xml::write(record, "saved_game"));
    if (!r) Log::warning("saved game '{}': record not written: {}", record.name, r.error);
    return r.ok;
}

void dropFiles(const Paths& paths, std::int64_t copy) {
    // Errors are ignored, since many copies have no cover to remove.
    std::error_code ec;
    fs::remove(paths.data(copy), ec);
    fs::remove(paths.cover(copy), ec);
}

SavedGameMetadata describe(const Paths& paths, const GameRecord& r, const CopyRecord* c) {
    SavedGameMetadata m;
    m.filename = r.name;
    // A game without copies has only its name to show.
    if (!c) return m;
    m.description = c->description;
    m.playedSeconds = c->played;
    m.lastModifiedUnix = c->modified;
    if (c->cover) m.coverImageUrl = "file://" + paths.cover(c->id).string();
    return m;
}

} // namespace

LocalSavedGames::Snapshot LocalSavedGames::open(std::string_view name, ConflictPolicy policy) {
    sweep();
    Snapshot s;
    if (!validName(name)) return s.status = GamesStatus::BadInput, s;
    const Paths paths = pathsOf(m_folder, name);
    Loaded found = load(paths, name);
    if (!found.ok) return s.status = GamesStatus::Failed, s;
    GameRecord& r = found.record;
    r.name = std::string(name);
    // Opening a new game writes nothing; copy stays 0, which a first commit passes back as its
    // base.
    if (r.copies.empty()) {
        s.metadata = describe(paths, r, nullptr);
        return s;
    }
    if (r.copies.size() > 1) {
        CopyRecord keep = preferred(r.copies, policy);
        std::vector<CopyRecord> losers;
        for (const CopyRecord& c : r.copies)
            if (c.id != keep.id) losers.push_back(c);
        r.copies = {keep};
        // The shortened record goes to disk before the losers' files go. If this write fails, all
        // copies are still there and a later open can choose again.
        if (!store(paths, r)) return s.status = GamesStatus::Failed, s;
        for (const CopyRecord& c : losers)
            dropFiles(paths, c.id);
        Log::info("saved game '{}': {} conflicting copies resolved", name, losers.size());
    }
    s.metadata = describe(paths, r, &r.copies.front());
    s.copy = r.copies.front().id;
    return s;
}

LocalSavedGames::Snapshot LocalSavedGames::commit(std::string_view name, std::int64_t baseCopy,
                                                  const SavedGameUpdate& update, std::string_view data,
                                                  std::int64_t nowUnix) {
    sweep();
    Snapshot s;
    if (!validName(name)) return s.status = GamesStatus::BadInput, s;
    // Limits are checked before any file is touched, so a refused commit leaves the saved game as
    // it was.
    if (data.size() > kMaxDataBytes || (update.coverPng && update.coverPng->size() > kMaxCoverBytes))
        return s.status = GamesStatus::TooLarge, s;
    if ((update.description && update.description->size() > kMaxDescriptionBytes) ||
        (update.playedSeconds && (!std::isfinite(*update.playedSeconds) || *update.playedSeconds < 0 ||
                                  *update.playedSeconds > kMaxPlayedSeconds)))
        return s.status = GamesStatus::BadInput, s;
    const Paths paths = pathsOf(m_folder, name);
    Loaded found = load(paths, name);
    if (!found.ok) return s.status = GamesStatus::Failed, s;
    GameRecord r = std::move(found.record);
    r.name = std::string(name);

    // Stays null when the base is 0 or has since been replaced. It points into r.copies, so it is
    // used only before that list changes below.
    const CopyRecord* base = nullptr;
    for (const CopyRecord& c : r.copies)
        if (c.id == baseCopy) base = &c;
    CopyRecord fresh;
    fresh.id = r.nextId;
    fresh.base = baseCopy;
    fresh.modified = nowUnix;
    // What the update leaves out carries over from the base copy, or starts at zero and empty
    // without one.
    fresh.played = update.playedSeconds.value_or(base ? base->played : 0);
    fresh.description = update.description.value_or(base ? base->description : std::string());

    std::optional<std::string> cover = update.coverPng;
    // The cover is copied too, since the base's own file may be dropped below. If it can't be
    // read, the commit goes on without a cover.
    if (!cover && base && base->cover) cover = readFile(paths.cover(base->id), nullptr, kMaxCoverBytes);
    fresh.cover = cover.has_value();

    // Written on top of the newest copy, the new copy replaces it; otherwise someone else wrote
    // since our open, and both are kept for the next open to choose between.
    const bool onTop = (r.copies.empty() && baseCopy == 0) || (r.copies.size() == 1 && base);
    // A ninth copy would make the record fail its own check on loading. Until an open resolves the
    // conflict, such commits fail.
    if (!onTop && r.copies.size() >= kMaxCopies) return s.status = GamesStatus::Failed, s;

    // The files come before the record that names them. If the commit stops here, the old record
    // still holds, and the next commit takes the same id again.
    if (!writeFileAtomic(paths.data(fresh.id), data) ||
        (cover && !writeFileAtomic(paths.cover(fresh.id), *cover))) {
        dropFiles(paths, fresh.id);
        return s.status = GamesStatus::Failed, s;
    }
    std::vector<CopyRecord> replaced;
    // With only copy 3 stored, a commit on 3 writes copy 4 and replaces 3. A second commit still
    // based on 3 finds only 4, so copy 5 is added beside it.
    if (onTop) replaced.swap(r.copies);
    r.copies.push_back(fresh);
    ++r.nextId;
    if (!store(paths, r)) {
        dropFiles(paths, fresh.id);
        return s.status = GamesStatus::Failed, s;
    }
    for (const CopyRecord& c : replaced)
        dropFiles(paths, c.id);
    s.metadata = describe(paths, r, &r.copies.back());
    s.copy = fresh.id;
    return s;
}

GamesStatus LocalSavedGames::read(std::string_view name, std::int64_t copy, std::string& data) {
    sweep();
    data.clear();
    if (!validName(name)) return GamesStatus::BadInput;
    // Copy 0 was never written, so its data is empty and that counts as success.
    if (copy == 0) return GamesStatus::Success;
    const Paths paths = pathsOf(m_folder, name);
    std::string error;
    // The record isn't consulted; a copy dropped since it was opened fails here because its file
    // is gone.
    auto bytes = readFile(paths.data(copy), &error, kMaxDataBytes);
    if (!bytes) {
        Log::warning("saved game '{}': data unreadable: {}", name, error);
        return GamesStatus::Failed;
    }
    data = std::move(*bytes);
    return GamesStatus::Success;
}

GamesStatus LocalSavedGames::remove(std::string_view name) {
    sweep();
    if (!validName(name)) return GamesStatus::BadInput;
    const Paths paths = pathsOf(m_folder, name);
    Loaded found = load(paths, name);
    // Only a missing record is turned away. One that load refused can still be removed, which
    // frees the name for a new game.
    if (!found.exists) return GamesStatus::BadInput;
    for (const CopyRecord& c : found.record.copies)
        dropFiles(paths, c.id);
    std::error_code ec;
    fs::remove(paths.record, ec);
    return ec ? GamesStatus::Failed : GamesStatus::Success;
}

std::vector<SavedGameMetadata> LocalSavedGames::list(std::size_t limit) {
    sweep();
    std::vector<SavedGameMetadata> games;
    std::error_code ec;
    std::size_t seen = 0;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end && seen < kMaxListed;
         it.increment(ec)) {
        const fs::path& p = it->path();
        // Takes "4162.xml" but not the ".bin" and ".png" files, nor names with a second dot.
        if (p.extension() != ".xml" || p.stem().has_extension()) continue;
        // Counted before parsing, so damaged records use up the scan limit too and the work stays
        // bounded.
        ++seen;
        auto text = readFile(p, nullptr, kMaxRecordBytes);
        if (!text) continue;
        auto parsed = xml::read<GameRecord>(*text, "saved_game", p.string(), kMaxRecordBytes);
        std::string why;
        // A record is listed only under the file its name maps to.
        if (!parsed || fileKey(parsed.value().name) + ".xml" != p.filename().string() ||
            !validName(parsed.value().name) || !sane(parsed.value(), parsed.value().name, why) ||
            parsed.value().copies.empty())
            continue;
        const GameRecord& r = parsed.value();
        // Listing only picks the copy to show; a conflict stays in the record until an open
        // settles it.
        games.push_back(describe({p}, r, &preferred(r.copies, ConflictPolicy::LongestPlaytime)));
    }
    std::sort(games.begin(), games.end(), [](const SavedGameMetadata& a, const SavedGameMetadata& b) {
        return a.lastModifiedUnix != b.lastModifiedUnix ? a.lastModifiedUnix > b.lastModifiedUnix
                                                        : a.filename < b.filename;
    });
    // Cut after sorting, so the newest of the scanned games remain.
    if (games.size() > limit) games.resize(limit);
    return games;
}

} // namespace engine

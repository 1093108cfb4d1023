/*
 * Turns the attributes of one layout element into typed values, deferred links and event listeners
 * for a component reader. A typed read returns its fallback silently when the attribute is absent,
 * and warns first when the text can't be parsed in full, so a reader needs no error handling of
 * its own. Links are only queued here, in a list the context's owner supplies and resolves later.
 * Event binding looks for a handler of the event's own argument type before it settles for one
 * without arguments.
 */
#include "engine/ui/UiLoadContext.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Leading spaces are skipped because from_chars doesn't accept them. The whole rest must be
// consumed, so "12px" fails, and the finite check turns down "inf" and "nan", which from_chars
// does parse.
bool readFloat(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
// Up to n numbers separated by spaces or commas; false unless exactly n were read.
bool readFloats(std::string_view s, float* out, int n) {
    // Counts the numbers read so far. With n = 2, "1, 2" gives 2 and succeeds, "1" ends at 1 and
    // fails, and "1 2 3" fails at the third word before anything is written past the end of out.
    int got = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ','))
            ++i;
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != ',')
            ++j;
        if (got >= n || !readFloat(s.substr(i, j - i), out[got])) return false;
        ++got;
        i = j;
    }
    return got == n;
}
} // namespace

// The bindings are kept by reference and the source name as a view, so both must outlive the
// context. The link list starts out null and is set from outside.
UiLoadContext::UiLoadContext(GameObject& o, xml::XmlElement n, UiSystem& u, const UiBindings& b,
                             std::string_view source)
    : object(o), node(n), ui(u), m_bindings(b), m_source(source) {}

void UiLoadContext::warn(std::string_view message) const {
    Log::warning("ui layout {}: {} ({} on \"{}\")", m_source, message, node.name(), object.name());
}

// Returns a view of the attribute's value, not a copy. An attribute that is present but empty
// gives an empty view, not the fallback.
std::string_view UiLoadContext::text(const char* name, std::string_view fallback) const {
    const xml::XmlAttributeView a = node.attribute(name);
    return a ? a.value() : fallback;
}

float UiLoadContext::number(const char* name, float fallback) const {
    if (!has(name)) return fallback;
    float v;
    if (readFloat(text(name), v)) return v;
    warn(fmt::format("{}=\"{}\" is not a number", name, text(name)));
    return fallback;
}

int UiLoadContext::integer(const char* name, int fallback) const {
    if (!has(name)) return fallback;
    const std::string_view s = text(name);
    int v;
    // Trailing characters and values outside the range of int are refused, so "3.0" and
    // "99999999999" both warn and give the fallback. Leading spaces are refused too, unlike in
    // number.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && p == s.data() + s.size()) return v;
    warn(fmt::format("{}=\"{}\" is not a whole number", name, s));
    return fallback;
}

bool UiLoadContext::flag(const char* name, bool fallback) const {
    if (!has(name)) return fallback;
    const std::string_view s = text(name);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    warn(fmt::format("{}=\"{}\" is not true or false", name, s));
    return fallback;
}

glm::vec2 UiLoadContext::vec2(const char* name, glm::vec2 fallback) const {
    if (!has(name)) return fallback;
    float v[2];
    if (readFloats(text(name), v, 2)) return {v[0], v[1]};
    // A single number fills both components, so "8" gives {8, 8}. The first attempt may have
    // written v[0] already, which the second one simply overwrites.
    if (readFloats(text(name), v, 1)) return {v[0], v[0]};
    warn(fmt::format("{}=\"{}\" is not two numbers", name, text(name)));
    return fallback;
}

glm::vec4 UiLoadContext::vec4(const char* name, glm::vec4 fallback) const {
    if (!has(name)) return fallback;
    float v[4];
    if (readFloats(text(name), v, 4)) return {v[0], v[1], v[2], v[3]};
    if (readFloats(text(name), v, 1)) return glm::vec4(v[0]);
    warn(fmt::format("{}=\"{}\" is not four numbers", name, text(name)));
    return fallback;
}

glm::vec4 UiLoadContext::colour(const char* name, glm::vec4 fallback) const {
    if (!has(name)) return fallback;
    glm::vec4 c;
    // The text forms known to parseColour are tried first, then four plain numbers. Fewer numbers
    // are not spread or filled up as in vec4.
    if (parseColour(text(name), c)) return c;
    float v[4];
    if (readFloats(text(name), v, 4)) return {v[0], v[1], v[2], v[3]};
    warn(fmt::format("{}=\"{}\" is not a colour", name, text(name)));
    return fallback;
}

// The match is exact and case-sensitive. Callers cast the index to an enum, so the fallback has to
// be a valid value of it as well.
int UiLoadContext::choice(const char* name, std::span<const std::string_view> names, int fallback) const {
    if (!has(name)) return fallback;
    int i = 0;
    for (std::string_view n : names) {
        if (n == text(name)) return i;
        ++i;
    }
    warn(fmt::format("{}=\"{}\" is not one of the known values", name, text(name)));
    return fallback;
}

void UiLoadContext::link(const char* name, std::function<void(GameObject&)> fn) {
    // Without a list to queue in, the link is dropped without a warning, so links must be set
    // before a reader runs. The path is copied because it is used after this read.
    if (!has(name) || !links) return;
    links->push_back({&object, std::string(text(name)), std::move(fn)});
}

// The typed callback looks up a handler that takes the event's argument, adds it and reports
// whether it did. Otherwise a handler without arguments is copied into a listener that ignores
// whatever the event passes.
template <class E, class F> void UiLoadContext::bindWith(const char* name, E& event, F typed) const {
    if (!has(name)) return;
    const std::string_view handler = text(name);
    if (typed(handler)) return;
    if (const auto* fn = m_bindings.findVoid(handler)) {
        auto call = *fn;
        event.addPersistentListener([call](auto&&...) { call(); });
        return;
    }
    warn(fmt::format("no handler \"{}\" for {}", handler, name));
}

void UiLoadContext::bind(const char* name, UiEvent<>& event) const {
    // This event has no argument, so the typed step always declines and the lookup goes straight
    // to the handlers without arguments.
    bindWith(name, event, [](std::string_view) { return false; });
}
void UiLoadContext::bind(const char* name, UiEvent<bool>& event) const {
    bindWith(name, event, [&](std::string_view h) {
        const auto* fn = m_bindings.findBool(h);
        if (fn) event.addPersistentListener(*fn);
        return fn != nullptr;
    });
}
void UiLoadContext::bind(const char* name, UiEvent<float>& event) const {
    bindWith(name, event, [&](std::string_view h) {
        const auto* fn = m_bindings.findFloat(h);
        if (fn) event.addPersistentListener(*fn);
        return fn != nullptr;
    });
}
void UiLoadContext::bind(const char* name, UiEvent<int>& event) const {
    bindWith(name, event, [&](std::string_view h) {
        const auto* fn = m_bindings.findInt(h);
        if (fn) event.addPersistentListener(*fn);
        return fn != nullptr;
    });
}
void UiLoadContext::bind(const char* name, UiEvent<const std::string&>& event) const {
    bindWith(name, event, [&](std::string_view h) {
        const auto* fn = m_bindings.findString(h);
        if (fn) event.addPersistentListener(*fn);
        return fn != nullptr;
    });
}

} // namespace engine

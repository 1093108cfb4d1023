/*
 * Builds shaders and keeps a process-wide table of them by name. The table fills itself from the
 * built-in shaders on first use; later additions go into the same map, so one added under a
 * built-in name takes its place in later lookups.
 */
#include "engine/render/Shader.h"

#include "engine/log/Log.h"
#include "engine/render/BuiltinShaders.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace engine {

namespace {
std::uint64_t nextShaderId() {
    // Counting starts at 1, so 0 is not handed out, and the atomic keeps ids distinct when shaders
    // are built on several threads.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               std::vector<std::string> keywords, RenderState state)
    : m_id(nextShaderId()), m_name(std::move(name)), m_vertex(std::move(vertexSource)),
      m_fragment(std::move(fragmentSource)), m_keywords(std::move(keywords)), m_state(state) {
    // Keeps keywordIndex() below kMaxKeywords: with 40 declared, indices 0 to 31 remain and the
    // 33rd keyword is reported as -1. The warning comes first so that it shows the full count.
    if (m_keywords.size() > std::size_t(kMaxKeywords)) {
        Log::warning("shader '{}' declares {} keywords; only the first {} are used", m_name,
                     m_keywords.size(), kMaxKeywords);
        m_keywords.resize(kMaxKeywords);
    }
}

int Shader::keywordIndex(std::string_view keyword) const {
    auto it = std::find(m_keywords.begin(), m_keywords.end(), keyword);
    return it == m_keywords.end() ? -1 : int(it - m_keywords.begin());
}

namespace {
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::shared_ptr<const Shader>, std::less<>> m;
        for (auto& s : builtinShaders())
            m.emplace(s->name(), s);
        return m;
    }();
    return shaders;
}
} // namespace

std::shared_ptr<const Shader> ShaderLibrary::find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void ShaderLibrary::add(std::shared_ptr<const Shader> shader) {
    // std::move is only a cast here, so the name is still readable when the key is looked up. Code
    // already holding the replaced shader keeps it alive.
    if (shader) registry()[shader->name()] = std::move(shader);
}

const std::string& Shader::tag(std::string_view name) const {
    // Must be static, since the caller gets a reference that outlives this call.
    static const std::string none;
    for (const auto& [k, v] : m_tags)
        if (k == name) return v;
    return none;
}

void Shader::setTag(std::string name, std::string value) {
    for (auto& [k, v] : m_tags)
        if (k == name) {
            v = std::move(value);
            return;
        }
    m_tags.emplace_back(std::move(name), std::move(value));
}

} // namespace engine

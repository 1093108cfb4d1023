#pragma once

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <optional>
#include <string_view>

/// Reading of the game's XML tables: the record in a document with T's root element, or none
/// (with the reason logged) when the document is not one.
template <class T> std::optional<T> readXmlTable(std::string_view text, std::string_view file) {
    auto r = engine::xml::read<T>(text, T::xmlType, file);
    if (!r) {
        engine::Log::error("{}", r.error().describe());
        return std::nullopt;
    }
    return std::move(r.value());
}

/// The same for a shipped text asset; none when it is missing.
template <class T> std::optional<T> readXmlTableAsset(std::string_view path) {
    engine::Engine* e = engine::Engine::current();
    auto text = e ? e->assets().text(path) : nullptr;
    if (!text)
        return std::nullopt;
    return readXmlTable<T>(*text, path);
}

/*
 * Keeps one process-wide function pointer and sends keys through it when set.
 */
#include "core/TextLookup.h"

namespace {
TextLookup::Function g_lookup = nullptr;
}

std::string TextLookup::GetText(std::string_view key) {
    return g_lookup ? g_lookup(key) : std::string(key);
}

void TextLookup::Install(Function lookup) {
    g_lookup = lookup;
}

/*
 * Both loaders go through the shared XML table readers, one from text, one from an asset path.
 */
#include "core/TestCollection.h"

#include "core/XmlTable.h"

std::optional<TestCollection> TestCollection::LoadFromText(std::string_view text) {
    return readXmlTable<TestCollection>(text, "data/test");
}

std::optional<TestCollection> TestCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<TestCollection>(path);
}

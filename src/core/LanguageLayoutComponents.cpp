/*
 * Teaches the layout loader four element names by registering a factory for each. A factory adds
 * its component to the object being loaded, copies plain attributes into it, and uses links to
 * fill in references to other objects of the layout. Where the same object has a button, its press
 * is tied to the component's action.
 */
#include "core/LanguageLayoutComponents.h"

#include "core/LocalizationStaticText.h"
#include "core/PanelLanguage.h"
#include "core/SettingsLanguage.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <sstream>

void registerLanguageLayoutComponents() {
    using engine::UiLoadContext;
    engine::UiLayout::registerComponent("LocalizationStaticText", [](UiLoadContext& c) {
        c.object.addComponent<LocalizationStaticText>()->key = std::string(c.text("key"));
    });
    engine::UiLayout::registerComponent("PanelLanguage", [](UiLoadContext& c) {
        auto* panel = c.object.addComponent<PanelLanguage>();
        std::istringstream flags{std::string(c.text("flags"))};
        // Names are split at white space: "RU EN" looks up flags/RU and then flags/EN. A name
        // without a picture is skipped, so langLocaliz holds just the flags that were found, in
        // attribute order.
        for (std::string name; flags >> name;)
            if (auto sprite = c.ui.sprite("flags/" + name)) {
                // The flag's name is its language, whatever the picture's path.
                auto named = std::make_shared<engine::Sprite>(*sprite);
                // The rename is done on a copy, because the sprite that was looked up may be
                // shared with other users.
                named->name = name;
                panel->langLocaliz.push_back(std::move(named));
            }
        c.link("image",
               [panel](engine::GameObject& o) { panel->imglang = o.getComponent<engine::UiImage>(); });
        // The button is looked up while this factory runs, so it must already be on the object;
        // without one the panel has no press action. The listener captures the pointer by value
        // because it outlives this call.
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([panel] { panel->SwitchLang(); });
    });
    engine::UiLayout::registerComponent("SettingsLanguage", [](UiLoadContext& c) {
        auto* list = c.object.addComponent<SettingsLanguage>();
        c.link("item", [list](engine::GameObject& o) { list->LanguageItem = &o; });
        c.link("content", [list](engine::GameObject& o) { list->ScrollContent = &o; });
    });
    engine::UiLayout::registerComponent("SettingsLanguageDrawable", [](UiLoadContext& c) {
        auto* row = c.object.addComponent<SettingsLanguageDrawable>();
        c.link("name", [row](engine::GameObject& o) { row->name = o.getComponent<engine::Text>(); });
        c.link("highlight",
               [row](engine::GameObject& o) { row->highlight = o.getComponent<engine::UiImage>(); });
        if (c.has("selected")) row->selectedSprite = c.ui.sprite(c.text("selected"));
        if (c.has("notSelected")) row->noSelectedSprite = c.ui.sprite(c.text("notSelected"));
        // The row's present colour is passed as the fallback, so a layout without the attribute
        // keeps the component's own default.
        row->selectedSpriteColor = c.colour("selectedColour", row->selectedSpriteColor);
        row->noSelectedSpriteColor = c.colour("notSelectedColour", row->noSelectedSpriteColor);
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([row] { row->SetLanguage(); });
    });
}

/*
 * Teaches the UI layout loader to build the core sound, widget and animation components from
 * layout elements. A registration pairs an element name with a callback that adds a component to
 * the context's object and fills it from attributes, mostly passing the field's present value as
 * the fallback so that the class defaults hold. References to other objects go through the link
 * helpers or the context's link list instead of being looked up on the spot. The AudioSource,
 * MySound and MyMusic elements of one object share a single source, so the order in which they are
 * built matters there.
 */
#include "core/CoreUiComponents.h"

#include "core/LanguageLayoutComponents.h"

#include "core/ClickSound.h"
#include "core/DisableUI.h"
#include "core/FillScrollBox.h"
#include "core/MenuSound.h"
#include "core/MessageQueue.h"
#include "core/MusicController.h"
#include "core/MyMusic.h"
#include "core/MySound.h"
#include "core/PanelBigSystemMsg.h"
#include "core/PanelSystemMsg.h"
#include "core/PanelWaitLoading.h"
#include "core/SlotTemplate.h"
#include "core/SlotTemplateLinks.h"
#include "core/SoundBank.h"
#include "core/SoundManager.h"
#include "core/SpriteLoader.h"
#include "core/Tooltip.h"
#include "core/TooltipStarter.h"
#include "core/UIAnimationAlpha.h"
#include "core/UIAnimationColorLerp.h"
#include "core/UIAnimationRotate.h"
#include "core/UIAnimationScale.h"
#include "core/UIFadePanel.h"
#include "core/UIPreferedSizeScale.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <sstream>
#include <string>
#include <vector>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

// Looks up the listed sound names in SoundBank, in the order written. An unknown name costs a
// warning and is left out, so the list can be shorter than the attribute: three names with one
// unknown give two clips. Callers must allow for an empty result.
std::vector<MySound::Clip> clips(UiLoadContext& c, const char* attribute) {
    std::vector<MySound::Clip> out;
    for (const std::string& name : words(c.text(attribute)))
        if (auto clip = SoundBank::clip(name))
            out.push_back(std::move(clip));
        else
            c.warn("no sound named " + name);
    return out;
}

// Reuses the list parser for a single clip; should several names be given, the last known one
// wins. Null when the attribute is absent or no name is known.
MySound::Clip oneClip(UiLoadContext& c, const char* attribute) {
    if (!c.has(attribute)) return nullptr;
    auto list = clips(c, attribute);
    return list.empty() ? nullptr : list.back();
}

// Returns the object's AudioSource or adds one, so that several sound elements on one object
// configure the same source and do not stack up more of them.
engine::AudioSource& sourceOf(engine::GameObject& o) {
    if (auto* s = o.getComponent<engine::AudioSource>()) return *s;
    return *o.addComponent<engine::AudioSource>();
}

// Reads three numbers parted by white space. "0 1" or "0,0,1" stops the reading early, which warns
// and returns the fallback whole, not a half-filled vector; text after the third number is
// ignored.
glm::vec3 vec3(UiLoadContext& c, const char* attribute, glm::vec3 fallback) {
    if (!c.has(attribute)) return fallback;
    glm::vec3 v;
    std::istringstream in{std::string(c.text(attribute))};
    if (in >> v.x >> v.y >> v.z) return v;
    c.warn(std::string("bad vector in ") + attribute);
    return fallback;
}

void registerSounds() {
    engine::UiLayout::registerComponent("AudioSource", [](UiLoadContext& c) {
        engine::AudioSource& src = sourceOf(c.object);
        // Loop and volume are written even when the attributes are absent, so this resets a source
        // that another component on the object has already set up.
        src.setLoop(c.flag("loop", false));
        src.setVolume(c.number("volume", 1));
    });
    engine::UiLayout::registerComponent("MySound", [](UiLoadContext& c) {
        engine::AudioSource& src = sourceOf(c.object);
        auto* s = c.object.addComponent<MySound>();
        s->isGuiSound = c.flag("isGuiSound", s->isGuiSound);
        s->is2DSound = c.flag("is2DSound", s->is2DSound);
        s->renameAsClipName = c.flag("renameAsClipName", s->renameAsClipName);
        s->requireInstantiation = c.flag("requireInstantiation", s->requireInstantiation);
        s->localVolume = c.number("localVolume", s->localVolume);
        s->pitchMin = c.number("pitchMin", s->pitchMin);
        s->pitchMax = c.number("pitchMax", s->pitchMax);
        s->debugLog = c.flag("debugLog", s->debugLog);
        // Unlike the fields above, loop has a fixed fallback: leaving it out turns looping off,
        // even if an AudioSource element had turned it on before.
        src.setLoop(c.flag("loop", false));
        s->multipleSounds = clips(c, "clips");
        // The source starts with the last clip of the list. With no usable clip, it keeps whatever
        // clip it had.
        if (!s->multipleSounds.empty()) src.setClip(s->multipleSounds.back());
    });
    engine::UiLayout::registerComponent("MyMusic", [](UiLoadContext& c) {
        engine::AudioSource& src = sourceOf(c.object);
        // The clip is assigned even when it is null, and music loops unless told otherwise, the
        // opposite of MySound.
        src.setClip(oneClip(c, "clip"));
        src.setLoop(c.flag("loop", true));
        c.object.addComponent<MyMusic>()->localVolume = c.number("localVolume", 1);
    });
    engine::UiLayout::registerComponent("ClickSound", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<ClickSound>();
        linkRef(c, s, "click1", &ClickSound::click1);
        linkRef(c, s, "click2", &ClickSound::click2);
        linkRef(c, s, "click3", &ClickSound::click3);
        linkRef(c, s, "click4", &ClickSound::click4);
        linkRef(c, s, "click5", &ClickSound::click5);
        linkRef(c, s, "click_micro", &ClickSound::click_micro);
        linkRef(c, s, "click_after", &ClickSound::click_after);
        linkRef(c, s, "clickAll", &ClickSound::clickAll);
    });
    engine::UiLayout::registerComponent("MenuSound", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<MenuSound>();
        linkRef(c, s, "sndTakeScreenshot", &MenuSound::sndTakeScreenshot);
        linkRef(c, s, "sndBagClose", &MenuSound::sndBagClose);
        linkRef(c, s, "sndBagOpen", &MenuSound::sndBagOpen);
        linkRef(c, s, "sndBuildMode", &MenuSound::sndBuildMode);
        linkRef(c, s, "sndCraftOpen", &MenuSound::sndCraftOpen);
        linkRef(c, s, "sndDinoShopOpen", &MenuSound::sndDinoShopOpen);
        linkRef(c, s, "sndNoteOpen", &MenuSound::sndNoteOpen);
        linkRef(c, s, "sndShopOpen", &MenuSound::sndShopOpen);
        linkRef(c, s, "Background", &MenuSound::Background);
        linkRef(c, s, "Crackling", &MenuSound::Crackling);
        linkRef(c, s, "FanfaraStart", &MenuSound::FanfaraStart);
        linkRef(c, s, "FanfaraEnd", &MenuSound::FanfaraEnd);
        linkRef(c, s, "Prize", &MenuSound::Prize);
    });
    engine::UiLayout::registerComponent("MusicController", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<MusicController>();
        // The link callbacks outlive this function, so they hold a Ref, which they test before
        // use, and not the bare pointer.
        engine::Ref<MusicController> ref(m);
        // Without a link list the tracks could not be attached, so neither groups nor timed
        // entries are made.
        if (!c.links) return;
        // <Group type="BATTLE" tracks="a b"/>: background groups; <Timed track="a" start end daley/>.
        for (engine::xml::XmlElement n : c.node.children()) {
            const std::string_view kind = n.name();
            if (kind == "Group") {
                // Taken before push_back, so it is the new group's position. The callbacks keep
                // this index because a later push_back may move the vector's elements and leave a
                // pointer to one dangling.
                const std::size_t index = m->backMusic.size();
                BackMusic group;
                // Only the exact text BATTLE selects battle music; a missing or misspelt type
                // falls to DEFAULT.
                group.musicType = std::string_view(n.attribute("type").asString()) == "BATTLE"
                                      ? BackMusicType::BATTLE
                                      : BackMusicType::DEFAULT;
                m->backMusic.push_back(group);
                for (const std::string& path : words(n.attribute("tracks").asString())) {
                    // A target without a MyMusic still adds an entry, a null one, so users of
                    // clips must test what they take out.
                    c.links->push_back({&c.object, path, [ref, index](engine::GameObject& o) {
                                            if (MusicController* self = ref.get())
                                                self->backMusic[index].clips.emplace_back(
                                                    o.getComponent<MyMusic>());
                                        }});
                }
            } else if (kind == "Timed") {
                const std::size_t index = m->musics.size();
                MusicEnterval e;
                e.start = n.attribute("start").asFloat();
                e.end = n.attribute("end").asFloat();
                e.daley = n.attribute("daley").asFloat();
                m->musics.push_back(e);
                c.links->push_back(
                    {&c.object, n.attribute("track").asString(), [ref, index](engine::GameObject& o) {
                         // Assigned, not appended, since a timed entry holds a single track; its
                         // times are already in place from the attributes.
                         if (MusicController* self = ref.get())
                             self->musics[index].clip = o.getComponent<MyMusic>();
                     }});
            }
        }
    });
    engine::UiLayout::registerComponent("SoundManager", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SoundManager>();
        s->mainMenuClip = oneClip(c, "mainMenuClip");
        s->battleSearchClip = oneClip(c, "battleSearchClip");
        s->battleClips = clips(c, "battleClips");
        s->volumeMainMenuMusic = c.number("volumeMainMenuMusic", 1);
    });
}

void registerWidgets() {
    engine::UiLayout::registerComponent("SpriteLoader", [](UiLoadContext& c) {
        c.object.addComponent<SpriteLoader>()->path = std::string(c.text("path"));
    });
    engine::UiLayout::registerComponent(
        "SlotTemplate", [](UiLoadContext& c) { linkSlotParts(c, c.object.addComponent<SlotTemplate>()); });
    engine::UiLayout::registerComponent("FillScrollBox", [](UiLoadContext& c) {
        auto* f = c.object.addComponent<FillScrollBox>();
        f->itemCountAll = c.integer("itemCountAll", f->itemCountAll);
        linkRef(c, f, "content", &FillScrollBox::panelContentRectTransform);
        linkRef(c, f, "template", &FillScrollBox::panelTemplateRectTransform);
    });
    engine::UiLayout::registerComponent("MessageQueue",
                                        [](UiLoadContext& c) { c.object.addComponent<MessageQueue>(); });
    engine::UiLayout::registerComponent("PanelSystemMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelSystemMsg>();
        linkRef(c, p, "textMsg", &PanelSystemMsg::textMsg);
        linkRef(c, p, "iconImage", &PanelSystemMsg::iconImage);
        // Icons sit in child elements, one name and one sprite each, and the sprites are requested
        // while loading. Pairs stay in document order, with repeated names left in.
        for (engine::xml::XmlElement n : c.node.children("IconPair")) {
            const std::string name = n.attribute("name").asString();
            p->iconPairs.push_back({name, c.ui.sprite(n.attribute("sprite").asString())});
        }
    });
    engine::UiLayout::registerComponent("PanelBigSystemMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelBigSystemMsg>();
        linkRef(c, p, "textMsg", &PanelBigSystemMsg::textMsg);
        linkButton(c, p, "close", &PanelBigSystemMsg::Hide);
    });
    engine::UiLayout::registerComponent("PanelWaitLoading",
                                        [](UiLoadContext& c) { c.object.addComponent<PanelWaitLoading>(); });
    engine::UiLayout::registerComponent("Tooltip", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<Tooltip>();
        t->maxWidth = c.number("maxWidth", t->maxWidth);
        t->maxHeight = c.number("maxHeight", t->maxHeight);
        t->delay = c.number("delay", t->delay);
        linkRef(c, t, "lable", &Tooltip::lable);
        linkButton(c, t, "tapArea", &Tooltip::Click);
    });
    engine::UiLayout::registerComponent("TooltipStarter", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<TooltipStarter>();
        s->text = std::string(c.text("text"));
        s->isLocalized = c.flag("isLocalized", s->isLocalized);
        s->delay = c.integer("delay", s->delay);
        s->ShowOnClick = c.flag("ShowOnClick", s->ShowOnClick);
        // The index of the matching name is cast straight to Tooltip::Align, so the four names
        // must stay in the enumerators' order; bottom_left, for example, is value 2.
        s->align =
            Tooltip::Align(c.choice("align", {"top_right", "top_left", "bottom_left", "bottom_right"}, 0));
    });
}

void registerAnimations() {
    engine::UiLayout::registerComponent("UIAnimationAlpha", [](UiLoadContext& c) {
        auto* a = c.object.addComponent<UIAnimationAlpha>();
        // The position in this list becomes the enum value, so PinPong is 3 and Sin is 4.
        // Inserting or reordering names would shift the styles of existing layouts.
        a->Style = UIAnimationAlpha::AnimationStyle(
            c.choice("Style", {"Once", "Loop", "PinPong3", "PinPong", "Sin"}, 0));
        a->From = c.number("From", a->From);
        a->To = c.number("To", a->To);
        a->Speed = c.number("Speed", a->Speed);
        a->Delay = c.number("Delay", a->Delay);
        a->ForceResetValue = c.flag("ForceResetValue", a->ForceResetValue);
        a->PingPongIterationMax = c.integer("PingPongIterationMax", a->PingPongIterationMax);
    });
    // Shared by the two scale components: it takes the base class by reference, so
    // UIPreferedSizeScale passes itself and afterwards reads its own two fields.
    auto readScale = [](UiLoadContext& c, UIAnimationScale& s) {
        // Style values are 0 Once, 1 Loop, 3 PinPong; the layout names them.
        const int style = c.choice("Style", {"Once", "Loop", "PinPong"}, 2);
        // Index 2 must be mapped by hand: a plain cast would give 2, not PinPong's 3. Indices 0
        // and 1 match their values and are cast.
        s.Style =
            style == 2 ? UIAnimationScale::AnimationStyle::PinPong : UIAnimationScale::AnimationStyle(style);
        s.ScaleMin = c.number("ScaleMin", s.ScaleMin);
        s.ScaleMax = c.number("ScaleMax", s.ScaleMax);
        s.ScaleSpeed = c.number("ScaleSpeed", s.ScaleSpeed);
        s.Delay = c.number("Delay", s.Delay);
    };
    // readScale is captured by copy because the registered callbacks can run after this function
    // has returned and its locals are gone.
    engine::UiLayout::registerComponent("UIAnimationScale", [readScale](UiLoadContext& c) {
        readScale(c, *c.object.addComponent<UIAnimationScale>());
    });
    engine::UiLayout::registerComponent("UIPreferedSizeScale", [readScale](UiLoadContext& c) {
        auto* s = c.object.addComponent<UIPreferedSizeScale>();
        readScale(c, *s);
        s->basePreferedWidth = c.number("basePreferedWidth", s->basePreferedWidth);
        s->basePreferedHeight = c.number("basePreferedHeight", s->basePreferedHeight);
    });
    engine::UiLayout::registerComponent("UIAnimationColorLerp", [](UiLoadContext& c) {
        auto* a = c.object.addComponent<UIAnimationColorLerp>();
        a->Speed = c.number("Speed", a->Speed);
        a->FromColor = c.colour("FromColor", a->FromColor);
        a->ToColor = c.colour("ToColor", a->ToColor);
    });
    engine::UiLayout::registerComponent("UIAnimationRotate", [](UiLoadContext& c) {
        auto* r = c.object.addComponent<UIAnimationRotate>();
        r->Speed = c.number("Speed", r->Speed);
        r->Axis = vec3(c, "Axis", r->Axis);
        r->Delay = c.number("Delay", r->Delay);
    });
    engine::UiLayout::registerComponent("UIFadePanel", [](UiLoadContext& c) {
        auto* f = c.object.addComponent<UIFadePanel>();
        f->fadeSpeed = c.number("fadeSpeed", f->fadeSpeed);
        // The object's own CanvasGroup, if it has one, is set first so that the link below can put
        // another in its place.
        f->canvasGroup = c.object.getComponent<engine::CanvasGroup>();
        linkRef(c, f, "canvasGroup", &UIFadePanel::canvasGroup);
    });
    engine::UiLayout::registerComponent("DisableUI", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<DisableUI>();
        linkObject(c, d, "TurnOff", &DisableUI::TurnOff);
    });
}

} // namespace

// Must run before a layout that uses these element names is loaded, since the loader finds their
// builders by registered name.
void RegisterCoreUiComponents() {
    registerLanguageLayoutComponents();
    registerSounds();
    registerWidgets();
    registerAnimations();
}

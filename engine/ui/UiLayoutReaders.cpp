// The layout readers of the engine's own widgets.
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The index of a name here is cast straight to TextAnchor, so the order of the names must match
// the order of that enum's values. "MiddleCenter", for example, is found at index 4 and becomes
// TextAnchor(4).
constexpr std::string_view kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                         "LowerLeft",  "LowerCenter",  "LowerRight"};

// Colour and raycast target fall back on what the component already holds, so a layout that leaves
// them out keeps the component's own defaults. The enabled flag falls back on a fixed true
// instead.
void readGraphic(UiLoadContext& c, Graphic& g) {
    g.setColour(c.colour("colour", g.colour()));
    g.setRaycastTarget(c.flag("raycastTarget", g.raycastTarget()));
    g.setEnabled(c.flag("enabled", true));
}

// The target graphic may sit further down the layout than the control, so it is looked up in a
// link callback that runs once the tree is built. The callback holds the control by reference, so
// the control must still exist at that time.
void readSelectable(UiLoadContext& c, Selectable& s) {
    s.setInteractable(c.flag("interactable", true));
    c.link("targetGraphic", [&s](GameObject& o) { s.setTargetGraphic(o.getComponent<Graphic>()); });
}

// Defers a component lookup until the named object can be found, then hands the result to fn. T
// can't be deduced from a lambda passed as a std::function, so callers have to spell it out.
template <class T> void linkComponent(UiLoadContext& c, const char* name, std::function<void(T*)> fn) {
    c.link(name, [fn = std::move(fn)](GameObject& o) { fn(o.getComponent<T>()); });
}

// Holds what the line groups and the grid have in common. Spacing is left to the callers because
// it is a single number in a line and a pair in a grid.
void readLayoutGroup(UiLoadContext& c, LayoutGroup& g) {
    g.padding = c.vec4("padding", g.padding);
    g.childAlignment = TextAnchor(c.choice("childAlignment", kAnchors, int(g.childAlignment)));
}

// Serves both the horizontal and the vertical group through their shared base. The current field
// values act as fallbacks, so defaults that differ between the two groups survive an absent
// attribute.
void readLine(UiLoadContext& c, HorizontalOrVerticalLayoutGroup& g) {
    readLayoutGroup(c, g);
    g.spacing = c.number("spacing", g.spacing);
    g.childControlWidth = c.flag("childControlWidth", g.childControlWidth);
    g.childControlHeight = c.flag("childControlHeight", g.childControlHeight);
    g.childForceExpandWidth = c.flag("childForceExpandWidth", g.childForceExpandWidth);
    g.childForceExpandHeight = c.flag("childForceExpandHeight", g.childForceExpandHeight);
}
} // namespace

// Hands reg one reader per component name. A reader first adds its component to c.object and then
// fills it in, which lets absent attributes fall back on the values of the fresh component. The
// readers capture nothing, so they can be stored and run long after this call returns.
void registerBuiltinUiReaders(const std::function<void(const char*, UiLayout::Reader)>& reg) {

    reg("Canvas", [](UiLoadContext& c) {
        auto* v = c.object.addComponent<Canvas>();
        v->setSortOrder(c.integer("sortOrder", 0));
        // The position in the list is the enum value, so the names must stay in the order of
        // ScaleMode; an absent or unknown mode gives index 0, ConstantPixelSize.
        v->setScaleMode(
            Canvas::ScaleMode(c.choice("scaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, 0)));
        v->setReferenceResolution(c.vec2("referenceResolution", v->referenceResolution()));
        v->setMatchWidthOrHeight(c.number("match", 0));
        v->setConstantScale(c.number("scale", 1));
    });
    reg("CanvasGroup", [](UiLoadContext& c) {
        auto* g = c.object.addComponent<CanvasGroup>();
        // Without attributes the group is fully opaque, interactable, blocks raycasts and still
        // heeds the groups above it.
        g->setAlpha(c.number("alpha", 1));
        g->setInteractable(c.flag("interactable", true));
        g->setBlocksRaycasts(c.flag("blocksRaycasts", true));
        g->setIgnoreParentGroups(c.flag("ignoreParentGroups", false));
    });
    reg("RectMask", [](UiLoadContext& c) { c.object.addComponent<RectMask>(); });
    reg("Image", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<UiImage>();
        readGraphic(c, *i);
        // The requested name is stored beside the looked-up sprite, so the image still knows which
        // picture was asked for whatever the lookup returns. Without the attribute neither is
        // touched.
        if (c.has("sprite")) {
            i->setRequestedSprite(std::string(c.text("sprite")));
            i->setSprite(c.ui.sprite(c.text("sprite")));
        }
        i->setType(UiImage::Type(c.choice("type", {"Simple", "Sliced", "Filled"}, 0)));
        i->setFillMethod(
            UiImage::FillMethod(c.choice("fillMethod", {"Horizontal", "Vertical", "Radial360"}, 0)));
        i->setFillOrigin(c.integer("fillOrigin", 0));
        i->setFillAmount(c.number("fillAmount", 1));
        i->setFillClockwise(c.flag("clockwise", true));
        i->setPreserveAspect(c.flag("preserveAspect", false));
    });
    reg("Text", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<Text>();
        readGraphic(c, *t);
        t->setText(std::string(c.text("text")));
        t->setFontSize(c.integer("fontSize", t->fontSize()));
        t->setBold(c.flag("bold", false));
        // Falls back on index 0, UpperLeft, rather than on the component's current alignment as
        // the layout groups do.
        t->setAlignment(TextAnchor(c.choice("alignment", kAnchors, 0)));
        t->setRichText(c.flag("richText", true));
        t->setWrap(c.flag("wrap", true));
        t->setLineSpacing(c.number("lineSpacing", 1));
    });
    reg("Button", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<Button>();
        readSelectable(c, *b);
        c.bind("onClick", b->onClick);
    });
    reg("Toggle", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<Toggle>();
        readSelectable(c, *t);
        // The starting state is set without notifying, and before onValueChanged is bound below,
        // so loading a layout doesn't run the screen's handler as if the user had switched the
        // toggle.
        t->setIsOnWithoutNotify(c.flag("isOn", false));
        linkComponent<Graphic>(c, "graphic", [t](Graphic* g) { t->setGraphic(g); });
        linkComponent<ToggleGroup>(c, "group", [t](ToggleGroup* g) { t->setGroup(g); });
        c.bind("onValueChanged", t->onValueChanged);
    });
    reg("ToggleGroup", [](UiLoadContext& c) {
        c.object.addComponent<ToggleGroup>()->allowSwitchOff = c.flag("allowSwitchOff", false);
    });
    reg("Slider", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<Slider>();
        readSelectable(c, *s);
        // Range, whole-number mode and direction come before the value, so the value is applied to
        // a slider that already has its final limits. An absent value is 0 even when min is
        // something else.
        s->setRange(c.number("min", 0), c.number("max", 1));
        s->setWholeNumbers(c.flag("wholeNumbers", false));
        s->setDirection(Slider::Direction(
            c.choice("direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, 0)));
        s->setValueWithoutNotify(c.number("value", 0));
        linkComponent<RectTransform>(c, "fillRect", [s](RectTransform* r) { s->setFillRect(r); });
        linkComponent<RectTransform>(c, "handleRect", [s](RectTransform* r) { s->setHandleRect(r); });
        c.bind("onValueChanged", s->onValueChanged);
    });
    reg("ScrollRect", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<ScrollRect>();
        s->horizontal = c.flag("horizontal", false);
        s->vertical = c.flag("vertical", true);
        // The fallback 1 is the index of "Clamped", so a scroll area is clamped and scrolls
        // vertically unless the layout says otherwise.
        s->movement = ScrollRect::Movement(c.choice("movement", {"Unrestricted", "Clamped"}, 1));
        s->scrollSensitivity = c.number("scrollSensitivity", s->scrollSensitivity);
        linkComponent<RectTransform>(c, "content", [s](RectTransform* r) { s->setContent(r); });
        linkComponent<RectTransform>(c, "viewport", [s](RectTransform* r) { s->setViewport(r); });
    });
    reg("Dropdown", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<Dropdown>();
        readSelectable(c, *d);
        d->itemHeight = c.number("itemHeight", d->itemHeight);
        d->itemFontSize = c.integer("itemFontSize", d->itemFontSize);
        std::vector<Dropdown::Option> options;
        // Options come from child elements instead of attributes and keep their order in the
        // layout. Asking for the image with a null default tells an absent attribute from an empty
        // one, so the sprite lookup is skipped when no image is named.
        for (xml::XmlElement o : c.node.children("Option")) {
            Dropdown::Option opt{o.attribute("text").asString(), nullptr};
            if (const char* img = o.attribute("image").asString(nullptr)) opt.image = c.ui.sprite(img);
            options.push_back(std::move(opt));
        }
        // The entries must be in place before the value is set, since the value refers to one of
        // them.
        d->addOptions(std::move(options));
        d->setValueWithoutNotify(c.integer("value", 0));
        linkComponent<Text>(c, "captionText", [d](Text* t) { d->setCaptionText(t); });
        linkComponent<UiImage>(c, "captionImage", [d](UiImage* i) { d->setCaptionImage(i); });
        c.bind("onValueChanged", d->onValueChanged);
    });
    reg("InputField", [](UiLoadContext& c) {
        auto* f = c.object.addComponent<InputField>();
        readSelectable(c, *f);
        f->contentType = InputField::ContentType(
            c.choice("contentType", {"Standard", "IntegerNumber", "DecimalNumber"}, 0));
        // A negative limit is raised to 0, so -5 is stored as 0. Content type and limit are set
        // before the text so that they already hold when it arrives.
        f->characterLimit = std::max(0, c.integer("characterLimit", 0));
        f->setTextWithoutNotify(std::string(c.text("text")));
        linkComponent<Text>(c, "textComponent", [f](Text* t) { f->setTextComponent(t); });
        linkComponent<Graphic>(c, "placeholder", [f](Graphic* g) { f->setPlaceholder(g); });
        c.bind("onValueChanged", f->onValueChanged);
        c.bind("onEndEdit", f->onEndEdit);
    });
    reg("HorizontalLayoutGroup",
        [](UiLoadContext& c) { readLine(c, *c.object.addComponent<HorizontalLayoutGroup>()); });
    reg("VerticalLayoutGroup",
        [](UiLoadContext& c) { readLine(c, *c.object.addComponent<VerticalLayoutGroup>()); });
    reg("GridLayoutGroup", [](UiLoadContext& c) {
        auto* g = c.object.addComponent<GridLayoutGroup>();
        readLayoutGroup(c, *g);
        g->cellSize = c.vec2("cellSize", g->cellSize);
        g->spacing = c.vec2("spacing", g->spacing);
        g->constraint = GridLayoutGroup::Constraint(
            c.choice("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, 0));
        // At least one column or row is kept: a written 0 or -3 becomes 1, while an absent
        // attribute keeps the component's count under the same lower bound.
        g->constraintCount = std::max(1, c.integer("constraintCount", g->constraintCount));
    });
    reg("LayoutElement", [](UiLoadContext& c) {
        auto* e = c.object.addComponent<LayoutElement>();
        e->ignoreLayout = c.flag("ignoreLayout", false);
        // Width and height are read separately, and an absent one is stored as -1. That keeps it
        // distinct from a written 0, so preferredWidth="0" alone gives {0, -1}.
        e->minSize = {c.number("minWidth", -1), c.number("minHeight", -1)};
        e->preferredSize = {c.number("preferredWidth", -1), c.number("preferredHeight", -1)};
        e->flexibleSize = {c.number("flexibleWidth", -1), c.number("flexibleHeight", -1)};
    });
    reg("ContentSizeFitter", [](UiLoadContext& c) {
        auto* f = c.object.addComponent<ContentSizeFitter>();
        // Naming the list keeps its backing array alive for both reads below, and makes the two
        // axes share one order, which must match the Fit enum.
        const std::initializer_list<std::string_view> fits = {"Unconstrained", "MinSize", "PreferredSize"};
        f->horizontalFit = ContentSizeFitter::Fit(c.choice("horizontalFit", fits, 0));
        f->verticalFit = ContentSizeFitter::Fit(c.choice("verticalFit", fits, 0));
    });
    reg("RecyclingList", [](UiLoadContext& c) {
        auto* l = c.object.addComponent<RecyclingList>();
        l->cellSize = c.vec2("cellSize", l->cellSize);
        l->spacing = c.vec2("spacing", l->spacing);
        l->padding = c.vec2("padding", l->padding);
        // The column count is held at 1 or more, so a layout can't ask for a row without cells.
        l->columns = std::max(1, c.integer("columns", 1));
        // The template is the linked object itself, not one of its components, so this uses the
        // plain link.
        c.link("template", [l](GameObject& o) { l->setTemplate(&o); });
    });
}

} // namespace engine

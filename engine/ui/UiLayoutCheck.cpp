/*
 * Inspects the interface as it stands on the screen and lists what a player could not read, see or
 * tap. visit first flattens the canvases into m_nodes in drawing order, and record builds each
 * graphic's real mesh to learn what it covers, giving m_drawn in the same order. The checks then
 * work on those two lists: a higher index outside an element's subtree means drawn over it, and
 * the interface's own raycast tells who takes a tap. Controls are checked before labels, because
 * the label check leaves out pairs the control check has already reported.
 */
#include "engine/ui/UiLayoutCheck.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

/// A screen-aligned box in screen pixels (origin bottom left, y up).
struct Box {
    // Starts inside out, so the first point added sets both corners and a box without points
    // counts as empty.
    glm::vec2 lo{1e30f};
    glm::vec2 hi{-1e30f};
    bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
    glm::vec2 size() const { return glm::max(hi - lo, glm::vec2(0)); }
    void add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

// Boxes that do not touch give an inverted result, which empty() reports and size() turns into
// zero.
Box meet(const Box& a, const Box& b) {
    return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)};
}
Box boxOf(const UiRect& r) {
    return {r.min, r.max()};
}
/// True when the boxes share more than tol pixels both ways.
bool crosses(const Box& a, const Box& b, float tol) {
    const glm::vec2 s = meet(a, b).size();
    return s.x > tol && s.y > tol;
}
/// True when outer holds inner, give or take tol.
bool holds(const Box& outer, const Box& inner, float tol) {
    return inner.lo.x >= outer.lo.x - tol && inner.lo.y >= outer.lo.y - tol &&
           inner.hi.x <= outer.hi.x + tol && inner.hi.y <= outer.hi.y + tol;
}

constexpr float kVisible = 0.2f;     // alpha from which a graphic counts as drawing over what is below
constexpr float kBackdrop = 0.3f;    // alpha from which an element's own graphic is a window's backdrop
constexpr float kWindowShare = 0.2f; // the least part of the screen a window's backdrop covers

// One element that is active. Nodes are stored parent first, so a subtree is the index range from
// the node up to end, and whatever starts at end or later is drawn after it.
struct Node {
    GameObject* object = nullptr;
    RectTransform* rt = nullptr;
    int parent = -1;
    int end = 0; // one past the last node of the subtree
    Box box;     // the rectangle on the screen
    Box clip;    // what the masks above leave visible
    bool mask = false;
    bool drawn = false; // drawing reaches it (no fade to nothing above)
    bool control = false;
    bool backdrop = false; // one of its own images is opaque enough to be a window's backdrop
    Box backBox;           // what that image covers
};

// One graphic that shows something. Entries are in drawing order, so their node indices never
// decrease.
struct Drawn {
    int node;
    Graphic* graphic;
    Box box;     // what it draws that shows, clipped by the masks
    Box ink;     // for labels: every glyph, unclipped
    float alpha; // its most opaque vertex
};

// Serves a single run: run fills the lists from empty and moves the findings out at the end.
class Checker {
public:
    Checker(UiSystem& ui, const UiLayoutCheckOptions& o) : m_ui(ui), m_options(o), m_tol(o.tolerance) {
        const glm::vec2 s = ui.screenSize();
        m_screen = {{0, 0}, s};
    }

    std::vector<UiLayoutFinding> run() {
        // Canvases are walked in the order the system gives, so a later one counts as lying over
        // an earlier one. Each starts at full alpha, not blocked, and with a clip so large that it
        // cuts nothing.
        for (Canvas* c : m_ui.rootCanvases())
            if (RectTransform* rt = c->gameObject().getComponent<RectTransform>())
                visit(*rt, -1, 1.0f, false, Box{{-1e30f, -1e30f}, {1e30f, 1e30f}}, true);
        // Has to come before the texts, since checkControl fills m_inTheWay and checkText reads
        // it.
        for (int i = 0; i < int(m_nodes.size()); ++i)
            if (m_nodes[std::size_t(i)].control && !skipped(i)) checkControl(i);
        for (const Drawn& d : m_drawn)
            if (!skipped(d.node)) {
                if (auto* t = dynamic_cast<Text*>(d.graphic)) checkText(d, *t);
                if (auto* i = dynamic_cast<UiImage*>(d.graphic)) checkImage(d, *i);
            }
        for (const std::string& path : m_options.onTop)
            checkOnTop(path, false);
        for (const std::string& path : m_options.modal)
            checkOnTop(path, true);
        return std::move(m_findings);
    }

private:
    // Gathering -------------------------------------------------------------------------------

    // Mirrors UiSystem's drawing and hit testing: canvas groups fade and let the pointer
    // through, masks clip, inactive objects are not there.
    void visit(RectTransform& rt, int parent, float alpha, bool blocked, Box clip, bool drawn) {
        GameObject& o = rt.gameObject();
        if (!o.activeInHierarchy()) return;
        const RectTransform::Parts& parts = rt.parts();
        // A group multiplies into what it inherits, so 0.5 under 0.5 gives 0.25; one that ignores
        // its parents starts afresh and gives 0.5. blocked means the pointer passes through, and
        // without ignoring, a group below cannot undo it.
        if (const CanvasGroup* g = parts.group.get(); g && g->enabled()) {
            alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
            blocked = (g->ignoreParentGroups() ? false : blocked) || !g->blocksRaycasts();
        }
        // Once false it stays false for the whole subtree, even where a group below ignores its
        // parents.
        drawn = drawn && alpha > 0;
        const int index = int(m_nodes.size());
        m_nodes.emplace_back();
        {
            // The reference lives only in this block: visiting children grows m_nodes and may move
            // its storage, so later steps go through the index.
            Node& n = m_nodes.back();
            n.object = &o;
            m_index[&o] = index;
            n.rt = &rt;
            n.parent = parent;
            n.box = boxOf(rt.screenBounds());
            n.clip = clip;
            n.drawn = drawn;
            n.mask = parts.mask.get() && parts.mask->enabled();
            n.control = !blocked && drawn && isControl(o);
        }
        // An element's own graphics go in before its children, which keeps m_drawn in drawing
        // order.
        if (drawn)
            for (const Ref<Graphic>& ref : parts.graphics)
                if (Graphic* gr = ref.get(); gr && gr->enabled()) record(index, *gr, rt, alpha, clip);
        // Narrowed only after the element's own graphics are recorded, so a mask clips its
        // children and not itself.
        if (m_nodes[std::size_t(index)].mask) clip = meet(clip, m_nodes[std::size_t(index)].box);
        for (Transform* t : rt.transform().children())
            if (RectTransform* child = RectTransform::of(t->gameObject()))
                visit(*child, index, alpha, blocked, clip, drawn);
        // Known only now that all descendants have been appended.
        m_nodes[std::size_t(index)].end = int(m_nodes.size());
    }

    // A Selectable that cannot be used is passed over, even if it also handles clicks, but another
    // component on the same object can still make it a control.
    static bool isControl(const GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (const auto* s = dynamic_cast<const Selectable*>(c.get())) {
                if (s->isInteractable()) return true;
                continue;
            }
            if (dynamic_cast<const PointerClickHandler*>(c.get())) return true;
        }
        return false;
    }

    // What the graphic draws, as the frame would build it.
    void record(int node, Graphic& g, const RectTransform& rt, float alpha, const Box& clip) {
        // The buffer is reused for each graphic. Building the mesh with the screen transform
        // measures what is truly drawn, which can be smaller or larger than the element's
        // rectangle.
        m_scratch.clear();
        UiMeshBuilder b(m_scratch);
        b.setTransform(rt.localToScreen());
        g.populate(b, rt, alpha);
        Box all, shows;
        float most = 0;
        for (const UiVertex& v : m_scratch.vertices) {
            const float a = float(v.colour.a) / 255.0f;
            // Fully transparent vertices cover nothing and must not widen the box.
            if (a <= 0) continue;
            all.add(v.position);
            most = std::max(most, a);
        }
        if (all.empty()) return;
        shows = meet(all, clip);
        if (shows.empty()) return; // clipped away
        Node& n = m_nodes[std::size_t(node)];
        // Judged image by image, so two faint images do not add up to a backdrop; those that pass
        // are joined into one box.
        if (dynamic_cast<UiImage*>(&g) && most >= kBackdrop) {
            n.backdrop = true;
            n.backBox.add(shows.lo);
            n.backBox.add(shows.hi);
        }
        m_drawn.push_back({node, &g, shows, all, most});
    }

    // Helpers ---------------------------------------------------------------------------------

    const Node& node(int i) const { return m_nodes[std::size_t(i)]; }
    // Relies on the parent-first order; an element counts as inside itself.
    bool inside(int i, int of) const { return i >= of && i < node(of).end; }

    // Walks up to the scene root and puts each name in front, giving for example "Hud/Bar/Button".
    // Options name elements in this same form.
    std::string path(int i) const {
        std::string p;
        for (const Transform* t = &node(i).object->transform(); t; t = t->parent())
            p = p.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + p;
        return p;
    }

    bool skipped(int i) const {
        if (m_options.skip.empty()) return false;
        const std::string p = path(i);
        // A prefix counts only when a slash follows it: "Hud/Bar" skips "Hud/Bar/Icon" but not
        // "Hud/Barrel".
        for (const std::string& s : m_options.skip)
            if (p == s || (p.size() > s.size() && p.compare(0, s.size(), s) == 0 && p[s.size()] == '/'))
                return true;
        return false;
    }

    // Prints y from the top: on a screen 1080 high, a box whose upper edge is at 1000 is reported
    // at 80.
    std::string where(const Box& b) const {
        const float h = m_screen.hi.y;
        return fmt::format("{:.0f}x{:.0f} px at {:.0f},{:.0f}", b.size().x, b.size().y, b.lo.x, h - b.hi.y);
    }

    // The topmost element taking the pointer at a screen point: the interface's own hit test.
    int raycast(glm::vec2 p) const {
        // Gives -1 both when nothing is hit and when the hit object was not gathered by visit.
        GameObject* hit = m_ui.raycast(p);
        if (!hit) return -1;
        const auto it = m_index.find(hit);
        return it == m_index.end() ? -1 : it->second;
    }

    // The control an element belongs to (itself or the nearest above it), or the element.
    int owner(int i) const {
        for (int a = i; a >= 0; a = node(a).parent)
            if (node(a).control) return a;
        return i;
    }

    // A window above the area of element x that element i lies in: i itself or an element above
    // it, not above x, whose own visible backdrop covers the area whole and at least a fifth of
    // the screen (a bar or a badge over a label is no window). -1 when there is none.
    int windowOver(int i, int x, const Box& area) const {
        for (int a = i; a >= 0; a = node(a).parent) {
            // Once an element contains x, so do all above it, and the search can stop.
            if (inside(x, a)) return -1;
            const Node& n = node(a);
            const glm::vec2 back = n.backBox.size(), screen = m_screen.size();
            // On a 1920x1080 screen a backdrop needs at least 414720 square pixels to count as a
            // window.
            if (n.backdrop && back.x * back.y >= kWindowShare * screen.x * screen.y &&
                holds(n.backBox, area, m_tol))
                return a;
        }
        return -1;
    }

    // An even grid of per by per points, pulled in from the edges so that a neighbour that merely
    // touches is not hit. With a tolerance of 1, a box 40 wide is sampled three times at 2, 20 and
    // 38; a box 4 wide is pulled in by only 1.
    std::vector<glm::vec2> samples(const Box& b, int per) const {
        std::vector<glm::vec2> out;
        const glm::vec2 inset = glm::min(glm::vec2(m_tol + 1), b.size() * 0.25f);
        const Box in{b.lo + inset, b.hi - inset};
        for (int y = 0; y < per; ++y)
            for (int x = 0; x < per; ++x) {
                const glm::vec2 f(per == 1 ? 0.5f : float(x) / float(per - 1),
                                  per == 1 ? 0.5f : float(y) / float(per - 1));
                out.push_back(in.lo + (in.hi - in.lo) * f);
            }
        return out;
    }

    void add(UiLayoutFinding::Kind kind, int at, int other, std::string detail) {
        m_findings.push_back({kind, path(at), other >= 0 ? path(other) : std::string(), std::move(detail)});
    }

    // Returns true when it reported something, so the caller can go on with the part that is on
    // the screen.
    bool offScreen(int at, const Box& b, const char* what) {
        if (holds(m_screen, b, m_tol)) return false;
        add(UiLayoutFinding::Kind::OffScreen, at, -1,
            fmt::format("{} reaches past the {}x{:.0f} screen ({})", what, m_screen.hi.x, m_screen.hi.y,
                        where(b)));
        return true;
    }

    // The first window drawn after element x whose backdrop covers the area: what is drawn after
    // it lies over the window, and x is hidden under the window whatever that is. -1 for none.
    int hiddenUnder(int x, const Box& area) const {
        // Begins past x's own subtree; elements above x have lower indices and are never looked
        // at. Asking for i itself makes sure the covering backdrop is its own and not that of an
        // element above it.
        for (int i = node(x).end; i < int(m_nodes.size()); ++i)
            if (node(i).backdrop && windowOver(i, x, area) == i) return i;
        return -1;
    }

    // Things drawn after the element (and not inside it) over the area and before the window it
    // is hidden under; calls found(element in the way, its window or -1, what it draws).
    template <class F> void drawnOver(int x, const Box& area, int hidden, F&& found) const {
        const Node& n = node(x);
        for (const Drawn& d : m_drawn) {
            // Only nodes from the end of x's subtree up to the hiding window count; with hidden at
            // -1 there is no upper bound.
            if (d.node < n.end || (hidden >= 0 && d.node >= hidden)) continue;
            if (d.alpha < kVisible || !crosses(d.box, area, m_tol)) continue;
            found(d.node, windowOver(d.node, x, area), d);
        }
    }

    // The checks -------------------------------------------------------------------------------

    void checkControl(int x) {
        const Node& n = node(x);
        Box area = meet(n.box, n.clip);
        if (area.empty()) return; // scrolled out of sight
        offScreen(x, area, "the control");
        // The part past the screen has just been reported, so the rest of the check looks only at
        // what can be tapped.
        area = meet(area, m_screen);
        if (area.size().x <= m_tol || area.size().y <= m_tol) return;

        const int hidden = hiddenUnder(x, area);
        // underWindow starts as the window found by drawing order and is replaced when a tap or a
        // drawn graphic turns out to belong to another window.
        int reached = 0, underWindow = hidden;
        struct InTheWay {
            int owner;
            Box at;
            bool seen; // drawn over the control, not only taking its taps
        };
        std::vector<InTheWay> inTheWay;
        // Gathers everything from one owner into one entry, so a button with an icon and a label
        // in the way gives one finding and not three.
        const auto note = [&](int other, const Box& at, bool seen) {
            for (InTheWay& w : inTheWay)
                if (w.owner == other) {
                    w.at.lo = glm::min(w.at.lo, at.lo);
                    w.at.hi = glm::max(w.at.hi, at.hi);
                    w.seen = w.seen || seen;
                    return;
                }
            inTheWay.push_back({other, at, seen});
        };
        for (glm::vec2 p : samples(area, 3)) {
            const int hit = raycast(p);
            // A hit on a child, such as the control's own label, counts as reaching the control.
            if (hit >= 0 && inside(hit, x)) {
                ++reached;
                continue;
            }
            // Nothing was hit, or the hiding window or something after it took the tap, which is
            // to be expected for a covered control.
            if (hit < 0 || (hidden >= 0 && hit >= hidden)) continue;
            // A tap taken by a window over the whole area means the control is covered on purpose,
            // so it is no obstacle.
            if (const int w = windowOver(hit, x, area); w >= 0) {
                underWindow = w;
                continue;
            }
            // The box is a single point with no area; it gains one only when further points or a
            // drawn box join it.
            note(owner(hit), Box{p, p}, false);
        }
        drawnOver(x, area, hidden, [&](int other, int window, const Drawn& d) {
            if (window >= 0)
                underWindow = window;
            else
                note(owner(other), meet(d.box, area), true);
        });
        for (const InTheWay& w : inTheWay) {
            // Remembered so that checkText does not report the same owner again for this control's
            // label.
            m_inTheWay.insert({x, w.owner});
            // Points alone may span no area, for instance when all lie in one row; the whole
            // control is named then.
            const Box at = w.at.empty() ? area : w.at;
            // The order decides the kind: another control is an overlap whether or not it is seen,
            // then comes something visible, and what is left only takes taps.
            if (node(w.owner).control)
                add(UiLayoutFinding::Kind::Overlap, x, w.owner,
                    fmt::format("another control lies over it ({}){}", where(at),
                                reached ? "; taps there go to the other" : ", taking every tap"));
            else if (w.seen)
                add(UiLayoutFinding::Kind::Covered, x, w.owner, fmt::format("drawn over it ({})", where(at)));
            else
                add(UiLayoutFinding::Kind::Blocked, x, w.owner,
                    fmt::format("an element nobody sees takes its taps (around {})", where(at)));
        }
        // A window covers the control, yet some sampled points still reach it, so taps pass
        // through the window.
        if (underWindow >= 0 && reached > 0)
            add(UiLayoutFinding::Kind::Blocked, x, underWindow,
                fmt::format("under the window yet still takes taps ({})", where(area)));
        // Reported only when no window and no other element already explains why the taps fail.
        if (reached == 0 && underWindow < 0 && inTheWay.empty())
            add(UiLayoutFinding::Kind::Blocked, x, -1,
                fmt::format("no part of it takes a tap ({})", where(area)));
    }

    void checkText(const Drawn& d, Text& t) {
        const int x = d.node;
        const Node& n = node(x);
        const Box ink = d.ink;
        // Screen pixels per local unit, taken from the width: a box 300 pixels wide over a
        // rectangle of 200 gives 1.5, so a word 100 units wide is compared as 150 pixels. A
        // rectangle without width falls back to 1.
        const float scale = n.rt->rect().size.x > 0 ? n.box.size().x / n.rt->rect().size.x : 1.0f;
        // Uses the unclipped ink, so text that a mask cuts off is still measured in full against
        // its box.
        if (!holds(n.box, ink, m_tol))
            add(UiLayoutFinding::Kind::TextOverflow, x, -1,
                fmt::format("\"{}\" (size {}) draws {:.0f}x{:.0f} px, its box is {:.0f}x{:.0f}",
                            clipText(t.text()), t.fontSize(), ink.size().x, ink.size().y, n.box.size().x,
                            n.box.size().y));
        else if (t.wrap() && t.widestWord() * scale > n.box.size().x + m_tol)
            add(UiLayoutFinding::Kind::TextOverflow, x, -1,
                fmt::format("\"{}\" (size {}) has a word {:.0f} px wide, its box is {:.0f} wide",
                            clipText(t.text()), t.fontSize(), t.widestWord() * scale, n.box.size().x));
        // From here on only what the masks leave visible matters; a label scrolled away ends the
        // check.
        Box area = meet(ink, n.clip);
        if (area.empty()) return;
        // The formatted string is a temporary that lives until the call returns, so passing its
        // c_str is valid.
        if (offScreen(x, area, fmt::format("\"{}\"", clipText(t.text())).c_str()))
            area = meet(area, m_screen);
        if (area.empty()) return;
        // A label inside a button is looked up as the button, which is how checkControl stored the
        // pair.
        const int mine = owner(x);
        std::set<int> reported;
        drawnOver(x, area, hiddenUnder(x, area), [&](int other, int window, const Drawn& over) {
            // Being covered by a whole window is normal and gives no finding.
            if (window >= 0) return;
            const int o = owner(other);
            // Skips pairs already reported for the control, and keeps several graphics of one
            // owner to a single finding.
            if (m_inTheWay.count({mine, o}) || !reported.insert(o).second) return;
            add(UiLayoutFinding::Kind::Covered, x, o,
                fmt::format("\"{}\" is drawn over ({})", clipText(t.text()), where(meet(over.box, area))));
        });
    }

    void checkImage(const Drawn& d, UiImage& image) {
        if (image.hasPicture() || d.alpha < kVisible) return;
        // Tells a picture that was asked for but not found from a sprite that has no pixels. An
        // image with neither a requested name nor a sprite is a plain panel and gives no finding.
        std::string why;
        if (!image.requestedSprite().empty() && !image.sprite())
            why = fmt::format("names the picture \"{}\", which no asset or registered sprite gives",
                              image.requestedSprite());
        else if (image.sprite())
            why = fmt::format("shows the sprite \"{}\", which has no picture", image.sprite()->name);
        else if (!image.requestedSprite().empty())
            why = fmt::format("named the picture \"{}\" but shows none", image.requestedSprite());
        else
            return;
        add(UiLayoutFinding::Kind::MissingPicture, d.node, -1,
            why + ": it draws a plain box (" + where(d.box) + ")");
    }

    void checkOnTop(const std::string& p, bool modal) {
        int w = -1;
        // The first node with this path wins when several share it. Inactive elements were never
        // gathered, so a closed window is reported as not shown.
        for (int i = 0; i < int(m_nodes.size()) && w < 0; ++i)
            if (path(i) == p) w = i;
        if (w < 0) {
            m_findings.push_back({UiLayoutFinding::Kind::NotOnTop, p, {}, "the window is not shown"});
            return;
        }
        const Box area = meet(meet(node(w).box, node(w).clip), m_screen);
        if (area.empty()) return;
        std::set<int> reported;
        // Unlike in checkControl, a window lying over this one is no excuse: whatever is visible
        // and drawn later over the area is reported.
        for (const Drawn& d : m_drawn) {
            if (d.node < node(w).end || d.alpha < kVisible || !crosses(d.box, area, m_tol)) continue;
            const int o = owner(d.node);
            if (reported.insert(o).second)
                add(UiLayoutFinding::Kind::NotOnTop, w, o,
                    fmt::format("drawn over the window ({})", where(meet(d.box, area))));
        }
        // A modal window must take taps everywhere, so 81 points are spread over the whole screen;
        // otherwise 25 points inside the window are enough.
        for (glm::vec2 pt : samples(modal ? m_screen : area, modal ? 9 : 5)) {
            const int hit = raycast(pt);
            if (hit >= 0 && inside(hit, w)) continue;
            const int o = hit >= 0 ? owner(hit) : -1;
            // Owners reported as drawn over the window are not repeated here. Taps that hit
            // nothing share the key -1, so they give one finding however many there are.
            if (!reported.insert(o).second) continue;
            add(UiLayoutFinding::Kind::NotOnTop, w, o,
                fmt::format("a tap {} the window at {:.0f},{:.0f} {}",
                            holds(area, Box{pt, pt}, 0) ? "inside" : "beside", pt.x, m_screen.hi.y - pt.y,
                            hit >= 0 ? "reaches what is below"
                                     : "lands on nothing, so the world below takes it"));
        }
    }

    static std::string clipText(const std::string& s) {
        // Shortened, and with line breaks turned into spaces, so that a finding stays on one line.
        std::string out = s.substr(0, 40);
        std::replace(out.begin(), out.end(), '\n', ' ');
        return s.size() > 40 ? out + "..." : out;
    }

    UiSystem& m_ui;
    // Held by reference, so the caller's options must outlive the checker; checkUiLayout ensures
    // this by finishing within one call.
    const UiLayoutCheckOptions& m_options;
    float m_tol;
    Box m_screen;
    std::vector<Node> m_nodes;
    // Leads from the object a raycast returns back to its node.
    std::unordered_map<const GameObject*, int> m_index;
    std::vector<Drawn> m_drawn;
    UiDrawList m_scratch;
    // Pairs of a control and the owner found in its way, written by checkControl and read by
    // checkText.
    std::set<std::pair<int, int>> m_inTheWay;
    std::vector<UiLayoutFinding> m_findings;
};

} // namespace

const char* toString(UiLayoutFinding::Kind kind) {
    switch (kind) {
    case UiLayoutFinding::Kind::TextOverflow:
        return "text overflow";
    case UiLayoutFinding::Kind::OffScreen:
        return "off screen";
    case UiLayoutFinding::Kind::Overlap:
        return "overlap";
    case UiLayoutFinding::Kind::Covered:
        return "covered";
    case UiLayoutFinding::Kind::Blocked:
        return "blocked";
    case UiLayoutFinding::Kind::NotOnTop:
        return "not on top";
    case UiLayoutFinding::Kind::MissingPicture:
        return "missing picture";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets the
    // compiler warn when a new kind is not handled above.
    return "?";
}

// Reads as "covered: Hud/Title <- Hud/Panel: ..."; the arrow part is left out when no other
// element is involved.
std::string UiLayoutFinding::describe() const {
    std::string s = fmt::format("{}: {}", toString(kind), path);
    if (!other.empty()) s += fmt::format(" <- {}", other);
    if (!detail.empty()) s += ": " + detail;
    return s;
}

// Each call uses a fresh checker, so nothing carries over and the result describes the interface
// at this moment.
std::vector<UiLayoutFinding> checkUiLayout(UiSystem& ui, const UiLayoutCheckOptions& options) {
    return Checker(ui, options).run();
}

// One line for each finding, each ended by a line break; no findings give an empty string.
std::string describeFindings(const std::vector<UiLayoutFinding>& findings) {
    std::string out;
    for (const UiLayoutFinding& f : findings)
        out += f.describe() + "\n";
    return out;
}

} // namespace engine

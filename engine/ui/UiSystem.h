#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiStateRecord.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class InputField;
class RectTransform;
class UiMeshBuilder;

/// The interface's frame work: lays out every canvas, fills the draw list, and turns injected
/// pointer and text input into events on the widget tree. One per engine (of() installs it).
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    /// The engine's interface system, installed on first use.
    static UiSystem& of(Engine& engine);

    Engine& engine() const { return m_engine; }

    void setScreenSize(glm::vec2 size) { m_screenSize = size; }
    glm::vec2 screenSize() const { return m_screenSize; }

    /// The interface font, loaded on first use from the configured files.
    Font& font();
    void setFontFiles(std::filesystem::path regular, std::filesystem::path bold);

    /// A sprite by name: one registered under it, else the picture asset of that path; none
    /// (with a warning, once) when neither exists.
    SpriteRef sprite(std::string_view name);
    void registerSprite(std::string name, SpriteRef sprite);

    // Frame ----------------------------------------------------------------------------------
    /// Lays out and draws again only the canvases whose trees changed since the last frame,
    /// and within them builds geometry again only for the graphics that changed or moved.
    void lateFrame(Engine&) override;
    /// Lays out every canvas now (the frame does it after LateUpdate; tools and tests may ask).
    void updateLayout();
    /// Fills the list with what the interface shows, back to front, building every graphic's
    /// geometry afresh.
    void buildDrawList(UiDrawList& out);
    /// The list built at the end of the last frame.
    const UiDrawList& drawList() const { return m_drawList; }

    /// What the frames did for one canvas: layout passes over its tree, and graphics whose
    /// geometry was built (the rest reused what they built before).
    struct Work {
        std::uint64_t layouts = 0;
        std::uint64_t meshes = 0;
    };
    Work work(const Canvas& canvas) const;

    // Pointer and keyboard --------------------------------------------------------------------
    void pointerDown(int pointerId, glm::vec2 position);
    void pointerMove(int pointerId, glm::vec2 position);
    void pointerUp(int pointerId, glm::vec2 position);
    void scroll(glm::vec2 position, glm::vec2 delta);
    /// Typed text for the focused input field.
    void textInput(std::string_view utf8);
    void backspace();
    void submit();
    InputField* focusedInput() const { return m_focused.get(); }
    void setFocusedInput(InputField* field);

    /// The topmost object whose graphic takes the pointer at a screen point, honouring canvas
    /// order, canvas groups that let the pointer through, masks and inactive objects.
    GameObject* raycast(glm::vec2 position);
    /// Movement in pixels before a press turns into a drag.
    float dragThreshold = 10;

    /// True while this object and every canvas group above it let it be used.
    static bool groupsAllowInteraction(const GameObject& object);

    /// Finds the nearest object, from start upwards, with an active component implementing T.
    template <class T> static T* handlerFor(GameObject* start, GameObject** owner = nullptr);

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    /// The root canvases in the order they draw (and take the pointer: the last one first).
    std::vector<Canvas*> rootCanvases();

private:
    struct PointerState {
        int id = -1;
        bool down = false;
        PointerEventData data;
        Ref<GameObject> press, click, drag, enter;
        bool dragCandidate = false;
    };
    PointerState& state(int id);
    void sortCanvases();
    /// Where one element's words lie in a canvas's record: its subtree fills [begin, end), its
    /// own words are those no child's range holds.
    struct RecordNode {
        RectTransform* rt = nullptr;
        std::uint32_t begin = 0, end = 0;
        std::int32_t parent = -1;
        std::uint32_t depth = 0;
        bool operator==(const RecordNode&) const = default;
    };
    using RecordNodes = std::vector<RecordNode>;
    /// The retained state of one root canvas between frames.
    struct CanvasCache {
        UiStateRecord state;         ///< the tree as the last layout pass left it
        RecordNodes nodes;           ///< the elements' places in state
        UiStateRecord look;          ///< what only drawing reads (group opacities), as last drawn
        bool settled = false;        ///< that pass changed nothing, so the tree needs no further pass
        UiDrawList mesh;             ///< the canvas's part of the draw list
        std::uint64_t drawStamp = 0; ///< the draw that built mesh
        Work work;
    };
    void layoutRoot(Canvas& canvas, RectTransform& rt);
    void layout(RectTransform& rt);
    /// The element whose own layout pass redoes all a settled canvas's changes would: none
    /// when only a pass over the whole canvas does.
    const RecordNode* changedSubtree(const CanvasCache& cache) const;
    /// Lays out one subtree again and writes it into the cached record; false when the pass
    /// changed the tree's shape and only a whole pass will do.
    bool layoutSubtree(CanvasCache& cache, const RecordNode& node);
    void record(const Canvas& canvas, RectTransform& rt, float scale, UiStateRecord& out, UiStateRecord& look,
                RecordNodes* nodes);
    void recordTree(RectTransform& rt, UiStateRecord& out, UiStateRecord& look, RecordNodes* nodes,
                    std::int32_t parent, std::uint32_t depth);
    glm::ivec2 atlasSize() const;
    void draw(RectTransform& rt, UiMeshBuilder& out, float alpha, glm::ivec4 clip, Work* work,
              std::uint64_t stamp = 0);
    /// Builds again the geometry of one subtree of a canvas drawn before and writes it over its
    /// old vertices; false (and the canvas must be drawn whole) unless every graphic there
    /// comes out with the same vertex count, indices, textures and clips as before.
    bool redrawSubtree(CanvasCache& cache, RectTransform& canvasRoot, RectTransform& rt);
    bool redrawTree(CanvasCache& cache, RectTransform& rt, float alpha, glm::ivec4 clip, std::uint32_t& at);
    void rebuildMesh(Graphic& gr, const RectTransform& rt, float alpha, glm::ivec4 clip);
    void hit(RectTransform& rt, glm::vec2 p, bool blocked, const UiRect* clip, GameObject*& best);
    void updateHover(PointerState& s, GameObject* hit);

    Engine& m_engine;
    glm::vec2 m_screenSize{1280, 720};
    Font m_font;
    bool m_fontTried = false;
    std::filesystem::path m_fontRegular, m_fontBold;
    std::map<std::string, SpriteRef, std::less<>> m_sprites;
    std::vector<Canvas*> m_canvases;
    bool m_canvasesDirty = false;
    UiDrawList m_drawList;
    std::unordered_map<const Canvas*, CanvasCache> m_cache;
    UiStateRecord m_scratch, m_scratchLook, m_scratchPart, m_scratchPartLook;
    RecordNodes m_scratchNodes;
    std::vector<const Canvas*> m_drawn, m_drawing; // root canvases in m_drawList, in order
    std::uint64_t m_drawnAtlasVersion = 0;
    std::uint64_t m_lastDrawStamp = 0;
    /// Vertices redrawn in place this frame: a canvas and the range of its mesh.
    struct Redrawn {
        const Canvas* canvas;
        std::uint32_t begin, end;
    };
    std::vector<Redrawn> m_redrawn;
    std::vector<RectTransform*> m_path;
    UiDrawList m_oldMesh;
    std::vector<PointerState> m_pointers;
    Ref<InputField> m_focused;
};

template <class T> T* UiSystem::handlerFor(GameObject* start, GameObject** owner) {
    for (GameObject* o = start; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->alive() && c->isActiveAndEnabled())
                if (T* t = dynamic_cast<T*>(c.get())) {
                    if (owner) *owner = o;
                    return t;
                }
    }
    return nullptr;
}

} // namespace engine

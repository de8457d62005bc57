#pragma once
// The UI system: lays out every canvas, routes the pointer to the UI at the start of each frame
// (after the input system has read the frame's events), and draws the canvases over the world
// in the Render phase. A root canvas is laid out again only after a change its layout reads
// (layout_changes, the screen's size, its scaler's scale); the others keep their lists. The
// lists hold plain pointers: the destruction of an object or component a layout visited counts
// as a change of its canvas, so the lists are rebuilt before a dead pointer could be read.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class UISystem final : public EngineSystem {
public:
    UISystem();
    void BeginFrame() override;
    void EndOfFrame() override;
    int order() const override { return -100; }

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    /// Lays out every canvas for the current screen (idempotent within a frame's phase).
    void Layout() { LayoutCanvases(true); }
    /// Lays out the canvases in which something the layout reads changed since their last one.
    void LayoutIfChanged() { LayoutCanvases(false); }
    void Draw(RenderTarget& target);
    /// The topmost raycast target under the point (laying out first when needed).
    Graphic* Raycast(Vector2 screen, std::vector<Graphic*>* all = nullptr);
    /// Graphics drawn by the last layout, in draw order.
    size_t graphicCount() const;
    /// Layouts of a root canvas so far (each root canvas laid out counts one, in full or in part).
    uint64_t rootLayoutCount() const { return _rootLayoutCount; }
    /// Of those, the ones that laid out only the elements whose own geometry changed.
    uint64_t partialLayoutCount() const { return _partialLayoutCount; }
    /// The object's canvas group (its first), from the components cached for the layout.
    CanvasGroup* CanvasGroupOf(GameObject& o) { return PartsOf(o).group; }
    /// Finds the UI components of the object and of everything under it, shown or not, ahead of
    /// their first layout: a pooled copy first shown in a battle frame is then laid out from
    /// what is known.
    void LearnParts(GameObject& root);

    struct DrawItem {
        Graphic* graphic;
        UIPose pose;
        Rect rect;
        float alpha;
        float canvasScale;
        int clip;  // index into the clip rectangles, -1 for none
        bool blocksRaycasts;
    };

private:
    struct LayerList {
        int sortingOrder = 0;
        uint64_t serial = 0;
        std::vector<DrawItem> items;
    };
    /// What the layout of one root canvas gave: its layers (itself and its nested canvases that
    /// sort on their own) and its clip rectangles.
    struct RootLayout {
        Canvas* canvas = nullptr;
        uint8_t slot = 0;  // its layout_changes slot
        bool valid = false, wasRoot = false;
        uint64_t stamp = 0;  // the slot's count after its last layout
        uint64_t geometryStamp = 0;  // and its count of geometry changes (layout_changes)
        uint64_t serial = 0;  // of its last full layout, which the nodes it visited remember
        std::vector<LayerList> layers;
        size_t layerCount = 0;
        std::vector<Rect> clips;
    };
    struct LayerRef {
        uint32_t root, layer;
    };
    struct Walk {
        UIPose pose;
        Rect rect;
        float alpha;
        float canvasScale;
        int clip;
        bool blocks;
        size_t layer;
    };
    /// A node's masks (true) and graphics, in order. Nearly every node has one or two: they are
    /// kept in place, so a node first laid out in a battle (a floating number) allocates nothing.
    class DrawnParts {
    public:
        using Entry = std::pair<Component*, bool>;
        const Entry* begin() const { return Spilled() ? _more.data() : _inline.data(); }
        const Entry* end() const { return begin() + (Spilled() ? _more.size() : _inlineCount); }
        void clear() {
            _inlineCount = 0;
            _more.clear();
        }
        void emplace_back(Component* c, bool isMask) {
            if (!Spilled() && _inlineCount < _inline.size()) {
                _inline[_inlineCount++] = {c, isMask};
                return;
            }
            if (!Spilled()) _more.assign(_inline.begin(), _inline.end());
            _more.emplace_back(c, isMask);
        }

    private:
        bool Spilled() const { return !_more.empty(); }
        std::array<Entry, 2> _inline{};
        size_t _inlineCount = 0;
        std::vector<Entry> _more;
    };
    /// A node's components the layout reads, found once per set of components (the layout
    /// runs every frame; looking them up by type each time was most of its cost).
    struct NodeParts {
        uint32_t generation = 0, version = 0;
        bool known = false;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        CanvasScaler* scaler = nullptr;
        RectTransform* rect = nullptr;
        DrawnParts drawn;
        // Where the last layout that visited the node put it, so that a change of its own
        // geometry can be laid out again from its parent's walk: that layout's serial, the
        // parent's walk, the node's subtree's draw items in the parent's layer, and whether
        // the subtree stays in that layer with no masks of its own (else it is never redone alone).
        uint64_t layoutSerial = 0;
        Walk parentWalk{};
        size_t itemsBegin = 0, itemsEnd = 0;
        bool simple = false;
    };
    NodeParts& PartsOf(GameObject& o);
    void LayoutCanvases(bool all);
    /// Whether the canvas's scaler gives the scale it was laid out at.
    bool ScaleUnchanged(Canvas& canvas, int width, int height);
    RootLayout& RootFor(Canvas* canvas);
    void LayoutRoot(RootLayout& root, int width, int height);
    /// Lays out the node's subtree; true when it stays in the layer it was given, with no masks.
    bool LayoutTree(Transform& node, const Walk& parent, RootLayout& root);
    /// Places a child of a node whose walk is `parent`, then lays out its subtree (the result
    /// as LayoutTree's), remembering where for a later layout of just that child.
    bool LayoutChild(Transform& child, const Walk& parent, RootLayout& root);
    /// Lays out again only the elements on layout_changes' geometry list of this root's slot;
    /// false when one cannot be redone alone (the root is then laid out in full).
    bool LayoutGeometryChanges(RootLayout& root);
    size_t NewLayer(RootLayout& root, int sortingOrder, uint64_t serial);
    const Rect* ClipOf(const LayerRef& ref, int clip) const {
        return clip >= 0 ? &_roots[ref.root].clips[static_cast<size_t>(clip)] : nullptr;
    }
    void RoutePointer();
    Component* FindHandlerUpwards(GameObject* from, bool (*accepts)(Component*));

    std::vector<Canvas*> _canvases;
    std::vector<RootLayout> _roots;  // one per canvas of _canvases that was ever a root
    std::vector<LayerRef> _layerOrder;
    std::vector<NodeParts> _parts;  // by the object's handle index
    bool _laidOut = false;  // in this frame
    uint64_t _everythingStamp = 0;
    int _layoutWidth = -1, _layoutHeight = -1;
    uint8_t _nextSlot = 1;
    uint64_t _rootLayoutCount = 0;
    uint64_t _partialLayoutCount = 0;
    uint64_t _nextLayoutSerial = 1;
    std::vector<DrawItem> _itemsAfter;  // a layer's items behind a subtree being laid out again
    uint64_t _nextSerial = 1;

    // The pointer's press in progress.
    Ref<Component> _press, _drag;
    Vector2 _pressPosition;
    bool _pressActive = false, _dragging = false, _eligibleForClick = false;
};

}  // namespace engine::ui

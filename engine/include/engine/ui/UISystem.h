#pragma once
// The UI system: lays out every canvas, routes the pointer to the UI at the start of each frame
// (after the input system has read the frame's events), and draws the canvases over the world
// in the Render phase. The lists it builds hold plain pointers for one frame only; they are
// dropped at the end of the frame, when destroyed objects go.
#include <cstdint>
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
    void Layout();
    void Draw(RenderTarget& target);
    /// The topmost raycast target under the point (laying out first when needed).
    Graphic* Raycast(Vector2 screen, std::vector<Graphic*>* all = nullptr);
    /// Graphics drawn by the last layout, in draw order.
    size_t graphicCount() const;
    /// The object's canvas group (its first), from the components cached for the layout.
    CanvasGroup* CanvasGroupOf(GameObject& o) { return PartsOf(o).group; }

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
    struct Walk {
        UIPose pose;
        Rect rect;
        float alpha;
        float canvasScale;
        int clip;
        bool blocks;
        size_t layer;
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
        std::vector<std::pair<Component*, bool>> drawn;  // masks (true) and graphics, in order
    };
    NodeParts& PartsOf(GameObject& o);
    void LayoutTree(Transform& node, const Walk& parent);
    size_t NewLayer(int sortingOrder, uint64_t serial);
    void RoutePointer();
    Component* FindHandlerUpwards(GameObject* from, bool (*accepts)(Component*));

    std::vector<Canvas*> _canvases;
    std::vector<LayerList> _layers;
    size_t _layerCount = 0;
    std::vector<size_t> _layerOrder;
    std::vector<Rect> _clips;
    std::vector<NodeParts> _parts;  // by the object's handle index
    bool _laidOut = false;
    uint64_t _nextSerial = 1;

    // The pointer's press in progress.
    Ref<Component> _press, _drag;
    Vector2 _pressPosition;
    bool _pressActive = false, _dragging = false, _eligibleForClick = false;
};

}  // namespace engine::ui

#pragma once
// Canvases and the components that shape what is under them.
//
// A Canvas on a root object is a screen-space overlay: its rectangle is the screen divided by
// the scale factor its CanvasScaler chooses (reference 1280 x 720), and its children are drawn
// in hierarchy order (parents before children, siblings in sibling order) on top of the world.
// Root canvases draw in increasing `sortingOrder`. A canvas nested under another draws with its
// parent unless it overrides the sorting, which makes it a layer of its own.
#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas final : public Component {
public:
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) {
        if (_sortingOrder == order) return;
        _sortingOrder = order;
        layout_changes::Note(layout_changes::kEverything);
    }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool o) {
        if (_overrideSorting == o) return;
        _overrideSorting = o;
        layout_changes::Note(layout_changes::kEverything);
    }
    /// Canvas units to screen pixels (root canvases; 1 until the first layout).
    float scaleFactor() const { return _scaleFactor; }
    /// The enclosing canvas for a nested one, null for a root canvas.
    Canvas* parentCanvas() const;
    /// The root canvas this one belongs to (itself when it is one).
    Canvas* rootCanvas();

    void OnEnable() override;
    void OnDisable() override;

    void SetScaleFactor(float s) { _scaleFactor = s; }  // by the layout
    uint64_t serial() const { return _serial; }

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
    uint64_t _serial = 0;
};

/// How a root canvas follows the screen size.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    /// How ScaleWithScreenSize meets a screen of another shape than the reference.
    enum class ScreenMatchMode : uint8_t {
        MatchWidthOrHeight,  // a blend of the two (matchWidthOrHeight)
        Shrink,              // the smaller ratio: the whole reference area always fits on the screen
    };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1280, 720};
    /// 0 follows the width, 1 the height, between: a blend in log space.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize only

    float ScaleFor(int screenWidth, int screenHeight) const;
};

/// Alpha, interactivity and raycast blocking for a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool b) { _interactable = b; }
    /// False lets the pointer pass through the subtree to what lies below.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool b);

private:
    float _alpha = 1;
    bool _interactable = true, _blocksRaycasts = true;
};

/// Clips the subtree (drawing and the pointer) to this element's rectangle.
class RectMask2D final : public Component {};

}  // namespace engine::ui

/*
 * Lays canvases out into flat lists of draw items and uses the same lists for drawing and for
 * pointer hits. BeginFrame brings the layout up to date and then routes the pointer; Draw walks
 * the sorted layers forwards, Raycast walks them backwards. Each canvas has a root entry whose
 * stamps are compared with the shared change counters, which decides whether it is skipped,
 * patched in place or rebuilt. Component lookups are cached per object, and the cached entry also
 * remembers where a node's items lie so that a moved subtree can be laid out alone.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {
namespace {

// Rectangles that do not overlap give size 0, not a negative one: spans 0 to 10 and 20 to 30 give
// x 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// Gives FindHandlerUpwards a plain function pointer that tests for one handler interface.
template <class T>
bool Accepts(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

/// The node's turn about z in degrees. Nearly every UI node is unturned: skip the conversion
/// from the quaternion then (it gives exactly 0 for the identity).
float LocalAngle(const Transform& t) {
    const Quaternion q = t.localRotation();
    const Quaternion identity = Quaternion::identity();
    // Compares bits, so an equal rotation stored with a negative zero merely takes the slower path
    // below.
    if (std::memcmp(&q, &identity, sizeof q) == 0) return 0.f;
    return t.localEulerAngles().z;
}

UISystem* Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<UISystem>() : nullptr; }

}  // namespace

UISystem::UISystem() {
    _canvases.reserve(16);
    _roots.reserve(16);
    _layerOrder.reserve(16);
    _itemsAfter.reserve(256);
    // The systems this one reads each frame exist before it runs.
    Engine::Current().System<InputSystem>();
    Engine::Current().System<RenderSystem>();
}

void UISystem::Add(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    _laidOut = false;
    layout_changes::Note(layout_changes::kEverything);
}

void UISystem::Remove(Canvas* canvas) {
    std::erase(_canvases, canvas);
    std::erase_if(_roots, [&](const RootLayout& r) { return r.canvas == canvas; });
    _layerOrder.clear();  // it points into the roots
    _laidOut = false;
    layout_changes::Note(layout_changes::kEverything);
}

// Layers past layerCount are left over from earlier layouts and are reused with their item
// capacity. Returns an index because growing the vector can move the layers, which would leave a
// reference dangling.
size_t UISystem::NewLayer(RootLayout& root, int sortingOrder, uint64_t serial) {
    if (root.layerCount == root.layers.size()) {
        // With room for the items a battle adds to its layer as its numbers and bars appear.
        constexpr size_t kItemsPerLayer = 128;
        root.layers.emplace_back().items.reserve(kItemsPerLayer);
    }
    LayerList& l = root.layers[root.layerCount];
    l.sortingOrder = sortingOrder;
    l.serial = serial;
    l.items.clear();
    return root.layerCount++;
}

// May grow _roots, so a reference got from an earlier call must not be kept across this one.
UISystem::RootLayout& UISystem::RootFor(Canvas* canvas) {
    for (RootLayout& r : _roots)
        if (r.canvas == canvas) return r;
    RootLayout& r = _roots.emplace_back();
    r.canvas = canvas;
    // Canvases sharing a slot (past 254 of them) are only laid out together more often.
    r.slot = _nextSlot;
    // The result is from 1 to 254: 253 gives 254, and 254 wraps to 1.
    _nextSlot = static_cast<uint8_t>(_nextSlot % 254 + 1);
    return r;
}

void UISystem::LayoutCanvases(bool all) {
    const int w = Screen::width(), h = Screen::height();
    all = all || w != _layoutWidth || h != _layoutHeight || layout_changes::everything != _everythingStamp;
    bool any = false;
    for (Canvas* canvas : _canvases) {
        RootLayout& root = RootFor(canvas);
        const bool isRoot = !canvas->destroyPending() && canvas->isActiveAndEnabled() && !canvas->parentCanvas();
        // A canvas that stops or starts being a root must be redone even when no counter moved.
        // One that is no root ends up with no layers of its own; a nested canvas is laid out by
        // the walk of the root above it.
        bool changed = all || !root.valid || root.wasRoot != isRoot || layout_changes::slots[root.slot] != root.stamp;
        if (!changed && isRoot) changed = !ScaleUnchanged(*canvas, w, h);
        if (!changed) continue;
        const uint64_t changes = layout_changes::slots[root.slot] - root.stamp;
        const uint64_t geometry = layout_changes::geometrySlots[root.slot] - root.geometryStamp;
        // Equal counts mean that every change since the stamps was a geometry change: 3 and 3 may
        // be patched, 3 and 2 need the full layout. If the patch fails, the code below rebuilds
        // the root from nothing, so half patched lists do not matter.
        if (!all && root.valid && isRoot && root.wasRoot && changes == geometry && ScaleUnchanged(*canvas, w, h) &&
            LayoutGeometryChanges(root)) {
            ++_rootLayoutCount;
            ++_partialLayoutCount;
            root.stamp = layout_changes::slots[root.slot];
            root.geometryStamp = layout_changes::geometrySlots[root.slot];
            continue;
        }
        any = true;
        root.layerCount = 0;
        root.clips.clear();
        root.valid = true;
        root.wasRoot = isRoot;
        if (isRoot) {
            LayoutRoot(root, w, h);
            ++_rootLayoutCount;
        }
        root.stamp = layout_changes::slots[root.slot];  // the layout's own writes are not changes
        root.geometryStamp = layout_changes::geometrySlots[root.slot];
    }
    // The change list is shared by all canvases, so it can be emptied only after the loop has
    // dealt with each of them.
    layout_changes::geometryChangeCount = 0;
    _everythingStamp = layout_changes::everything;
    _layoutWidth = w;
    _layoutHeight = h;
    _laidOut = true;
    // A patched root keeps its layers and only rewrites items inside them, so the order built
    // earlier still holds.
    if (!any && !all) return;
    _layerOrder.clear();
    for (size_t r = 0; r < _roots.size(); ++r)
        for (size_t l = 0; l < _roots[r].layerCount; ++l)
            _layerOrder.push_back({static_cast<uint32_t>(r), static_cast<uint32_t>(l)});
    // Serials are unique, so a plain sort is deterministic (and, unlike stable_sort, allocates nothing).
    std::sort(_layerOrder.begin(), _layerOrder.end(), [&](const LayerRef& a, const LayerRef& b) {
        const LayerList& x = _roots[a.root].layers[a.layer];
        const LayerList& y = _roots[b.root].layers[b.layer];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return x.serial < y.serial;
    });
}

bool UISystem::ScaleUnchanged(Canvas& canvas, int w, int h) {
    // A scaler's settings are plain fields: compare the scale they give with the one in use.
    const CanvasScaler* scaler = PartsOf(canvas.gameObject()).scaler;
    // Exact comparison is enough: LayoutRoot set the factor from this same expression, so equal
    // inputs give an equal result.
    return (scaler ? scaler->ScaleFor(w, h) : 1.f) == canvas.scaleFactor();
}

// Returns true when all moves were patched into the existing lists. On false some items may
// already be replaced or missing, and the caller must lay out the whole root.
bool UISystem::LayoutGeometryChanges(RootLayout& root) {
    // Every change since the root's layout is one of these (the counts said so), and each
    // leaves everything outside the element's subtree as the last layout placed it. The list's
    // pointers are alive: freeing an element counts as another kind of change in its slot.
    for (size_t i = 0; i < layout_changes::geometryChangeCount; ++i) {
        const layout_changes::GeometryChange& change = layout_changes::geometryChanges[i];
        if (change.slot != root.slot) continue;
        auto* node = static_cast<Transform*>(const_cast<void*>(change.transform));
        GameObject& o = node->gameObject();
        const NodeParts& parts = PartsOf(o);
        // Not placed by the root's last layout: it sits under a hidden element (a change of
        // any other kind would have shown), so its move changes nothing laid out.
        if (parts.layoutSerial != root.serial) continue;
        // A subtree that is not simple adds clips or layers of its own, which swapping one range
        // of items cannot replace.
        if (!parts.simple || !o.activeSelf() || o.destroyPending()) return false;
        // Copies, not references: LayoutChild may grow the table behind parts, and it overwrites
        // these very fields.
        const Walk parent = parts.parentWalk;
        const size_t begin = parts.itemsBegin, end = parts.itemsEnd;
        std::vector<DrawItem>& items = root.layers[parent.layer].items;
        if (begin > end || end > items.size()) return false;
        // Cuts the list at the subtree, lets LayoutChild append the new items there and puts the
        // tail back. With 10 items and a range of 4 to 7, 3 are set aside, the list shrinks to 4,
        // and the layout must bring it to 7 again. Another count would shift the tail and falsify
        // the ranges stored for other nodes, hence the false.
        _itemsAfter.assign(items.begin() + static_cast<std::ptrdiff_t>(end), items.end());
        items.resize(begin);
        LayoutChild(*node, parent, root);
        const bool same = items.size() == end;
        items.insert(items.end(), _itemsAfter.begin(), _itemsAfter.end());
        if (!same) return false;
    }
    return true;
}

void UISystem::LayoutRoot(RootLayout& root, int w, int h) {
    Canvas* canvas = root.canvas;
    // A fresh serial outdates what nodes recorded in earlier layouts; only nodes reached by this
    // walk get it.
    root.serial = _nextLayoutSerial++;
    // Room for every object there is now: a pooled copy shown later (a floating number under its
    // canvas) is looked up then without the table growing in the middle of a battle frame.
    if (_parts.size() < detail::HandleTable::slotCount) _parts.resize(detail::HandleTable::slotCount);
    // Everything above the canvas decides whether it is laid out at all.
    for (Transform* t = canvas->transform().parent(); t; t = t->parent()) t->TrackForLayout(layout_changes::kEverything);
    Transform& t = canvas->transform();
    t.TrackForLayout(root.slot);
    NodeParts& parts = PartsOf(canvas->gameObject());
    // The root is placed by this function, not as a child: a move of it is laid out in full.
    parts.layoutSerial = root.serial;
    parts.simple = false;
    CanvasScaler* scaler = parts.scaler;
    const float scale = scaler ? scaler->ScaleFor(w, h) : 1.f;
    canvas->SetScaleFactor(scale);
    // The root canvas covers the screen: centred on it, scaled to it.
    const Vector3 z = t.localPosition();
    t.SetLocalPosition({static_cast<float>(w) / 2, static_cast<float>(h) / 2, z.z});
    t.SetLocalScale({scale, scale, 1});
    t.SetLocalRotation(Quaternion::identity());
    // The screen in canvas units, with the origin in the middle: 1920 pixels at scale 2 give a
    // width of 960, from -480 to 480.
    const Rect rect{-static_cast<float>(w) / (2 * scale), -static_cast<float>(h) / (2 * scale),
                    static_cast<float>(w) / scale, static_cast<float>(h) / scale};
    const UIPose pose{{static_cast<float>(w) / 2, static_cast<float>(h) / 2}, 0, {scale, scale}};
    if (RectTransform* rt = parts.rect) rt->SetRootLayout(rect, pose);
    // The walk starts opaque, with clip -1 for no clip, blocking raycasts, and in the root's first
    // layer.
    Walk walk{pose, rect, 1.f, scale, -1, true, NewLayer(root, canvas->sortingOrder(), canvas->serial())};
    LayoutTree(t, walk, root);
}

// Looks up an object's components once and keeps them by handle index. A reused index shows by its
// generation and an added or removed component by the version; either refills the entry and resets
// layoutSerial, so the object counts as not placed. The reference holds only until a later call
// grows the table, for example from 64 to 128 entries for index 100.
UISystem::NodeParts& UISystem::PartsOf(GameObject& o) {
    const size_t at = o.handleIndex();
    if (at >= _parts.size()) _parts.resize(std::max<size_t>(at + 1, 2 * _parts.size()));
    NodeParts& parts = _parts[at];
    if (parts.known && parts.generation == o.handleGeneration() && parts.version == o.componentsVersion()) return parts;
    parts.known = true;
    parts.generation = o.handleGeneration();
    parts.version = o.componentsVersion();
    parts.canvas = o.GetComponent<Canvas>();
    parts.group = o.GetComponent<CanvasGroup>();
    parts.scaler = o.GetComponent<CanvasScaler>();
    parts.rect = o.GetComponent<RectTransform>();
    parts.layoutSerial = 0;
    parts.drawn.clear();
    // Keeps component order, which later is the drawing order: a mask clips the graphics after it
    // on the same object and the children, not the graphics before it.
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (dynamic_cast<RectMask2D*>(c)) parts.drawn.emplace_back(c, true);
        else if (dynamic_cast<Graphic*>(c)) parts.drawn.emplace_back(c, false);
    }
    return parts;
}

// Fills the cache for a whole subtree in advance, inactive children included, so that showing them
// later needs no component search.
void UISystem::LearnParts(GameObject& root) {
    PartsOf(root);
    for (Transform* child : root.transform().children()) LearnParts(child->gameObject());
}

// Adds the node's own graphics before those of its children, so children are drawn over their
// parent and hit before it. Returns whether the subtree stayed free of masks and own layers, which
// is what allows it to be patched later.
bool UISystem::LayoutTree(Transform& node, const Walk& parent, RootLayout& root) {
    // `parent` already holds this node's pose and rectangle; apply its components, then go down.
    GameObject& o = node.gameObject();
    Walk walk = parent;
    bool simple = true;
    const NodeParts& parts = PartsOf(o);
    // Only an enabled canvas that overrides sorting gets a layer; otherwise its graphics stay in
    // the layer around it. Changing the local walk affects this subtree alone, so siblings go on
    // in the parent's layer.
    if (Canvas* nested = parts.canvas; nested && nested->enabled() && nested->overrideSorting() && nested->parentCanvas()) {
        walk.layer = NewLayer(root, nested->sortingOrder(), nested->serial());
        simple = false;
    }
    if (CanvasGroup* group = parts.group; group && group->enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. Once a group has turned blocking
        // off, no group further down can turn it on again.
        walk.alpha *= group->alpha();
        walk.blocks = walk.blocks && group->blocksRaycasts();
    }
    for (const auto& [c, isMask] : parts.drawn) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (isMask) {
            simple = false;
            // Takes the upright box around the four corners on screen. A mask turned by 45 degrees
            // thus clips to its bounding box: a square of 100 clips to about 141.
            Rect box{HUGE_VALF, HUGE_VALF, 0, 0};
            float x1 = -HUGE_VALF, y1 = -HUGE_VALF;
            for (Vector2 corner : {walk.pose.ToScreen({walk.rect.x, walk.rect.y}), walk.pose.ToScreen({walk.rect.xMax(), walk.rect.yMax()}),
                                   walk.pose.ToScreen({walk.rect.x, walk.rect.yMax()}), walk.pose.ToScreen({walk.rect.xMax(), walk.rect.y})}) {
                box.x = std::min(box.x, corner.x);
                box.y = std::min(box.y, corner.y);
                x1 = std::max(x1, corner.x);
                y1 = std::max(y1, corner.y);
            }
            box.width = x1 - box.x;
            box.height = y1 - box.y;
            // Each stored clip already includes the ones around it, so an item needs just one
            // index.
            if (walk.clip >= 0) box = Intersect(box, root.clips[static_cast<size_t>(walk.clip)]);
            root.clips.push_back(box);
            walk.clip = static_cast<int>(root.clips.size() - 1);
        } else {
            auto* g = static_cast<Graphic*>(c);
            root.layers[walk.layer].items.push_back({g, walk.pose, walk.rect, walk.alpha, walk.canvasScale, walk.clip, walk.blocks});
        }
    }
    const auto& children = node.children();
    for (size_t i = 0; i < children.size(); ++i) {
        Transform& child = *children[i];
        GameObject& co = child.gameObject();
        if (!co.activeSelf() || co.destroyPending()) continue;
        // LayoutChild has to stand left of the &&: the other way round, the first child that is
        // not simple would keep its later siblings from being laid out.
        simple = LayoutChild(child, walk, root) && simple;
    }
    return simple;
}

bool UISystem::LayoutChild(Transform& child, const Walk& walk, RootLayout& root) {
    GameObject& co = child.gameObject();
    child.TrackForLayout(root.slot);  // before the layout writes its pose
    Walk next = walk;
    RectTransform* rt = PartsOf(co).rect;
    // Runs before the local position is read below, so that the pose is built from the position it
    // leaves.
    next.rect = rt ? rt->Layout(walk.rect) : walk.rect;
    const Vector3 lp = child.localPosition();
    const Vector3 ls = child.localScale();
    next.pose = walk.pose.Child({lp.x, lp.y}, LocalAngle(child), {ls.x, ls.y});
    if (!rt) next.pose.position = walk.pose.position;  // a plain child fills its parent
    if (rt) rt->SetPose(next.pose);
    const size_t begin = root.layers[walk.layer].items.size();
    const bool simple = LayoutTree(child, next, root);
    // The item range covers the node with its descendants, counted in the parent's layer. For a
    // child with a layer of its own the range says little, but such a child is not simple and its
    // range goes unused.
    NodeParts& parts = PartsOf(co);  // found again: the walk below may have grown the table
    parts.layoutSerial = root.serial;
    parts.parentWalk = walk;
    parts.itemsBegin = begin;
    parts.itemsEnd = root.layers[walk.layer].items.size();
    parts.simple = simple;
    return simple;
}

size_t UISystem::graphicCount() const {
    size_t n = 0;
    for (const LayerRef& ref : _layerOrder) n += _roots[ref.root].layers[ref.layer].items.size();
    return n;
}

// Goes from the topmost item down. Without a list it stops at the first hit; with one it appends
// each hit, topmost first, and returns the front, so the list should come in empty.
Graphic* UISystem::Raycast(Vector2 screen, std::vector<Graphic*>* all) {
    if (!_laidOut) LayoutIfChanged();
    for (size_t k = _layerOrder.size(); k-- > 0;) {
        const LayerRef& ref = _layerOrder[k];
        const auto& items = _roots[ref.root].layers[ref.layer].items;
        for (size_t i = items.size(); i-- > 0;) {
            const DrawItem& it = items[i];
            Graphic* g = it.graphic;
            // Read live, because a component may have been disabled or marked for destruction
            // since the list was built.
            if (!it.blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled() || g->destroyPending()) continue;
            if (it.clip >= 0 && !Inside(*ClipOf(ref, it.clip), screen)) continue;
            // Testing in the element's own space makes hits on turned elements follow their real
            // outline, unlike clips.
            const Vector2 local = it.pose.ToLocal(screen);
            if (!Inside(it.rect, local)) continue;
            if (!all) return g;
            all->push_back(g);
        }
    }
    return all && !all->empty() ? all->front() : nullptr;
}

// Finds the nearest match, starting with the object itself and taking components in their order. A
// null start gives null.
Component* UISystem::FindHandlerUpwards(GameObject* from, bool (*accepts)(Component*)) {
    for (GameObject* o = from; o;) {
        const auto& components = o->components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->isActiveAndEnabled() && !c->destroyPending() && accepts(c)) return c;
        }
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Layout comes first so that the pointer is tested against this frame's positions.
void UISystem::BeginFrame() {
    LayoutIfChanged();
    RoutePointer();
}

void UISystem::RoutePointer() {
    InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (!input) return;
    PointerEventData e;
    e.position = input->pointerPosition();
    e.delta = input->pointerDelta();
    e.pressPosition = _pressPosition;

    if (input->buttonDown(0)) {
        Graphic* hit = Raycast(e.position);
        GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
        e.pointerEnter = hitObject;
        e.pressPosition = _pressPosition = e.position;
        // A down handler anywhere up the chain wins over a click handler, even a nearer one. A
        // component that handles only clicks still becomes the press, and the cast below then
        // sends it no down event.
        Component* press = FindHandlerUpwards(hitObject, &Accepts<IPointerDownHandler>);
        if (!press) press = FindHandlerUpwards(hitObject, &Accepts<IPointerClickHandler>);
        _press = press;
        _drag = FindHandlerUpwards(hitObject, &Accepts<IDragHandler>);
        _pressActive = true;
        _dragging = false;
        _eligibleForClick = true;
        if (auto* h = dynamic_cast<IPointerDownHandler*>(press)) h->OnPointerDown(e);
    }
    if (!_pressActive) return;

    // The frame of the press itself cannot start a drag.
    if (input->buttonHeld(0) && !input->buttonDown(0)) {
        Component* drag = _drag.get();
        if (!_dragging && drag && (e.position - _pressPosition).magnitude() >= EventSystem::kDragThreshold) {
            _dragging = true;
            // A drag takes the pointer over: the press ends without a click.
            if (Component* press = _press.get(); press && press != drag)
                if (auto* h = dynamic_cast<IPointerUpHandler*>(press)) h->OnPointerUp(e);
            // A component that is both press and drag target stays pressed and gets its up event
            // on release, but no click any more.
            if (_press.get() != drag) _press = nullptr;
            _eligibleForClick = false;
            if (auto* h = dynamic_cast<IBeginDragHandler*>(_drag.get())) h->OnBeginDrag(e);
        }
        // The frame that starts a drag can send both the begin and the first drag event; a still
        // pointer sends none.
        if (_dragging && e.delta.sqrMagnitude() > 0)
            if (auto* h = dynamic_cast<IDragHandler*>(_drag.get())) h->OnDrag(e);
    }

    // Not an else branch: a press and release within one frame run both blocks and can still
    // click.
    if (input->buttonUp(0)) {
        Graphic* hit = Raycast(e.position);
        GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
        e.pointerEnter = hitObject;
        Component* press = _press.get();
        if (auto* h = dynamic_cast<IPointerUpHandler*>(press)) h->OnPointerUp(e);
        // The up handler has just run, so _press is read again. The release may be over another
        // child, as long as the search upwards reaches the same component.
        if (press && _eligibleForClick && _press.get() == press &&
            FindHandlerUpwards(hitObject, &Accepts<IPointerClickHandler>) == press)
            if (auto* h = dynamic_cast<IPointerClickHandler*>(press)) h->OnPointerClick(e);
        if (_dragging)
            if (auto* h = dynamic_cast<IEndDragHandler*>(_drag.get())) h->OnEndDrag(e);
        _press = nullptr;
        _drag = nullptr;
        _pressActive = _dragging = _eligibleForClick = false;
    }
}

void UISystem::Draw(RenderTarget& target) {
    LayoutIfChanged();
    // Clips are compared by address to skip repeated calls. Null as the start value relies on the
    // target having no clip yet, which the last line restores for the next user.
    const Rect* currentClip = nullptr;
    for (const LayerRef& ref : _layerOrder) {
        for (const DrawItem& it : _roots[ref.root].layers[ref.layer].items) {
            Graphic* g = it.graphic;
            // Fully transparent items are skipped here, but Raycast does not look at alpha and can
            // still hit them.
            if (!g->isActiveAndEnabled() || g->destroyPending() || it.alpha <= 0.f) continue;
            if (const Rect* clip = ClipOf(ref, it.clip); clip != currentClip) {
                currentClip = clip;
                target.SetClip(currentClip);
            }
            const Color tint = g->tint();
            GraphicDrawContext context{target, it.pose, it.rect, tint.WithAlpha(tint.a * it.alpha), it.canvasScale};
            g->DrawGraphic(context);
        }
    }
    target.SetClip(nullptr);
}

// Clearing the flag makes a raycast before the next layout check for changes first.
void UISystem::EndOfFrame() {
    // The lists stay; the objects destroyed now counted as changes of their canvases, which are
    // laid out again before their lists are read.
    _laidOut = false;
}

// ---- the static façade ----

bool EventSystem::IsPointerOverUIObject() {
    UISystem* ui = Find();
    InputSystem* input = Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
    return ui && input && ui->Raycast(input->pointerPosition()) != nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    UISystem* ui = Find();
    return ui ? ui->Raycast(screen) : nullptr;
}

// Hits come topmost first; the list is empty when there is no current engine or UI system.
std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> out;
    if (UISystem* ui = Find()) ui->Raycast(screen, &out);
    return out;
}

}  // namespace engine::ui

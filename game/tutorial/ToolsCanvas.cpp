#include "game/tutorial/ToolsCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Time.h"

namespace game {
namespace {

constexpr float kGlideRate = 10;     // per second, of the distance left
constexpr float kPulseSpeed = 6;     // radians per second
constexpr float kPulseAmount = 0.1f;
/// Targets above this share of the screen's height are pointed at from below.
constexpr float kPointFromBelowAbove = 0.75f;
/// The hand's length and the gap to the message beyond it, in canvas units.
constexpr float kHandLength = 112, kHandWidth = 84, kMessageGap = 16;
/// Targets within this share of the screen's width from a side edge, and not near the top or the
/// bottom, get the message beside the hand, at the target's height and past that share (the
/// fortress and its labels at the left).
constexpr float kBesideTheHand = 0.3f;
/// A message without a pointer stands this high on the screen (share of its height).
constexpr float kLoneMessageHeight = 0.62f;

void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

int ToolsCanvas::SetUpMessage(int numberOfSymbols, int boxes) {
    const int last = std::max(boxes - 1, 0);
    if (numberOfSymbols < MinMediumMessage) return 0;
    if (numberOfSymbols <= MaxMediumMessage) return std::min(1, last);
    return last;
}

bool ToolsCanvas::ToolsAreReady() const {
    const engine::GameObject* root = _tutorialTools.get();
    return root && root->activeSelf();
}

void ToolsCanvas::Awake() {
    Show(_resourcesPanel, true);
    if (engine::ui::Button* hole = _cutOut.get())
        _cutOutClick = hole->onClick.Connect([this] {
            engine::Transform* target = _cutOutTarget.get();
            auto* button = target ? target->gameObject().GetComponent<engine::ui::Button>() : nullptr;
            if (button && button->IsInteractable()) button->onClick.Invoke();
        });
    SetUpTools(false, nullptr, {});
}

void ToolsCanvas::SetUpTools(bool activate, const EasyStep* currentStep, engine::Vector3 targetPos, engine::Rect targetRect) {
    engine::Transform* pointer = _pointer.get();
    if (pointer) pointer->gameObject().SetActive(false);
    bool showMessage = false, showPointer = false;
    if (currentStep && activate) {
        if (!currentStep->Message.empty() && !_messages.empty()) {
            _messageIndex = SetUpMessage(static_cast<int>(currentStep->Message.size()), static_cast<int>(_messages.size()));
            const auto box = static_cast<size_t>(_messageIndex);
            if (box < _messageTexts.size())
                if (engine::ui::Text* text = _messageTexts[box].get()) text->SetText(Upper(currentStep->Message));
            showMessage = true;
        }
        showPointer = !currentStep->SkipPointer;
        // After the box is chosen: the pointer places it.
        if (showPointer) SetUpPointer(*currentStep, targetPos);
    } else {
        _pointerGoal = _pointerCentralPos;
        if (pointer) pointer->SetPosition({_pointerCentralPos.x, _pointerCentralPos.y, 0});
    }
    for (size_t i = 0; i < _messages.size(); ++i) Show(_messages[i], showMessage && static_cast<int>(i) == _messageIndex);
    if (showMessage && currentStep->SkipPointer) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        PlaceMessage({w / 2, h * kLoneMessageHeight}, 0, 0);
    }
    if (pointer) pointer->gameObject().SetActive(showPointer);
    Show(_pauseButton, activate);
    const bool frozen = activate && currentStep && currentStep->ShouldFreeze;
    _cutOutTarget = frozen ? currentStep->TargetT : engine::Ref<engine::Transform>();
    ShowDimmer(frozen, targetRect);
}

void ToolsCanvas::OnDestroy() { _cutOutClick.Disconnect(); }

void ToolsCanvas::SetUpPointer(const EasyStep&, engine::Vector3 finalPos) {
    _pointerGoal = {finalPos.x, finalPos.y};
    // Near the top the hand comes from below, so it stays on screen; the message stands beyond
    // the hand's wrist.
    const bool fromBelow = finalPos.y > kPointFromBelowAbove * static_cast<float>(engine::Screen::height());
    if (engine::Transform* image = _pointerImage.get()) image->SetLocalScale({1, fromBelow ? -1.f : 1.f, 1});
    const float w = static_cast<float>(engine::Screen::width());
    // Near a side edge the message stands beside the hand, clear of what is around the target.
    const float h = static_cast<float>(engine::Screen::height());
    const bool midHeight = _pointerGoal.y > kBesideTheHand * h && _pointerGoal.y < (1 - kBesideTheHand) * h;
    const float side = !midHeight ? 0.f : _pointerGoal.x < kBesideTheHand * w ? 1.f : _pointerGoal.x > (1 - kBesideTheHand) * w ? -1.f : 0.f;
    if (side != 0)
        PlaceMessage(_pointerGoal, 0, side);
    else
        PlaceMessage(_pointerGoal, fromBelow ? -(kHandLength + kMessageGap) : kHandLength + kMessageGap, 0);
}

void ToolsCanvas::PlaceMessage(engine::Vector2 from, float rise, float side) {
    if (static_cast<size_t>(_messageIndex) >= _messages.size()) return;
    engine::GameObject* box = _messages[static_cast<size_t>(_messageIndex)].get();
    auto* rect = box ? box->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const float scale = std::max(rect->pose().scale.x, 0.01f);
    const engine::Vector2 half = rect->sizeDelta() * (scale / 2);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float y = side != 0 ? from.y + rise * scale : from.y + rise * scale + (rise >= 0 ? half.y : -half.y);
    float x = from.x + side * ((kHandWidth / 2 + kMessageGap) * scale + half.x);
    if (side > 0) x = std::max(x, kBesideTheHand * w + half.x + kMessageGap);
    if (side < 0) x = std::min(x, (1 - kBesideTheHand) * w - half.x - kMessageGap);
    x = std::clamp(x, std::min(half.x + kMessageGap, w / 2), std::max(w - half.x - kMessageGap, w / 2));
    // The box's pivot may sit anywhere: its centre goes to (x, y).
    const engine::Vector2 pivotOffset{(rect->pivot().x - 0.5f) * 2 * half.x, (rect->pivot().y - 0.5f) * 2 * half.y};
    // Whole pixels keep the box's nine slices from showing seams.
    box->transform().SetPosition({std::round(x + pivotOffset.x), std::round(std::clamp(y, half.y, h - half.y) + pivotOffset.y), 0});
}

void ToolsCanvas::HidePauseButton() { Show(_pauseButton, false); }

bool ToolsCanvas::pointerShown() const {
    const engine::Transform* pointer = _pointer.get();
    return pointer && pointer->gameObject().activeInHierarchy();
}

bool ToolsCanvas::dimmed() const {
    const engine::ui::RectTransform* top = _shades[0].get();
    return top && top->gameObject().activeInHierarchy();
}

const engine::GameObject* ToolsCanvas::shownMessage() const {
    for (const engine::Ref<engine::GameObject>& box : _messages)
        if (const engine::GameObject* b = box.get(); b && b->activeInHierarchy()) return b;
    return nullptr;
}

void ToolsCanvas::ShowDimmer(bool show, engine::Rect around) {
    for (const auto& shade : _shades)
        if (engine::ui::RectTransform* s = shade.get()) s->gameObject().SetActive(show);
    engine::ui::Button* hole = _cutOut.get();
    if (hole) hole->gameObject().SetActive(show);
    if (!show) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float left = std::clamp(around.xMin() - CutOutMargin, 0.f, w), right = std::clamp(around.xMax() + CutOutMargin, 0.f, w);
    const float bottom = std::clamp(around.yMin() - CutOutMargin, 0.f, h), top = std::clamp(around.yMax() + CutOutMargin, 0.f, h);
    // Screen rectangles: above and below span the screen, left and right fill the band between.
    const std::array<engine::Rect, 4> pieces{{{0, top, w, h - top}, {0, 0, w, bottom}, {0, bottom, left, top - bottom},
                                              {right, bottom, w - right, top - bottom}}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::ui::RectTransform* shade = _shades[i].get();
        if (!shade) continue;
        // Sizes are in canvas units; the pose's scale turns them into pixels.
        const float scale = std::max(shade->pose().scale.x, 0.01f);
        shade->SetPivot({0.5f, 0.5f});
        shade->SetSizeDelta({pieces[i].width / scale, pieces[i].height / scale});
        const engine::Vector2 c = pieces[i].center();
        shade->transform().SetPosition({c.x, c.y, 0});
    }
    if (auto* rect = hole ? hole->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr) {
        const float scale = std::max(rect->pose().scale.x, 0.01f);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({(right - left) / scale, (top - bottom) / scale});
        rect->transform().SetPosition({(left + right) / 2, (bottom + top) / 2, 0});
    }
}

void ToolsCanvas::Update() {
    engine::Transform* pointer = _pointer.get();
    if (!pointer || !pointer->gameObject().activeSelf()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector3 at = pointer->position();
    const float follow = 1.f - std::exp(-kGlideRate * dt);
    pointer->SetPosition({at.x + (_pointerGoal.x - at.x) * follow, at.y + (_pointerGoal.y - at.y) * follow, 0});
    const float pulse = 1.f + kPulseAmount * std::sin(engine::Time::unscaledTime() * kPulseSpeed);
    pointer->SetLocalScale({pulse, pulse, 1});
}

}  // namespace game

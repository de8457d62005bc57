/*
 * Paints the effect icons in code and puts them, switched off, on a child object of the unit. One
 * static table gives each badge its name, colour and shape test; the shape tests are sampled pixel
 * by pixel into sprites, which are painted on first use and then shared between units. An
 * indicator keeps names and icon objects in two lists that match by position. The hook installed
 * at the end takes a unit and an effect name, finds the unit's indicator and switches the icon.
 */
#include "content/units/EffectIndicator.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "content/units/EnemyKinds.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boosts/UIBaffDebaffIndikator.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/CombatFeedback.h"

namespace content::units {

namespace {

using engine::Color;

constexpr int kIconPixels = 40;
constexpr float kIconSize = 0.34f;  // world units across: readable at battle scale
// Above the health bar.
constexpr int kIconSortingOrder = kUnitSortingOrder + 8;

/// Whether the glyph covers the point (x, y in -1..1, y up).
using Glyph = std::function<bool(float x, float y)>;

struct Badge {
    // Serves both as the sprite's name and as the key stored in typeEffect, so it has to match the
    // name passed to the switch hook.
    std::string_view name;
    Color disc;
    Glyph glyph;
};

bool Triangle(float x, float y, bool up) {
    // Flipping y lets one test serve both directions. The half-width narrows towards the tip:
    // 0.855 near the base at h = -0.45, 0.45 at h = 0, nothing at h = 0.5.
    const float h = up ? y : -y;
    return h > -0.45f && h < 0.5f && std::abs(x) < (0.5f - h) * 0.9f;
}

const std::array<Badge, 10>& Badges() {
    // The table size is repeated in BadgeSprites, so a new badge needs the 10 raised in both
    // places. A row left out would leave an empty glyph, which throws when it is called.
    static const std::array<Badge, 10> badges{{
        {"Agro", {0.86f, 0.18f, 0.18f, 1}, [](float x, float y) { return std::abs(x) < 0.12f && (y > -0.1f ? y < 0.55f : y < -0.3f && y > -0.55f); }},
        {"AttackSpeedDown", {0.62f, 0.2f, 0.3f, 1}, [](float x, float y) { return Triangle(x, y, false); }},
        {"AttackSpeedUp", {0.2f, 0.66f, 0.3f, 1}, [](float x, float y) { return Triangle(x, y, true); }},
        {"Burn", {0.96f, 0.5f, 0.1f, 1}, [](float x, float y) { return std::abs(x) < 0.45f * (0.6f - y) && y > -0.5f && y < 0.6f && std::hypot(x, y + 0.2f) < 0.5f + 0.6f * (y + 0.2f); }},
        {"IceSlow", {0.35f, 0.7f, 0.95f, 1}, [](float x, float y) { return std::hypot(x, y) < 0.6f && (std::abs(x) < 0.1f || std::abs(y) < 0.1f || std::abs(x - y) < 0.14f || std::abs(x + y) < 0.14f); }},
        {"Poison", {0.45f, 0.75f, 0.15f, 1}, [](float x, float y) { return std::hypot(x, y + 0.15f) < 0.38f || (y > 0 && y < 0.6f && std::abs(x) < 0.38f * (0.6f - y) / 0.6f); }},
        {"StopTime", {0.5f, 0.3f, 0.8f, 1}, [](float x, float y) { const float r = std::hypot(x, y); return (r > 0.42f && r < 0.56f) || (std::abs(x) < 0.08f && y > 0 && y < 0.4f) || (std::abs(y) < 0.08f && x > 0 && x < 0.3f); }},
        {"StopTimeSlow", {0.7f, 0.6f, 0.9f, 1}, [](float x, float y) { const float r = std::hypot(x, y); return r > 0.36f && r < 0.54f; }},
        {"Stun", {0.95f, 0.8f, 0.15f, 1}, [](float x, float y) { return std::abs(x) + std::abs(y) < 0.6f && (std::abs(x) < 0.14f || std::abs(y) < 0.14f || std::abs(x) + std::abs(y) < 0.3f); }},
        {"WaveSlow", {0.15f, 0.65f, 0.65f, 1}, [](float x, float y) {
             // Subtracting the sine bends two flat bands into waves. At x = 0 they cover y from
             // -0.25 to -0.05 and from 0.1 to 0.3.
             const float wave = y - 0.2f * std::sin(x * 6.f);
             return std::abs(x) < 0.6f && (std::abs(wave + 0.15f) < 0.1f || std::abs(wave - 0.2f) < 0.1f);
         }},
    }};
    return badges;
}

/// A disc in the effect's colour with a dark rim and its white glyph.
engine::SpritePtr BadgeSprite(const Badge& badge) {
    engine::Bitmap b(kIconPixels, kIconPixels);
    for (int py = 0; py < kIconPixels; ++py)
        for (int px = 0; px < kIconPixels; ++px) {
            // Samples at the pixel's centre, so the picture stays symmetric: px 0 gives -0.975 and
            // px 39 gives 0.975.
            const float x = (static_cast<float>(px) + 0.5f) / (kIconPixels * 0.5f) - 1.f;
            const float y = 1.f - (static_cast<float>(py) + 0.5f) / (kIconPixels * 0.5f);  // rows run top down
            const float r = std::hypot(x, y);
            if (r >= 1) continue;
            Color c = r > 0.84f ? Color{0.1f, 0.1f, 0.14f, 1} : badge.disc;
            // The radius test keeps the glyph off the rim. The triangles need it, as their base
            // corners reach about 0.97 from the centre.
            if (r <= 0.84f && badge.glyph(x, y)) c = Color::white();
            b.SetPixel(px, py, c);
        }
    // The last argument is pixels per world unit, 40 / 0.34 or about 118, which makes the whole
    // bitmap 0.34 units across.
    return engine::Sprite::Create(std::string(badge.name), std::move(b), kIconPixels / kIconSize);
}

const std::array<engine::SpritePtr, 10>& BadgeSprites() {
    static const std::array<engine::SpritePtr, 10> sprites = [] {
        std::array<engine::SpritePtr, 10> s;
        for (size_t i = 0; i < s.size(); ++i) s[i] = BadgeSprite(Badges()[i]);
        return s;
    }();
    return sprites;
}

}  // namespace

engine::GameObject* AddEffectIndicator(engine::GameObject& unit, engine::Vector2 offset) {
    engine::GameObject* root = engine::GameObject::Create("Indicator", &unit.transform());
    root->transform().SetLocalPosition(offset);
    auto* indicator = root->AddComponent<game::UIBaffDebaffIndikator>();
    indicator->iconSpacing = kIconSize + 0.04f;
    for (size_t i = 0; i < Badges().size(); ++i) {
        engine::GameObject* icon = engine::GameObject::Create("icon", &root->transform());
        icon->AddComponent<engine::SpriteRenderer>(BadgeSprites()[i])->SetSortingOrder(kIconSortingOrder);
        icon->SetActive(false);
        // Name and icon must be added in the same pass, since entry i of one list belongs to entry
        // i of the other.
        indicator->typeEffect.emplace_back(Badges()[i].name);
        indicator->effectObjects.emplace_back(icon);
    }
    return root;
}

void BindEffectIndicators() {
    game::CombatFeedback::switchIndicator = [](engine::GameObject& unit, std::string_view name, bool on) {
        // Units built without an indicator are skipped quietly, so effect code can call the hook
        // for any unit.
        auto* indicator = unit.GetComponentInChildren<game::UIBaffDebaffIndikator>(true);
        if (!indicator) return;
        if (on) indicator->SwitchOn(name);
        else indicator->SwitchOff(name);
    };
}

}  // namespace content::units

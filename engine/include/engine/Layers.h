#pragma once
// The layer table (32 named layers) and layer masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}  // NOLINT: masks are plain integers in use
    constexpr operator int32_t() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer) & 1u;
    }
    /// The layer's index, or -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (the game's layers are set up once at start).
    static void SetLayerName(int layer, std::string name);
    static constexpr int32_t Everything = -1;
};

/// Default names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
/// 8 "Player", 9 "Enemy", 10 "Ground", 11 "Projectile", 12 "Effects".
void ResetLayerNames();

}  // namespace engine

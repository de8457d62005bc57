/*
 * Keeps one process-wide table of 32 layer names, filled with defaults during static
 * initialization, and turns names into indices and bit masks. Lookups scan from slot 0 up, so when
 * two slots share a name the lower one wins.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32> g_names;
// Must stay below g_names: statics in one file are built in order, and this constructor writes to
// the table.
struct Init {
    Init() { ResetLayerNames(); }
} g_init;
}  // namespace

void ResetLayerNames() {
    for (auto& n : g_names) n.clear();
    g_names[0] = "Default";
    g_names[1] = "TransparentFX";
    g_names[2] = "Ignore Raycast";
    g_names[4] = "Water";
    g_names[5] = "UI";
    g_names[8] = "Player";
    g_names[9] = "Enemy";
    g_names[10] = "Ground";
    g_names[11] = "Projectile";
    g_names[12] = "Effects";
}

int LayerMask::NameToLayer(std::string_view name) {
    for (size_t i = 0; i < g_names.size(); ++i)
        if (!name.empty() && g_names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return g_names[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" give 16 | 32 = 48; unknown names add no bit.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) g_names[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine

#pragma once
// "Bestiary": the ten enemy kinds standing in a row on the summer battlefield, each held in a
// telling frame of a different animation (a raised club, a drawn bow, a stride, stun stars, a
// flap ...), with its name below, so the whole cast can be judged in one picture
// (`fortline shot --scene Bestiary`).
#include <span>
#include <string_view>

#include "content/scenes/BattlefieldScene.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace content {

inline constexpr const char* kBestiaryScene = "Bestiary";
/// The framing of the row.
inline constexpr CameraView kBestiaryView{3.8f, {2.3f, 2.7f}};

struct BestiaryPose {
    int EnemyID;
    std::string_view animation;
    float time;  // seconds into the animation
    float x;     // where the unit stands
};
/// The row: one pose per kind, left to right.
std::span<const BestiaryPose> BestiaryPoses();

void BuildBestiary(engine::Scene& scene);
void RegisterBestiaryScene();

}  // namespace content

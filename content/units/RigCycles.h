#pragma once
// Idle and walk cycles shared by skeletons of the same build: two-legged walkers and
// four-legged runners. Each kind passes its own bone names and its own tempo, so a golem
// stomps and a goblin scurries with the same code.
#include <string_view>

#include "content/units/UnitRig.h"

namespace content::units {

struct BipedBones {
    std::string_view hip, torso, head, legFront, legBack, armFront, armBack;
};
struct BipedGait {
    float period = 0.6f;   // seconds of one walk cycle (two steps)
    float stride = 26;     // leg swing, degrees each way
    float armSwing = 20;   // arm swing, degrees each way
    float bob = 0.035f;    // hip rise at mid-step
    float lean = 4;        // extra forward lean while walking, degrees
    float breath = 0.03f;  // idle chest rise (scale)
    float idlePeriod = 1.2f;
};
Keys AddBipedIdle(Rig& rig, const BipedBones& b, const BipedGait& g);
Keys AddBipedWalk(Rig& rig, const BipedBones& b, const BipedGait& g);

struct QuadBones {
    std::string_view body, head, legFrontNear, legFrontFar, legBackNear, legBackFar, tail;
};
struct QuadGait {
    float period = 0.45f;
    float stride = 30;
    float bob = 0.04f;
    float tailWag = 14;
    float idlePeriod = 1.1f;
};
Keys AddQuadIdle(Rig& rig, const QuadBones& b, const QuadGait& g);
Keys AddQuadWalk(Rig& rig, const QuadBones& b, const QuadGait& g);

}  // namespace content::units

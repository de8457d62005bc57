/*
 * Writes the idle and walk clips for two-legged and four-legged rigs from a set of bone names and
 * a gait. Each function opens a clip, lays its keys at fractions of the period and returns the key
 * writer, so a caller can add tracks of its own to the same clip. First and last keys match and
 * the clip length equals the period, which lets the cycles repeat without a jump.
 */
#include "content/units/RigCycles.h"

namespace content::units {

Keys AddBipedIdle(Rig& rig, const BipedBones& b, const BipedGait& g) {
    const float p = g.idlePeriod, h = p / 2;
    Keys k = Animate(rig, "idle");
    // The chest grows half as much sideways as upwards: a breath of 0.03 peaks at 1.015 by 1.03.
    k.Size(b.torso, {{0, {1, 1}}, {h, {1 + g.breath * 0.5f, 1 + g.breath}}, {p, {1, 1}}});
    k.Rot(b.head, {{0, 0}, {h, 3}, {p, 0}});
    k.Rot(b.armFront, {{0, 0}, {h, -5}, {p, 0}});
    k.Rot(b.armBack, {{0, 0}, {h, 4}, {p, 0}});
    k.Move(b.hip, {{0, {0, 0}}, {h, {0, -g.bob * 0.3f}}, {p, {0, 0}}});
    k.Length(p);
    return k;
}

Keys AddBipedWalk(Rig& rig, const BipedBones& b, const BipedGait& g) {
    const float p = g.period, q = p / 4;
    Keys k = Animate(rig, "walk");
    // Forward is -x, so a leg swung forward turns clockwise (negative degrees).
    k.Rot(b.legFront, {{0, -g.stride}, {2 * q, g.stride}, {p, -g.stride}});
    // The back leg mirrors the front one, and each arm swings against the leg of its own side.
    k.Rot(b.legBack, {{0, g.stride}, {2 * q, -g.stride}, {p, g.stride}});
    k.Rot(b.armFront, {{0, g.armSwing}, {2 * q, -g.armSwing}, {p, g.armSwing}});
    k.Rot(b.armBack, {{0, -g.armSwing}, {2 * q, g.armSwing}, {p, -g.armSwing}});
    // The hip peaks twice per cycle, at the moments both legs pass through zero. With a period of
    // 0.55 that is at 0.1375 and 0.4125.
    k.Move(b.hip, {{0, {0, 0}}, {q, {0, g.bob}}, {2 * q, {0, 0}}, {3 * q, {0, g.bob}}, {p, {0, 0}}});
    k.Rot(b.torso, {{0, g.lean}, {q, g.lean + 2}, {2 * q, g.lean}, {3 * q, g.lean + 2}, {p, g.lean}});
    // Cancels the torso's extra 2 degrees at mid-step, so the head keeps a steady angle.
    k.Rot(b.head, {{0, 0}, {q, -2}, {2 * q, 0}, {3 * q, -2}, {p, 0}});
    k.Length(p);
    return k;
}

Keys AddQuadIdle(Rig& rig, const QuadBones& b, const QuadGait& g) {
    const float p = g.idlePeriod, h = p / 2;
    Keys k = Animate(rig, "idle");
    k.Size(b.body, {{0, {1, 1}}, {h, {1.01f, 1.04f}}, {p, {1, 1}}});
    k.Rot(b.head, {{0, 0}, {h, -4}, {p, 0}});
    // Idling wags at half strength and to one side: a tailWag of 14 gives 7 degrees.
    k.Rot(b.tail, {{0, 0}, {h, g.tailWag * 0.5f}, {p, 0}});
    k.Length(p);
    return k;
}

Keys AddQuadWalk(Rig& rig, const QuadBones& b, const QuadGait& g) {
    const float p = g.period, q = p / 4;
    Keys k = Animate(rig, "walk");
    // A trot: diagonal pairs together, near and far legs opposite.
    k.Rot(b.legFrontNear, {{0, -g.stride}, {2 * q, g.stride}, {p, -g.stride}});
    k.Rot(b.legBackFar, {{0, -g.stride}, {2 * q, g.stride}, {p, -g.stride}});
    k.Rot(b.legFrontFar, {{0, g.stride}, {2 * q, -g.stride}, {p, g.stride}});
    k.Rot(b.legBackNear, {{0, g.stride}, {2 * q, -g.stride}, {p, g.stride}});
    k.Move(b.body, {{0, {0, 0}}, {q, {0, g.bob}}, {2 * q, {0, 0}}, {3 * q, {0, g.bob}}, {p, {0, 0}}});
    // The body bobs twice per cycle but rocks once, tipping one way on the first step and the
    // other way on the second.
    k.Rot(b.body, {{0, 0}, {q, 2}, {2 * q, 0}, {3 * q, -2}, {p, 0}});
    k.Rot(b.head, {{0, 2}, {q, -3}, {2 * q, 2}, {3 * q, -3}, {p, 2}});
    k.Rot(b.tail, {{0, -g.tailWag}, {2 * q, g.tailWag}, {p, -g.tailWag}});
    k.Length(p);
    return k;
}

}  // namespace content::units

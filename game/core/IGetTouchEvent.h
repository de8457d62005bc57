#pragma once
// What a battlefield or village object offers to the touch listener: a touch that went down on
// one of its object's colliders. Archer slots, knight spawn points and the village building
// buttons implement it; GetTouchListener calls it.
namespace game {

class IGetTouchEvent {
public:
    virtual ~IGetTouchEvent() = default;
    virtual void TouchEvent() = 0;
};

}  // namespace game

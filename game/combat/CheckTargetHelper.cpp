#include "game/combat/CheckTargetHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace game {

engine::Transform& CheckTargetHelper::Origin() const {
    engine::Transform* point = checkPoint.get();
    return point ? *point : transform();
}

bool CheckTargetHelper::CheckTarget(int direction) const {
    const engine::Transform& origin = Origin();
    const engine::Vector2 from = origin.position();
    const float side = direction >= 0 ? 1.f : -1.f;
    switch (checkTargetType) {
        case CheckTargetType::LookAHead: {
            const engine::Vector2 up = engine::Vector2(origin.up()).normalized();
            const engine::Vector2 farEnd = from + engine::Vector2::right() * (side * detectDistance) + up * (width / 2);
            const float slice = numberLineCheck > 0 ? width / static_cast<float>(numberLineCheck) : 0.f;
            // The lines fan out from `from` to the far edge: with nothing near the fan, none is cast.
            const engine::Vector2 farLowEnd = farEnd - up * (slice * static_cast<float>(std::max(numberLineCheck, 0)));
            const engine::Vector2 low{std::min({from.x, farEnd.x, farLowEnd.x}), std::min({from.y, farEnd.y, farLowEnd.y})};
            const engine::Vector2 high{std::max({from.x, farEnd.x, farLowEnd.x}), std::max({from.y, farEnd.y, farLowEnd.y})};
            if (!engine::Physics2D::AnyBoundsTouch(low, high, targetLayer)) return false;
            for (int i = 0; i <= numberLineCheck; ++i) {
                const engine::Vector2 to = farEnd - up * (slice * static_cast<float>(i));
                if (engine::Physics2D::Linecast(from, to, targetLayer)) return true;
            }
            return false;
        }
        case CheckTargetType::Circle: {
            const engine::Vector2 offset{std::fabs(circleOffset.x) * side, circleOffset.y};
            return engine::Physics2D::OverlapCircle(from + offset, radius, targetLayer) != nullptr;
        }
        case CheckTargetType::Box: {
            const engine::Vector2 offset{std::fabs(boxOffset.x) * side, boxOffset.y};
            return engine::Physics2D::OverlapBox(from + offset, size, 0, targetLayer) != nullptr;
        }
    }
    return false;
}

}  // namespace game

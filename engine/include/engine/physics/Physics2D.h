#pragma once
// Physics2D: the settings of the 2D physics (gravity, the layer collision matrix, whether queries
// hit triggers) and its scene queries.
//
// Every query takes a layer mask and visits only the colliders on the mask's layers. Results come
// in a fixed order: overlaps and point queries in collider creation order; ray, line and circle
// casts nearest first, equal distances in creation order.
//
// Rules shared by the queries:
// - A ray, line or circle cast that starts inside a collider reports it at fraction 0 and
//   distance 0, with the point at the origin and the normal opposite to the direction.
// - A cast of zero length (or with a zero direction) reports the colliders that contain its origin
//   (rays, lines) or overlap its circle (circle casts), all at fraction 0.
// - An infinite distance is clamped to kMaxQueryDistance.
// - Triggers are hit unless SetQueriesHitTriggers(false).
// - The colliders are seen where they were at the last sync: at the start of each frame and before
//   each physics step. Code that moves an object and queries in the same moment calls
//   SyncTransforms() first.
// Results are valid within the frame; keep a Ref<Collider2D> to hold one longer.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    /// From the origin along the cast.
    float distance = 0;
    /// distance ÷ the cast's length.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// One ray's last two questions and answers, kept by a caller that asks the same rays again and
/// again (a unit casts the same ground rays every frame; settled on the ground, its height
/// swings between two neighbouring floats from frame to frame). Raycast answers from it while a
/// question is the same bit for bit and nothing on the mask's layers changed since; and, for a
/// vertical ray whose answer cannot depend on where along x it starts (below), while only the
/// origin's x moved within that stretch.
struct RaycastMemo {
    struct Answer {
        Vector2 origin, direction;
        float distance = 0;
        int32_t layerMask = 0;
        uint64_t stamp = 0;  // the last change on the mask's layers when asked (unique per world; 0: never)
        RaycastHit2D hit;
        /// The origin's x may lie anywhere strictly between these (its y unchanged) for the same
        /// hit (the point moved along): set when the mask's layers hold a single box, unturned,
        /// and the ray runs straight up or down onto its top or bottom, clear of its sides.
        /// Empty otherwise.
        float sameFromX = 0, sameToX = 0;
    };
    std::array<Answer, 2> answers;
    uint8_t next = 0;  // the answer a new question replaces
};

struct Physics2D {
    /// Every layer but "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr int32_t AllLayers = -1;
    static constexpr float kMaxQueryDistance = 100000.f;

    // Settings (per engine).
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// The matrix is symmetric; by default every pair of layers collides.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that collide with this layer.
    static int32_t GetLayerCollisionMask(int layer);
    /// Brings every collider and body up to its transform now.
    static void SyncTransforms();
    /// Makes room in the world for every rigid body and collider that exists, so that the copies
    /// a pool made inactive enter it without allocating when they are first used.
    static void ReserveForExisting();

    // Rays and lines.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                int32_t layerMask = DefaultRaycastLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
    /// Raycast, answered from `memo` when it holds the same question and the layers did not change.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                RaycastMemo& memo);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 int32_t layerMask = DefaultRaycastLayers);
    static int LinecastNonAlloc(Vector2 start, Vector2 end, std::span<RaycastHit2D> results,
                                int32_t layerMask = DefaultRaycastLayers);

    /// Whether the bounds of some collider on the mask's layers (triggers as the queries see
    /// them) touch the box spanned by the two corners, widened by a millimetre. False proves that
    /// no ray or line lying in the box hits anything, so a fan of casts can be skipped whole.
    static bool AnyBoundsTouch(Vector2 cornerA, Vector2 cornerB, int32_t layerMask = DefaultRaycastLayers);

    // Circle casts.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   int32_t layerMask = DefaultRaycastLayers);
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                  std::span<RaycastHit2D> results, float distance = Mathf::Infinity,
                                  int32_t layerMask = DefaultRaycastLayers);

    // Overlaps. The single forms return the first collider in creation order, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int32_t layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int32_t layerMask = DefaultRaycastLayers);
    /// A box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int32_t layerMask = DefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int32_t layerMask = DefaultRaycastLayers);
};

}  // namespace engine

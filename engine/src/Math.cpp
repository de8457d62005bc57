/*
 * Holds vector, quaternion and color maths: angles in degrees, quaternions built from Euler angles
 * and split back into them, and colors parsed from hex text. Euler and eulerAngles rely on the
 * same rotation order, so a change to one must be matched in the other.
 */
#include "engine/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    float dot = std::clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    auto axis = [](float deg, float ax, float ay, float az) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    // Applied z first, then x, then y: q = qy * qx * qz.
    return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    auto norm = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0) deg += 360.f;
        // A tiny negative angle such as -0.0001 has just become 359.9999; it is snapped to 0.
        if (deg >= 359.9995f) deg = 0.f;
        return deg;
    };
    float sinx = 2.f * (w * x - y * z);
    float ex, ey, ez;
    // Near 90 degrees of x, the y and z turns share one axis and only their combination can be
    // recovered, so y takes all of it and z is 0. An x of -90 comes out of norm as 270.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.f, sinx);
        ey = 2.f * std::atan2(y, w) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {norm(ex), norm(ey), norm(ez)};
}

Color Color::Hex(const char* text) {
    if (!text || text[0] != '#') return white();
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return white();
    char* end = nullptr;
    unsigned long v = std::strtoul(text + 1, &end, 16);
    if (!end || *end != '\0') return white();
    // Six digits get full alpha, so #FF8000 becomes 0xFF8000FF and both lengths are then unpacked
    // alike.
    if (n == 6) v = (v << 8) | 0xffu;
    auto c = [&](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.f; };
    return {c(24), c(16), c(8), c(0)};
}

}  // namespace engine

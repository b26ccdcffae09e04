/*
 * Implements colour, scalar, vector and rotation helpers on top of glm. Angles are degrees at the
 * interface and become radians only inside. Euler and EulerAngles are a pair and must keep the
 * same Y * X * Z order, or angles no longer survive a round trip.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat Euler(float x, float y, float z) {
    // The same product as AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward()),
    // to the bit: the axes are unit already, and a zero angle's factor is exactly the identity,
    // so it is left out (most turns are about one axis).
    Quat q(1, 0, 0, 0);
    // Tells whether q already holds a turn; the first one is assigned rather than multiplied by
    // the identity.
    bool any = false;
    auto turn = [&](float degrees, const Vec3& axis) {
        if (degrees == 0) return;
        Quat f = glm::angleAxis(degrees * kDeg2Rad, axis);
        q = any ? q * f : f;
        any = true;
    };
    turn(y, Up());
    turn(x, Right());
    turn(z, Forward());
    return q;
}
Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float a) {
    // fmod keeps the sign, so -90 needs the added 360 to become 270. A tiny negative angle can
    // round to exactly 360 in that addition, and the last check brings it back to 0.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 EulerAngles(const Quat& qIn) {
    // Inverse of Y * X * Z: read the rotation matrix.
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sinX = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Within about 0.8 degrees of straight up or down, Y and Z turn about nearly the same axis.
    // The other branch gives the whole turn to Y: (90, 30, 10) reads back as about (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-12f) return Identity();
    Vec3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.99f ? Up() : Forward(), f);
    }
    r = glm::normalize(r);
    // Up is rebuilt from forward and right so the matrix columns are perpendicular even when the
    // given up leans.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps acos within its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    // With 120 degrees to go and a limit of 30, t is 0.25; the cap at 1 prevents overshoot.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// If lo exceeds hi the result is lo, whereas std::clamp would be undefined.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float c, float t, float d) {
    // From 10 to 4 in steps of 2.5 gives 7.5, 5, then exactly 4.
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which becomes 20, the short way round.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
float Magnitude(const Vec3& v) { return glm::length(v); }
Vec3 Normalized(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-6f ? v / l : Vec3(0);
}
Vec3 MoveTowards(const Vec3& c, const Vec3& t, float d) {
    Vec3 delta = t - c;
    float l = glm::length(delta);
    if (l <= d || l < 1e-9f) return t;
    return c + delta / l * d;
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float l = glm::length(v);
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts first, along the local axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1);
    return m;
}
} // namespace math
} // namespace engine

#pragma once
// Vector and rotation helpers. World axes: +X right, +Y up, +Z forward (a left-handed
// frame; the renderer converts). Euler angles are degrees, applied Z, then X, then Y.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Red() { return {1, 0, 0, 1}; }
    static Color Green() { return {0, 1, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};
Color Lerp(const Color& a, const Color& b, float t);

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Right() { return {1, 0, 0}; }
inline Vec3 Up() { return {0, 1, 0}; }

Quat Identity();
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Angles in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +Z looks along forward with +Y as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Distance(const Vec3& a, const Vec3& b);
float SqrMagnitude(const Vec3& v);
float Magnitude(const Vec3& v);
// Zero vector stays zero instead of becoming NaN.
Vec3 Normalized(const Vec3& v);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
} // namespace math
} // namespace engine

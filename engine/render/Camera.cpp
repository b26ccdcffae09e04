/*
 * Turns a camera's transform and lens fields into matrices, culling planes and conversions between
 * world and screen. The target's pixel size sets the aspect, which feeds the projection; culling
 * and world-to-screen use the combined matrix, while ScreenToWorldPoint undoes the lens by hand,
 * so a change to the projection must be made there too. Enabling and disabling add the camera to
 * and remove it from the RenderSystem.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// r is the box's reach along the plane normal: half size (1,1,1) against normal (1,0,0) gives 1,
// so a center at -0.5 stays and one at -1.5 is rejected.
bool Frustum::Intersects(const Vec3& c, const Vec3& e) const {
    for (auto& p : planes) {
        float r = e.x * std::abs(p.normal.x) + e.y * std::abs(p.normal.y) + e.z * std::abs(p.normal.z);
        if (glm::dot(p.normal, c) + p.distance < -r) return false;
    }
    return true;
}

Camera::Camera() = default;
Camera::~Camera() {
    // The engine or its render system may already be gone when a camera is destroyed.
    if (Engine::HasCurrent())
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>()) rs->Remove(this);
}

void Camera::OnEnable() { RenderSystem::Of(gameObject().engine()).Add(this); }
void Camera::OnDisable() { RenderSystem::Of(gameObject().engine()).Remove(this); }

void Camera::Render() { RenderSystem::Of(gameObject().engine()).RenderCamera(*this); }

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* rs = Engine::Current().GetSystem<RenderSystem>();
    if (!rs) return nullptr;
    for (auto* c : rs->cameras())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    return RenderSystem::Of(gameObject().engine()).screenWidth();
}
int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    return RenderSystem::Of(gameObject().engine()).screenHeight();
}
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(1, pixelHeight())); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at 1 so that a scaled object does not stretch the view.
    return glm::inverse(math::TRS(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    // Keeps far beyond near, avoiding a division by zero: near 0.3 with far 0.1 uses 0.301.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

Frustum Camera::GetFrustum() const {
    Mat4 m = viewProjectionMatrix();
    // GLM stores columns first, so a row is gathered across all four. Inside means -w <= x <= w,
    // hence r3 + r0 and r3 - r0, and likewise for y and z.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vec4 eq[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum fr;
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vec3(eq[i]));
        if (len < 1e-12f) len = 1;
        fr.planes[i] = {Vec3(eq[i]) / len, eq[i].w / len};
    }
    return fr;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 clip = viewProjectionMatrix() * Vec4(world, 1);
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vec3 ndc = Vec3(clip) / w;
    // Depth comes from view space, in world units; it is negative behind the camera.
    float z = (worldToCameraMatrix() * Vec4(world, 1)).z;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    // Pixel 600 of 800 maps to 0.5 on the -1..1 range.
    float nx = screen.x / float(std::max(1, pixelWidth())) * 2 - 1;
    float ny = screen.y / float(std::max(1, pixelHeight())) * 2 - 1;
    Vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
    }
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(view, 1));
}

void Camera::ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 far = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    direction = math::Normalized(far - origin);
    // Orthographic rays are all parallel, so the camera's forward is used directly.
    if (orthographic) direction = transform().forward();
}

} // namespace engine

#pragma once
// A view into the world. Every enabled camera renders each frame (cameras with a target
// texture first, then by depth); a disabled camera renders only when Render() is called.
// Screen points are in pixels from the bottom-left of the target, z = distance in front of the camera.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;  // dot(normal, p) + distance >= 0 is the inside
};

struct Frustum {
    std::array<Plane, 6> planes;
    // True if the box (center, half size) is at least partly inside.
    bool Intersects(const Vec3& center, const Vec3& extents) const;
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;             // lower renders first
    uint32_t cullingMask = 0xffffffffu;
    // Off: the scene's fog does not apply to this camera's view (a map seen from high above).
    bool allowFog = true;
    // Per layer, the greatest distance at which objects of that layer are drawn; 0 = far plane.
    std::array<float, 32> layerCullDistances{};
    std::shared_ptr<RenderTexture> targetTexture;

    // Renders now (no-op headless except that the target's CPU copy gets the clear colour).
    void Render();

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;  // left-handed view
    Mat4 projectionMatrix() const;     // GL clip space, depth -1..1
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum GetFrustum() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Ray origin (on the near plane) and unit direction through a pixel.
    void ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

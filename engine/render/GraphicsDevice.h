#pragma once
// The OpenGL 3.3 back end (pimpl: no GL type leaves the source file). Made by RenderSystem once
// a window with a current context exists. Draws are grouped by material and mesh and drawn
// instanced; the sun casts shadows through a shadow map when the quality level allows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

struct ImDrawData;

namespace engine {

class RenderTexture;
class Texture;

struct ViewDesc {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};
    Vec3 cameraForward{0, 0, 1};
    float farClip = 1000;
    float fieldOfView = 60;
    float aspect = 1;
    int width = 1;
    int height = 1;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background = Color::Black();
    bool fog = true;  // the camera lets the scene's fog apply
    const RenderSettingsData* settings = nullptr;
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};
    Color sunColor = Color::White();
    float sunIntensity = 1;
    bool sunShadows = false;
    float shadowStrength = 0.75f;
    QualityLevel quality;
    float time = 0;
};

struct DeviceStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

class GraphicsDevice {
public:
    // Needs a current GL 3.3+ context; null (logged) when shaders fail to build.
    static std::unique_ptr<GraphicsDevice> Create();
    ~GraphicsDevice();

    std::string rendererName() const;
    // Frees GPU copies of dead meshes and textures; resets the counters.
    void BeginFrame();
    // target null = the default framebuffer of size view.width × view.height.
    void RenderView(const ViewDesc& view, const DrawCollector& draws, RenderTexture* target);
    bool ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<uint8_t>& out, int screenHeight);
    // GL name of a texture's GPU copy (uploaded on demand); 0 if it cannot be made.
    unsigned TextureHandle(const Texture& texture);
    // Where the screen's UI is drawn (after any scaled 3D view is brought up to size), and the
    // copy of a kept frame into the window.
    void BindScreenTarget(int width, int height);
    void BlitScreenToWindow(int width, int height);
    // Kept frames (the default) are drawn into an off-screen buffer and copied to the window, so
    // ReadPixels can read a finished frame at any time; otherwise the screen is drawn straight
    // into the window, which spares a full-screen copy a frame and leaves nothing to read.
    void SetKeepFrames(bool keep);
    // Draws the frame's UI triangles over the bound screen.
    void DrawUi(const ImDrawData* data);
    const DeviceStats& stats() const { return stats_; }

private:
    GraphicsDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    DeviceStats stats_;
};

} // namespace engine

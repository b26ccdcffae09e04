#pragma once
// The rendering side of an engine: knows every renderer, camera and light; decides visibility
// each frame (also headless: OnBecameVisible / OnBecameInvisible need no GPU); and, once a
// window exists, draws the cameras, the UI and the stats overlay.
//
// App loop with a window:
//   auto& rs = eng.GetOrAddSystem<RenderSystem>();
//   if (!rs.CreateWindow(settings)) { /* logged; stays headless */ }
//   while (rs.PumpEvents()) { eng.Step(rs.FrameDelta()); rs.Present(); }
//   rs.SaveScreenshot("shot.png");
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WindowSettings.h"
#include "engine/render/detail/CullGrid.h"

namespace engine {

class Camera;
class Engine;
class GameObject;
class Light;
class Mesh;
class Renderer;
class RenderTexture;
class Texture2D;
class GraphicsDevice;
class Window;

struct RenderStats {
    float fps = 0;
    float frameMs = 0;
    float cpuMs = 0;   // drawing and presenting, without waiting
    float workMs = 0;  // the whole frame's work (game and drawing), without the pacing wait
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int visibleRenderers = 0;
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Late in each hook, after game code moved things.
    int Order() const override { return 1000; }
    void BeginFrame() override;
    void LateFrame() override;

    // Window. False (logged) when no window or GL 3.3 context can be made: stay headless.
    bool CreateWindow(const WindowSettings& settings);
    bool HasWindow() const;
    void CloseWindow();
    // Handles window and input events; false once the user asked to close the window.
    bool PumpEvents();
    // Draws every camera, the UI and the overlay, then shows the frame (holding the frame rate).
    void Present();
    // Real seconds since the previous Present, clamped to [0, 0.1] (feed it to Engine::Step).
    float FrameDelta() const;
    // The last presented frame as PNG; false (logged) when there is no window.
    bool SaveScreenshot(const std::string& path);
    // The last presented frame, bottom row first. Empty without a window.
    std::vector<uint8_t> ReadScreen(int& width, int& height);
    void SetFullscreen(bool on);
    bool fullscreen() const;
    bool showStats = false;  // F3
    const RenderStats& stats() const { return stats_; }
    // GL renderer string ("llvmpipe ..."), empty headless.
    std::string deviceName() const;

    // Screen size in pixels (the window's drawable size; 1280×720 headless unless set).
    // The UI's Screen follows it: set when the window opens and on every resize; headless,
    // a size given to Screen::SetSize is taken up at the next frame.
    int screenWidth() const;
    int screenHeight() const;
    void SetHeadlessScreenSize(int width, int height);

    // Draw the widgets of every active root canvas after the cameras.
    bool drawUi = true;
    // Extra ImGui drawing after the UI; gets the screen size.
    std::function<void(int width, int height)> drawOverlay;

    RenderSettingsData& settings() { return settings_; }

    // Registration (renderers, cameras and lights do it in OnEnable / OnDisable).
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    Light* sun() const;

    // Renders one camera now (Camera::Render); headless only fills the target's clear colour.
    void RenderCamera(Camera& camera);
    // Copies pixels of a target (null = screen) into dest (RGBA8 rows bottom-up).
    bool ReadTarget(RenderTexture* target, int x, int y, int w, int h, std::vector<uint8_t>& dest);

    // Culling shared by visibility and drawing: the renderers this camera sees. Renderers
    // that stood still for a while are looked up through a grid of ground columns; the
    // rest are tested one by one.
    void CullFor(const Camera& camera, std::vector<Renderer*>& out, bool applyMask, bool listenersOnly = false) const;
    // The same answer from testing every renderer one by one (the reference for the grid).
    void CullEveryRenderer(const Camera& camera, std::vector<Renderer*>& out, bool applyMask) const;
    // How many renderers the grid holds now (it is brought up to date as culling runs).
    size_t gridRenderers() const { return grid_.size(); }

    // The render system of the current engine (added on first use).
    static RenderSystem& Of(Engine& eng);
    static RenderSystem& Current();

private:
    // One camera's culling inputs, worked out once a frame.
    struct CullView {
        Frustum frustum;
        Vec3 eye;
        uint32_t mask;
        std::array<float, 32> limitSq;  // per layer, squared draw distance
    };
    // Views are compared byte for byte.
    static_assert(sizeof(CullView) == sizeof(Frustum) + sizeof(Vec3) + sizeof(uint32_t) + 32 * sizeof(float));
    static CullView MakeView(const Camera& camera, bool applyMask);
    static bool Passes(const CullView& v, const Renderer& r, const Bounds& b);
    void UpdateVisibility();
    void RefreshListeners();
    // Moves renderers between the grid and the flat list (the grid's own state is a cache of
    // the renderers' boxes, hence mutable).
    void RefreshGrid() const;
    void FlatAdd(Renderer* r) const;
    void FlatErase(Renderer* r) const;
    void Unfile(Renderer* r) const;
    // The engine this system belongs to when it is the current one, else null.
    Engine* OwnEngine() const;
    void SyncScreen();
    void DrawCamera(Camera& camera);
    void DrawStatsOverlay();

    std::vector<Renderer*> renderers_;
    uint64_t nextOrder_ = 1;
    // Headless only these are tested: nothing is drawn, so only listeners care.
    std::vector<Renderer*> listeners_;
    uint64_t listenerVersion_ = ~uint64_t(0);
    // The renderers whose visible_ is set, and this frame's.
    std::vector<Renderer*> shown_, seen_;
    std::vector<CullView> views_;
    // A renderer settles into the grid after its transform stood still this many frames.
    static constexpr uint64_t kStillFrames = 30;
    mutable detail::CullGrid grid_;
    mutable std::vector<Renderer*> flat_;
    mutable std::vector<TransformWatch*> moved_;
    // The meshes the grid's renderers were filed with, their box then and how many use them.
    struct StillMesh {
        Bounds local;
        int users = 0;
    };
    mutable std::unordered_map<const Mesh*, StillMesh> stillMeshes_;
    mutable uint64_t meshSwaps_ = 0, meshReshapes_ = 0;
    // The grid's answer for the last few views: drawing asks again for the view the
    // visibility pass just culled, and gets it back while nothing filed or the view changed.
    struct GridHits {
        CullView view;
        bool listenersOnly = false;
        uint64_t gridVersion = 0, layerVersion = 0, listenerVersion = 0;
        std::vector<Renderer*> hits;
    };
    mutable std::vector<GridHits> gridHits_;
    mutable size_t nextGridHits_ = 0;
    uint64_t frame_ = 0;
    mutable uint64_t settledFrame_ = ~uint64_t(0);
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<WeakRef<GameObject>> pendingInvisible_;
    RenderSettingsData settings_;
    RenderStats stats_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GraphicsDevice> device_;
    DrawCollector collector_;
    std::vector<Renderer*> scratch_;
    struct ScreenText {
        std::string text;
        float x, y, pixels;  // centre, from the top-left
        Color color;
    };
    std::vector<ScreenText> screenTexts_;
    void DrawScreenTexts();
    int headlessWidth_ = 1280;
    int headlessHeight_ = 720;
    double lastPresent_ = 0;
    float frameDelta_ = 1.0f / 60.0f;
    float fpsAccum_ = 0;
    int fpsFrames_ = 0;
    // For FERNWICK_FRAME_STATS: frame to frame, work and drawing times of each frame, summed
    // up every kStatsFrames frames and when the window goes.
    static constexpr std::size_t kStatsFrames = 600;
    void LogFramePercentiles();
    FrameTimes frameTimes_, workTimes_, renderTimes_;
    bool inRender_ = false;
};

} // namespace engine

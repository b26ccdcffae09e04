#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <imgui.h>
#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/GpuGraveyard.h"
#include "engine/render/detail/UiDrawer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

RenderSystem::RenderSystem() { settings_.skybox = RenderSettings::CreateDefaultSkybox(); }

RenderSystem::~RenderSystem() {
    LogFramePercentiles();
    for (auto* r : renderers_) r->visible_ = false;
    device_.reset();
    window_.reset();
    detail::GpuGraveyard::SetCollecting(false);
}

RenderSystem& RenderSystem::Of(Engine& eng) { return eng.GetOrAddSystem<RenderSystem>(); }
RenderSystem& RenderSystem::Current() { return Of(Engine::Current()); }

template <class T> static void AddUnique(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T> static void Erase(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }

void RenderSystem::Add(Renderer* r) { AddUnique(renderers_, r); }
void RenderSystem::Remove(Renderer* r) {
    Erase(renderers_, r);
    if (r->visible_) {
        // A renderer that stops drawing is no longer seen; its object hears it at the next check.
        r->visible_ = false;
        pendingInvisible_.push_back(WeakRef<GameObject>(&r->gameObject()));
    }
}
void RenderSystem::Add(Camera* c) { AddUnique(cameras_, c); }
void RenderSystem::Remove(Camera* c) { Erase(cameras_, c); }
void RenderSystem::Add(Light* l) { AddUnique(lights_, l); }
void RenderSystem::Remove(Light* l) {
    Erase(lights_, l);
    if (settings_.sun == l) settings_.sun = nullptr;
}

Light* RenderSystem::sun() const {
    if (settings_.sun && settings_.sun->isActiveAndEnabled()) return settings_.sun;
    for (auto* l : lights_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

int RenderSystem::screenWidth() const { return window_ ? window_->drawableWidth() : headlessWidth_; }
int RenderSystem::screenHeight() const { return window_ ? window_->drawableHeight() : headlessHeight_; }
void RenderSystem::SetHeadlessScreenSize(int width, int height) {
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
    if (!window_) SyncScreen();
}

Engine* RenderSystem::OwnEngine() const {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& eng = Engine::Current();
    return eng.GetSystem<RenderSystem>() == this ? &eng : nullptr;
}

void RenderSystem::SyncScreen() {
    Engine* eng = OwnEngine();
    if (!eng) return;
    auto& es = eng->GetOrAddSystem<EventSystem>();
    int w = screenWidth(), h = screenHeight();
    if (es.screenWidth() != w || es.screenHeight() != h) es.SetScreenSize(w, h);
}

void RenderSystem::BeginFrame() {
    if (window_) return;
    // Headless, the UI's screen size (tests set it by hand) is the one cameras render at.
    Engine* eng = OwnEngine();
    auto* es = eng ? eng->GetSystem<EventSystem>() : nullptr;
    if (es) {
        headlessWidth_ = es->screenWidth();
        headlessHeight_ = es->screenHeight();
    }
}

void RenderSystem::CullFor(const Camera& camera, std::vector<Renderer*>& out, bool applyMask, bool listenersOnly) const {
    out.clear();
    Frustum fr = camera.GetFrustum();
    Vec3 eye = camera.transform().position();
    float scale = QualitySettings::current().drawDistanceScale;
    for (auto* r : renderers_) {
        if (!r->isActiveAndEnabled()) continue;
        if (listenersOnly && !r->gameObject().HasVisibilityListener()) continue;
        int layer = std::clamp(r->gameObject().layer(), 0, 31);
        if (applyMask && !(camera.cullingMask & (1u << layer))) continue;
        Bounds b = r->bounds();
        float limit = camera.layerCullDistances[layer] > 0 ? camera.layerCullDistances[layer] : camera.farClipPlane;
        limit *= scale;
        Vec3 closest = glm::clamp(eye, b.min(), b.max());
        if (math::SqrMagnitude(closest - eye) > limit * limit) continue;
        if (!fr.Intersects(b.center, b.extents)) continue;
        out.push_back(r);
    }
}

void RenderSystem::LateFrame() { UpdateVisibility(); }

void RenderSystem::UpdateVisibility() {
    // Seen by any enabled camera this frame. Without a window nothing is drawn, so only the
    // renderers whose object hears about visibility are tested.
    std::vector<char> seen(renderers_.size(), 0);
    bool listenersOnly = !HasWindow();
    for (auto* cam : cameras_) {
        if (!cam->isActiveAndEnabled()) continue;
        CullFor(*cam, scratch_, true, listenersOnly);
        for (auto* r : scratch_) r->seenMark_ = true;
    }
    for (size_t i = 0; i < renderers_.size(); ++i) {
        seen[i] = renderers_[i]->seenMark_ ? 1 : 0;
        renderers_[i]->seenMark_ = false;
    }
    std::vector<WeakRef<Renderer>> becameVisible, becameInvisible;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        bool now = seen[i] != 0;
        if (now == r->visible_) continue;
        r->visible_ = now;
        (now ? becameVisible : becameInvisible).push_back(r);
    }
    stats_.visibleRenderers = int(std::count(seen.begin(), seen.end(), 1));
    // Callbacks may enable, disable or destroy things: deliver after the scan.
    auto deliver = [](std::vector<WeakRef<Renderer>>& list, bool visible) {
        for (auto& ref : list) {
            Renderer* r = ref.Get();
            if (!r) continue;
            GameObject& go = r->gameObject();
            std::vector<Component*> comps;
            for (auto& c : go.components()) comps.push_back(c.get());
            for (auto* c : comps) {
                if (c->IsDestroyed()) continue;
                go.engine().Invoke(c, visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
                    if (visible)
                        c->OnBecameVisible();
                    else
                        c->OnBecameInvisible();
                });
            }
        }
    };
    for (auto& ref : std::exchange(pendingInvisible_, {})) {
        GameObject* go = ref.Get();
        if (!go || go->IsDestroyed()) continue;
        std::vector<Component*> comps;
        for (auto& c : go->components()) comps.push_back(c.get());
        for (auto* c : comps)
            if (!c->IsDestroyed()) go->engine().Invoke(c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
    deliver(becameInvisible, false);
    deliver(becameVisible, true);
}

bool RenderSystem::CreateWindow(const WindowSettings& s) {
    if (window_) return true;
    window_ = Window::Create(s);
    if (!window_) return false;
    detail::GpuGraveyard::SetCollecting(true);
    device_ = GraphicsDevice::Create();
    if (!device_) {
        Log::Error("RenderSystem: the graphics device could not start; running without a window");
        window_.reset();
        detail::GpuGraveyard::SetCollecting(false);
        return false;
    }
    device_->SetKeepFrames(s.keepFrames || s.hidden);
    window_->onStatsToggle = [this] { showStats = !showStats; };
    Log::Info("RenderSystem: " + std::to_string(screenWidth()) + "x" + std::to_string(screenHeight()) + " on " +
              device_->rendererName());
    lastPresent_ = Window::Now();
    SyncScreen();
    return true;
}

bool RenderSystem::HasWindow() const { return window_ != nullptr; }

void RenderSystem::CloseWindow() {
    LogFramePercentiles();
    device_.reset();
    window_.reset();
    detail::GpuGraveyard::SetCollecting(false);
}

bool RenderSystem::PumpEvents() {
    if (!window_) return true;
    bool open = window_->PumpEvents();
    // Resizes, fullscreen switches and display changes all show up as a new drawable size.
    SyncScreen();
    return open;
}

void RenderSystem::SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
}
bool RenderSystem::fullscreen() const { return window_ && window_->fullscreen(); }
std::string RenderSystem::deviceName() const { return device_ ? device_->rendererName() : std::string(); }
float RenderSystem::FrameDelta() const { return frameDelta_; }

void RenderSystem::DrawCamera(Camera& camera) {
    RenderTexture* target = camera.targetTexture.get();
    if (!device_) {
        if (target) {
            target->FillCpu(camera.backgroundColor);
            ++target->renderCount;
        }
        return;
    }
    CullFor(camera, scratch_, true);
    collector_.Clear();
    const QualityLevel& quality = QualitySettings::current();
    Vec3 eye = camera.transform().position();
    // Screen-height fraction covered by one metre at one metre away.
    float perMetre = camera.orthographic ? 0.0f : 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    for (auto* r : scratch_) {
        Bounds b = r->bounds();
        float d = math::Distance(glm::clamp(eye, b.min(), b.max()), eye);
        float size = 2 * std::max({b.extents.x, b.extents.y, b.extents.z});
        float screen = d > 0 && perMetre > 0 ? size * perMetre / d : 1e9f;
        if (r->cullWhenSmall && screen < quality.smallObjectCull) continue;
        size_t first = collector_.items.size();
        r->Collect(collector_, camera);
        for (size_t i = first; i < collector_.items.size(); ++i) {
            DrawItem& item = collector_.items[i];
            item.distance = d;
            if (screen < quality.smallShadowCull) item.castShadows = false;
        }
    }

    ViewDesc v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.cameraPosition = camera.transform().position();
    v.cameraForward = camera.transform().forward();
    v.farClip = camera.farClipPlane;
    v.fieldOfView = camera.fieldOfView;
    v.aspect = camera.aspect();
    v.width = camera.pixelWidth();
    v.height = camera.pixelHeight();
    v.clear = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.fog = camera.allowFog;
    v.settings = &settings_;
    v.quality = QualitySettings::current();
    v.time = Engine::Current().TimeData().time;
    if (Light* l = sun()) {
        v.hasSun = true;
        v.sunDirection = l->direction();
        v.sunColor = l->color;
        v.sunIntensity = l->intensity;
        v.sunShadows = l->shadows != LightShadows::None && v.quality.shadows;
        v.shadowStrength = l->shadowStrength;
    }
    device_->RenderView(v, collector_, target);
    if (!target) {
        for (auto& t : collector_.texts) {
            Vec3 sp = camera.WorldToScreenPoint(t.position);
            if (sp.z <= camera.nearClipPlane) continue;
            // Height in pixels of a world-space line at that depth.
            float px = t.height / (2 * sp.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f)) * float(v.height);
            if (camera.orthographic) px = t.height / (2 * camera.orthographicSize) * float(v.height);
            if (px < 2) continue;
            screenTexts_.push_back({t.text, sp.x, float(v.height) - sp.y, std::min(px, 400.0f), t.color});
        }
    }
    const auto& ds = device_->stats();
    stats_.drawCalls = ds.drawCalls;
    stats_.instances = ds.instances;
    stats_.triangles = ds.triangles;
    if (target) ++target->renderCount;
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (inRender_) return;
    inRender_ = true;
    DrawCamera(camera);
    inRender_ = false;
}

void RenderSystem::Present() {
    if (!window_ || !device_) return;
    double start = Window::Now();
    inRender_ = true;
    screenTexts_.clear();
    device_->BeginFrame();
    std::vector<Camera*> order;
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    int drawCalls = 0, instances = 0, triangles = 0;
    bool drewScreen = false;
    for (auto* c : order) {
        DrawCamera(*c);
        drawCalls += stats_.drawCalls;
        instances += stats_.instances;
        triangles += stats_.triangles;
        if (!c->targetTexture) drewScreen = true;
    }
    if (!drewScreen) {
        // No camera on screen: clear it so stale pixels never show.
        ViewDesc v;
        v.width = screenWidth();
        v.height = screenHeight();
        v.clear = CameraClearFlags::SolidColor;
        v.background = Color::Black();
        v.settings = &settings_;
        DrawCollector none;
        device_->RenderView(v, none, nullptr);
    }
    stats_.drawCalls = drawCalls;
    stats_.instances = instances;
    stats_.triangles = triangles;
    inRender_ = false;

    int sw = screenWidth(), sh = screenHeight();
    device_->BindScreenTarget(sw, sh);
    window_->BeginUi();
    DrawScreenTexts();
    if (drawUi)
        if (Engine* eng = OwnEngine()) detail::UiDrawer::Draw(*eng, *device_, sw, sh);
    if (drawOverlay) drawOverlay(sw, sh);
    if (showStats) DrawStatsOverlay();
    window_->EndUi();
    device_->DrawUi(ImGui::GetDrawData());
    device_->BlitScreenToWindow(sw, sh);
    window_->Swap();

    // Work ends here: what follows is waiting for the frame's turn.
    double worked = Window::Now();
    window_->PaceFrame(lastPresent_);
    double now = Window::Now();
    stats_.cpuMs = float(worked - start) * 1000.0f;
    stats_.workMs = lastPresent_ > 0 ? float(worked - lastPresent_) * 1000.0f : stats_.cpuMs;
    float dt = float(now - lastPresent_);
    lastPresent_ = now;
    frameDelta_ = std::clamp(dt, 0.0f, 0.1f);
    fpsAccum_ += dt;
    ++fpsFrames_;
    // FERNWICK_FRAME_STATS=1 logs the frame times (measuring a build without the overlay).
    static const bool logStats = std::getenv("FERNWICK_FRAME_STATS") != nullptr;
    if (logStats) {
        frameTimes_.Add(dt * 1000.0f);
        workTimes_.Add(stats_.workMs);
        renderTimes_.Add(stats_.cpuMs);
    }
    if (fpsAccum_ >= 0.5f) {
        stats_.fps = float(fpsFrames_) / fpsAccum_;
        stats_.frameMs = 1000.0f * fpsAccum_ / float(fpsFrames_);
        if (logStats) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "RenderSystem: %.1f fps, %.2f ms a frame (work %.2f ms, render %.2f ms), %d draws of %d "
                          "instances, %d tris",
                          stats_.fps, stats_.frameMs, stats_.workMs, stats_.cpuMs, stats_.drawCalls, stats_.instances,
                          stats_.triangles);
            Log::Info(line);
        }
        fpsAccum_ = 0;
        fpsFrames_ = 0;
    }
    // Percentiles want more frames than the half-second line.
    if (logStats && frameTimes_.size() >= kStatsFrames) LogFramePercentiles();
}

void RenderSystem::LogFramePercentiles() {
    if (frameTimes_.size() == 0) return;
    const FramePercentiles f = frameTimes_.Take(), w = workTimes_.Take(), r = renderTimes_.Take();
    char line[300];
    std::snprintf(line, sizeof line,
                  "RenderSystem: %d frames: frame p50 %.2f p95 %.2f p99 %.2f ms; work (without the pacing wait) "
                  "p50 %.2f p95 %.2f p99 %.2f ms; render p50 %.2f p95 %.2f p99 %.2f ms",
                  f.frames, f.p50, f.p95, f.p99, w.p50, w.p95, w.p99, r.p50, r.p95, r.p99);
    Log::Info(line);
}

void RenderSystem::DrawScreenTexts() {
    if (!device_) return;
    for (auto& t : screenTexts_) {
        // A dark outline keeps popups readable on bright ground.
        Color outline{0, 0, 0, std::clamp(t.color.a, 0.f, 1.f) * 0.63f};
        detail::UiDrawer::DrawLabel(*device_, t.text, t.x, t.y, FontAtlas::ClampPixels(t.pixels), t.color, outline);
    }
}

void RenderSystem::DrawStatsOverlay() {
    char line[256];
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms  (render %.2f ms)\n%d draws  %d instances  %d tris  %d visible",
                  stats_.fps, stats_.frameMs, stats_.cpuMs, stats_.drawCalls, stats_.instances, stats_.triangles,
                  stats_.visibleRenderers);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImVec2 size = ImGui::CalcTextSize(line);
    dl->AddRectFilled(ImVec2(6, 6), ImVec2(14 + size.x, 14 + size.y), IM_COL32(0, 0, 0, 160), 4);
    dl->AddText(ImVec2(10, 10), IM_COL32(255, 255, 255, 255), line);
}

bool RenderSystem::ReadTarget(RenderTexture* target, int x, int y, int w, int h, std::vector<uint8_t>& dest) {
    if (!device_) return false;
    return device_->ReadPixels(target, x, y, w, h, dest, screenHeight());
}

std::vector<uint8_t> RenderSystem::ReadScreen(int& width, int& height) {
    std::vector<uint8_t> px;
    width = height = 0;
    if (!device_) return px;
    width = screenWidth();
    height = screenHeight();
    if (!device_->ReadPixels(nullptr, 0, 0, width, height, px, height)) {
        Log::Error("RenderSystem: the window does not keep its frames, so there is none to read (open it with "
                   "keepFrames)");
        width = height = 0;
        px.clear();
    }
    return px;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = ReadScreen(w, h);
    if (px.empty()) {
        Log::Error("RenderSystem: no picture to save to " + path + " (no window)");
        return false;
    }
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < h; ++y) std::copy_n(&px[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
        Log::Error("RenderSystem: could not write " + path);
        return false;
    }
    Log::Info("RenderSystem: screenshot saved to " + path);
    return true;
}

} // namespace engine

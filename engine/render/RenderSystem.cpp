/*
 * Keeps the scene's renderers, cameras and lights, works out which renderers each camera sees, and
 * draws them when there is a window. LateFrame advances the frame counter and runs the visibility
 * pass; Present then culls and draws each enabled camera, adds the UI and overlays, and waits for
 * the frame's turn. Both go through CullFor, which first lets RefreshGrid move renderers between a
 * flat list, tested one by one, and a grid for those that stand still. Without a window the same
 * visibility callbacks run, and rendering a camera only fills its target's colour.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <imgui.h>
#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/GpuGraveyard.h"
#include "engine/render/detail/UiDrawer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

RenderSystem::RenderSystem() { settings_.skybox = RenderSettings::CreateDefaultSkybox(); }

// Renderers may outlive the system, so each is detached first: Unfile takes back the watch that
// points at moved_, and the cleared flags make a later Remove do nothing. The device goes before
// the window it draws into.
RenderSystem::~RenderSystem() {
    LogFramePercentiles();
    for (auto* r : renderers_) {
        Unfile(r);
        r->visible_ = r->registered_ = r->listening_ = false;
        r->flatSlot_ = -1;
    }
    device_.reset();
    window_.reset();
    detail::GpuGraveyard::SetCollecting(false);
}

RenderSystem& RenderSystem::Of(Engine& eng) { return eng.GetOrAddSystem<RenderSystem>(); }
RenderSystem& RenderSystem::Current() { return Of(Engine::Current()); }

// The search is linear, and a second registration of the same pointer is ignored. Appending keeps
// registration order, which decides the default sun and the order of cameras with equal depth.
template <class T> static void AddUnique(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// Keeps the order of the remaining entries, unlike the swap in FlatErase; a pointer that is not in
// the list changes nothing.
template <class T> static void Erase(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }

void RenderSystem::Add(Renderer* r) {
    if (r->registered_) return;
    r->registered_ = true;
    // Numbers grow and are not reused, so a renderer that is removed and added again hears its
    // callbacks after those registered before that.
    r->order_ = nextOrder_++;
    renderers_.push_back(r);
    // A new renderer starts in the flat list and has to earn its place in the grid by standing
    // still.
    FlatAdd(r);
    if (r->gameObject().HasVisibilityListener()) {
        r->listening_ = true;
        listeners_.push_back(r);
    }
}
// The three flags are checked apart, so a second call does nothing. A registered renderer is
// either filed in the grid or in the flat list; Unfile and FlatErase each return early when it is
// not in theirs, so both can be called.
void RenderSystem::Remove(Renderer* r) {
    if (r->registered_) {
        r->registered_ = false;
        Erase(renderers_, r);
        Unfile(r);
        FlatErase(r);
    }
    if (r->listening_) {
        r->listening_ = false;
        Erase(listeners_, r);
    }
    if (r->visible_) {
        // A renderer that stops drawing is no longer seen; its object hears it at the next check.
        r->visible_ = false;
        // shown_ has to hold exactly the renderers with visible_ set, or the next visibility pass
        // would compare against a stale pointer.
        Erase(shown_, r);
        // The object is remembered, not the renderer, because the renderer may be gone by the time
        // the callback is delivered. The weak reference covers the object going too.
        pendingInvisible_.push_back(WeakRef<GameObject>(&r->gameObject()));
    }
}
void RenderSystem::Add(Camera* c) { AddUnique(cameras_, c); }
void RenderSystem::Remove(Camera* c) { Erase(cameras_, c); }
void RenderSystem::Add(Light* l) { AddUnique(lights_, l); }
void RenderSystem::Remove(Light* l) {
    Erase(lights_, l);
    // Keeps settings_ from pointing at a light that has left. Adding the light again does not
    // bring the choice back; it then counts as one of the candidates in sun().
    if (settings_.sun == l) settings_.sun = nullptr;
}

// An explicit sun that is not active is passed over, not treated as "no sun": the first active
// light in registration order takes its place. Null means no light is active.
Light* RenderSystem::sun() const {
    if (settings_.sun && settings_.sun->isActiveAndEnabled()) return settings_.sun;
    for (auto* l : lights_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

int RenderSystem::screenWidth() const { return window_ ? window_->drawableWidth() : headlessWidth_; }
int RenderSystem::screenHeight() const { return window_ ? window_->drawableHeight() : headlessHeight_; }
// Sizes below 1 become 1. SyncScreen hands the new size to the UI at once; otherwise the next
// BeginFrame would overwrite it with the UI's old one. With a window open the values are only
// stored, since the window's size counts.
void RenderSystem::SetHeadlessScreenSize(int width, int height) {
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
    if (!window_) SyncScreen();
}

// The system keeps no pointer to its engine, so it asks whether the current engine's render system
// is this one. GetSystem is used because a mere question should not add a system.
Engine* RenderSystem::OwnEngine() const {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& eng = Engine::Current();
    return eng.GetSystem<RenderSystem>() == this ? &eng : nullptr;
}

// Pushes the size from the renderer to the UI, the opposite way to BeginFrame. SetScreenSize is
// called only on a real change, so this can run at every event pump.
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

// A layer distance of 0 or less means the far clip plane is used. The quality scale applies to
// both: with a far plane of 1000, a layer distance of 50 and a scale of 0.5, that layer's limit is
// 25 and limitSq holds 625, which spares Passes a square root.
RenderSystem::CullView RenderSystem::MakeView(const Camera& camera, bool applyMask) {
    CullView v;
    v.frustum = camera.GetFrustum();
    v.eye = camera.transform().position();
    v.mask = applyMask ? camera.cullingMask : 0xffffffffu;
    float scale = QualitySettings::current().drawDistanceScale;
    for (int layer = 0; layer < 32; ++layer) {
        float limit = camera.layerCullDistances[layer] > 0 ? camera.layerCullDistances[layer] : camera.farClipPlane;
        limit *= scale;
        v.limitSq[layer] = limit * limit;
    }
    return v;
}

// The tests run from cheap to costly: layer mask, distance, frustum. Distance is taken to the
// nearest point of the box, so a large object is kept while any part is in range, and an eye
// inside the box gives 0. For example, a box whose nearest point is 3 away gives 9, which fails a
// limit of 2 (squared 4) and passes a limit of 5 (squared 25).
bool RenderSystem::Passes(const CullView& v, const Renderer& r, const Bounds& b) {
    int layer = std::clamp(r.gameObject().layer(), 0, 31);
    if (!(v.mask & (1u << layer))) return false;
    Vec3 closest = glm::clamp(v.eye, b.min(), b.max());
    if (math::SqrMagnitude(closest - v.eye) > v.limitSq[layer]) return false;
    return v.frustum.Intersects(b.center, b.extents);
}

// The result replaces what out held. Grid hits come first and flat renderers after them, so the
// order is not that of registration. The method is const but refreshes the grid and its remembered
// answers, which are mutable.
void RenderSystem::CullFor(const Camera& camera, std::vector<Renderer*>& out, bool applyMask, bool listenersOnly) const {
    out.clear();
    RefreshGrid();
    CullView v = MakeView(camera, applyMask);
    // The grid's columns are tested against the farthest distance any layer of the mask reaches.
    float reachSq = 0;
    // The negated comparison also lets a NaN limit through, and that becomes an infinite reach.
    // This matches Passes, where a distance compared with NaN is never greater and so never culls;
    // a plain maximum could make the grid skip columns that Passes would accept.
    for (int layer = 0; layer < 32; ++layer)
        if ((v.mask & (1u << layer)) && !(v.limitSq[layer] <= reachSq))
            reachSq = std::isnan(v.limitSq[layer]) ? INFINITY : v.limitSq[layer];
    // A filed renderer's box is the one it was filed under (anything that changes it takes
    // the renderer out first).
    auto consider = [&](Renderer* r, const Bounds& b) {
        if (!r->isActiveAndEnabled()) return;
        if (listenersOnly && !r->gameObject().HasVisibilityListener()) return;
        if (Passes(v, *r, b)) out.push_back(r);
    };
    // Filed renderers are enabled ones (OnDisable takes them out) and their boxes are fixed,
    // so the grid's answer stays right while the view, the filing, layers and listeners do.
    auto sameAs = [&](const GridHits& h) {
        // The bytes must match exactly, so the smallest camera movement counts as a new view. A
        // false mismatch costs only another query. The remembered hits are raw pointers, so
        // removing a filed renderer has to change the grid's version.
        return h.listenersOnly == listenersOnly && h.gridVersion == grid_.version() &&
               h.layerVersion == GameObject::LayerVersion() &&
               (!listenersOnly || h.listenerVersion == GameObject::VisibilityListenerVersion()) &&
               std::memcmp(&h.view, &v, sizeof v) == 0;
    };
    auto known = std::find_if(gridHits_.begin(), gridHits_.end(), sameAs);
    if (known == gridHits_.end()) {
        constexpr size_t kViews = 4;
        if (gridHits_.size() < kViews) {
            gridHits_.emplace_back();
            known = gridHits_.end() - 1;
        } else {
            // Slots are replaced in turn: 0, 1, 2, 3, then 0 again. Five or more different views
            // asked for in the same rotation push each other out before they are reused, so raise
            // kViews if that many cameras are common.
            known = gridHits_.begin() + std::ptrdiff_t(nextGridHits_++ % kViews);
        }
        known->hits.clear();
        grid_.Query(v.frustum, v.eye, reachSq, [&](Renderer* r, const Bounds& b) {
            consider(r, b);
            // consider appends only what passes, so finding r at the end of out means it was just
            // accepted and belongs in the remembered answer.
            if (!out.empty() && out.back() == r) known->hits.push_back(r);
        });
        known->view = v;
        known->listenersOnly = listenersOnly;
        known->gridVersion = grid_.version();
        known->layerVersion = GameObject::LayerVersion();
        known->listenerVersion = GameObject::VisibilityListenerVersion();
    } else {
        out.insert(out.end(), known->hits.begin(), known->hits.end());
    }
    // Flat renderers may move or change shape at any time, so their current bounds are read on
    // each call and their results are not remembered.
    for (auto* r : flat_) consider(r, r->bounds());
}

// Uses neither the grid nor remembered answers. The results come in registration order, so compare
// them with CullFor's as sets.
void RenderSystem::CullEveryRenderer(const Camera& camera, std::vector<Renderer*>& out, bool applyMask) const {
    out.clear();
    CullView v = MakeView(camera, applyMask);
    for (auto* r : renderers_)
        if (r->isActiveAndEnabled() && Passes(v, *r, r->bounds())) out.push_back(r);
}

// Starts the standstill count from the current transform version and frame. The renderer must not
// be in the list already, since flatSlot_ holds a single index.
void RenderSystem::FlatAdd(Renderer* r) const {
    r->flatSlot_ = int(flat_.size());
    flat_.push_back(r);
    r->stillVersion_ = r->transform().version();
    r->stillSince_ = frame_;
}

// Removes in constant time by moving the last entry into the gap and correcting its slot. When r
// is itself the last entry it is moved onto itself, so its own slot is set to -1 only at the end.
void RenderSystem::FlatErase(Renderer* r) const {
    if (r->flatSlot_ < 0) return;
    size_t at = size_t(r->flatSlot_);
    flat_[at] = flat_.back();
    flat_[at]->flatSlot_ = int(at);
    flat_.pop_back();
    r->flatSlot_ = -1;
}

// A renderer can be filed with no mesh; the null key in stillMeshes_ then compares as a default
// box.
static Bounds LocalOf(const Mesh* m) { return m ? m->bounds() : Bounds{}; }
static bool Same(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// Leaves the renderer in neither place, so the caller has to FlatAdd it or let it go. The mesh
// entry is dropped with its last user, so stillMeshes_ keeps no pointer to a mesh that no filed
// renderer uses.
void RenderSystem::Unfile(Renderer* r) const {
    if (r->gridSlot_ < 0) return;
    grid_.Erase(r);
    r->transform().RemoveWatch(&r->gridWatch_);
    auto it = stillMeshes_.find(r->gridMesh_);
    if (it != stillMeshes_.end() && --it->second.users <= 0) stillMeshes_.erase(it);
}

// Runs at the start of CullFor and in a fixed order: send back what moved, then what changed mesh,
// then what sits on a reshaped mesh, and only then file what has settled. The first three run on
// every call, so a change between two culls of one frame is noticed; settling runs once a frame.
void RenderSystem::RefreshGrid() const {
    auto refile = [this](Renderer* r) {
        Unfile(r);
        FlatAdd(r);
    };
    // Moved since it was filed: back to the flat list to settle again.
    for (auto* w : std::exchange(moved_, {})) refile(static_cast<Renderer*>(w->owner));
    // Some renderer got another mesh: find which (first, so no mesh below is one let go of).
    if (meshSwaps_ != MeshSlot::Changes()) {
        meshSwaps_ = MeshSlot::Changes();
        // The counter only says that some mesh slot changed, so each filed renderer is checked.
        // refile erases from the grid during the walk, which ForEach has to allow.
        grid_.ForEach([&](Renderer* r) {
            const Mesh* m = nullptr;
            if (!r->StillShape(m) || m != r->gridMesh_) refile(r);
        });
    }
    // Some mesh got another box: only the users of the meshes filed here matter.
    if (meshReshapes_ != Mesh::BoundsChanges()) {
        meshReshapes_ = Mesh::BoundsChanges();
        // The meshes are collected first because refile can erase entries of stillMeshes_, which
        // would break a loop running over that map.
        std::vector<const Mesh*> reshaped;
        for (auto& entry : stillMeshes_)
            if (!Same(LocalOf(entry.first), entry.second.local)) reshaped.push_back(entry.first);
        if (!reshaped.empty())
            grid_.ForEach([&](Renderer* r) {
                if (std::find(reshaped.begin(), reshaped.end(), r->gridMesh_) != reshaped.end()) refile(r);
            });
    }
    if (settledFrame_ == frame_) return;
    settledFrame_ = frame_;
    // Goes backwards because FlatErase fills the gap with the last entry. That entry has already
    // been looked at, so none is skipped.
    for (size_t i = flat_.size(); i-- > 0;) {
        Renderer* r = flat_[i];
        unsigned version = r->transform().version();
        if (version != r->stillVersion_) {
            r->stillVersion_ = version;
            r->stillSince_ = frame_;
            continue;
        }
        const Mesh* shape = nullptr;
        // With kStillFrames at 30, a renderer whose transform last changed at frame 100 can be
        // filed from frame 130. If StillShape says no, it stays in the flat list and is asked
        // again next frame.
        if (frame_ - r->stillSince_ < kStillFrames || !r->StillShape(shape)) continue;
        if (!grid_.Insert(r, r->bounds())) {
            // Restarting the count makes a refused renderer wait another kStillFrames frames
            // instead of trying the insertion each frame.
            r->stillSince_ = frame_;  // too big for the grid; asked again a while later
            continue;
        }
        FlatErase(r);
        r->gridMesh_ = shape;
        auto& use = stillMeshes_[shape];
        // The first user records the mesh's box and later ones share it. The reshape check above
        // compares against this copy, so it has to be taken at filing time.
        if (use.users++ == 0) use.local = LocalOf(shape);
        r->gridWatch_ = TransformWatch{&moved_, r, false};
        r->transform().AddWatch(&r->gridWatch_);
    }
}

// The counter moves first, so the visibility pass settles renderers for the new frame. Present's
// later culls see the same number and skip that step.
void RenderSystem::LateFrame() {
    ++frame_;
    UpdateVisibility();
}

// Add covers objects that already listen when their renderer registers; this rebuild covers those
// that gain or lose a listener afterwards. Old flags are cleared first so that listening_ matches
// membership of listeners_, which Remove depends on.
void RenderSystem::RefreshListeners() {
    if (listenerVersion_ == GameObject::VisibilityListenerVersion()) return;
    listenerVersion_ = GameObject::VisibilityListenerVersion();
    for (auto* r : listeners_) r->listening_ = false;
    listeners_.clear();
    for (auto* r : renderers_)
        if (r->gameObject().HasVisibilityListener()) {
            r->listening_ = true;
            listeners_.push_back(r);
        }
}

// Compares this frame's seen renderers with the last set shown. If A and B were shown and B and C
// are seen now, C turns on, A turns off and B hears nothing. All flags and lists are updated
// before the first callback, so callbacks find a consistent state.
void RenderSystem::UpdateVisibility() {
    // Seen by any enabled camera this frame.
    seen_.clear();
    auto mark = [this](Renderer* r) {
        // The mark keeps a renderer seen by several cameras from entering seen_ twice, and later
        // tells which shown renderers were missed. It has to be cleared again before the pass
        // ends.
        if (r->seenMark_) return;
        r->seenMark_ = true;
        seen_.push_back(r);
    };
    if (HasWindow()) {
        for (auto* cam : cameras_) {
            if (!cam->isActiveAndEnabled()) continue;
            CullFor(*cam, scratch_, true);
            for (auto* r : scratch_) mark(r);
        }
    } else {
        // Nothing is drawn, so only the renderers whose object hears about visibility are
        // tested: each box once, against the cameras until one sees it.
        RefreshListeners();
        views_.clear();
        for (auto* cam : cameras_)
            if (cam->isActiveAndEnabled()) views_.push_back(MakeView(*cam, true));
        if (!views_.empty())
            for (auto* r : listeners_) {
                if (!r->isActiveAndEnabled()) continue;
                Bounds b = r->bounds();
                for (auto& v : views_)
                    if (Passes(v, *r, b)) {
                        mark(r);
                        break;
                    }
            }
    }
    std::vector<Renderer*> turnedOn, turnedOff;
    for (auto* r : seen_)
        if (!r->visible_) turnedOn.push_back(r);
    for (auto* r : shown_)
        if (!r->seenMark_) turnedOff.push_back(r);
    for (auto* r : turnedOn) r->visible_ = true;
    for (auto* r : turnedOff) r->visible_ = false;
    for (auto* r : seen_) r->seenMark_ = false;
    std::swap(shown_, seen_);
    // Without a window only listeners are tested, so the count then covers only them.
    stats_.visibleRenderers = int(shown_.size());
    // Objects hear in the order their renderers were registered.
    auto byOrder = [](const Renderer* a, const Renderer* b) { return a->order_ < b->order_; };
    std::sort(turnedOn.begin(), turnedOn.end(), byOrder);
    std::sort(turnedOff.begin(), turnedOff.end(), byOrder);
    // Weak references are needed because one object's callback may destroy a renderer further down
    // the list.
    std::vector<WeakRef<Renderer>> becameVisible(turnedOn.begin(), turnedOn.end());
    std::vector<WeakRef<Renderer>> becameInvisible(turnedOff.begin(), turnedOff.end());
    // Callbacks may enable, disable or destroy things: deliver after the scan.
    auto deliver = [](std::vector<WeakRef<Renderer>>& list, bool visible) {
        for (auto& ref : list) {
            Renderer* r = ref.Get();
            if (!r) continue;
            GameObject& go = r->gameObject();
            std::vector<Component*> comps;
            // The pointers are copied because a callback may add or remove components, which would
            // upset a loop over the object's own list.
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
    // Taken out first, so a renderer disabled by one of these callbacks is queued for the next
    // check. These go before the rest: an object whose renderer was switched off and on again
    // between two checks hears OnBecameInvisible and then OnBecameVisible.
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

// With a window already open this returns true and ignores the new settings. Collecting is
// switched on before the device exists and off again if the device fails, so a failed start leaves
// the system headless as before.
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
    // ReadScreen and SaveScreenshot depend on kept frames; a hidden window keeps them whatever the
    // setting says.
    device_->SetKeepFrames(s.keepFrames || s.hidden);
    window_->onStatsToggle = [this] { showStats = !showStats; };
    Log::Info("RenderSystem: " + std::to_string(screenWidth()) + "x" + std::to_string(screenHeight()) + " on " +
              device_->rendererName());
    // Gives the first Present a sensible starting point; from 0 its frame time would span the
    // clock's whole reading.
    lastPresent_ = Window::Now();
    SyncScreen();
    return true;
}

bool RenderSystem::HasWindow() const { return window_ != nullptr; }

// Registrations stay, and the system carries on headless. The next BeginFrame takes its size from
// the UI.
void RenderSystem::CloseWindow() {
    LogFramePercentiles();
    device_.reset();
    window_.reset();
    detail::GpuGraveyard::SetCollecting(false);
}

// Headless this returns true, so a loop that runs on it does not end by itself.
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

// Uses scratch_, collector_ and stats_, which are shared by all cameras, so it must not be entered
// again while it runs; RenderCamera and Present guard it with inRender_. Without a device it only
// fills the target and counts the render.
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
        // Collect may append any number of items, or none; remembering the start lets the loop
        // below touch only this renderer's.
        size_t first = collector_.items.size();
        r->Collect(collector_, camera);
        for (size_t i = first; i < collector_.items.size(); ++i) {
            DrawItem& item = collector_.items[i];
            item.distance = d;
            // Small objects can lose their shadow while still being drawn.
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
        // Only cameras that draw to the screen leave texts, since DrawScreenTexts paints them over
        // the finished picture after all cameras are done.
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
    // These describe this one camera; Present adds them up across cameras and writes the totals
    // back.
    stats_.drawCalls = ds.drawCalls;
    stats_.instances = ds.instances;
    stats_.triangles = ds.triangles;
    if (target) ++target->renderCount;
}

// A call made while something is already rendering returns without drawing, because the shared
// lists are in use.
void RenderSystem::RenderCamera(Camera& camera) {
    if (inRender_) return;
    inRender_ = true;
    DrawCamera(camera);
    inRender_ = false;
}

// Draws cameras, then texts, UI and overlays, and swaps before pacing, so the wait does not delay
// the picture. Does nothing headless, which also leaves FrameDelta at its last value.
void RenderSystem::Present() {
    if (!window_ || !device_) return;
    double start = Window::Now();
    inRender_ = true;
    screenTexts_.clear();
    device_->BeginFrame();
    std::vector<Camera*> order;
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled()) order.push_back(c);
    // Cameras with a target texture go first whatever their depth, so screen cameras can use this
    // frame's textures. Within each group lower depth draws first, and the stable sort keeps
    // registration order for ties.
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
    // The draw data is fetched after EndUi, so it includes the texts, UI and overlays queued since
    // BeginUi.
    device_->DrawUi(ImGui::GetDrawData());
    device_->BlitScreenToWindow(sw, sh);
    window_->Swap();

    // Work ends here: what follows is waiting for the frame's turn.
    double worked = Window::Now();
    window_->PaceFrame(lastPresent_);
    double now = Window::Now();
    stats_.cpuMs = float(worked - start) * 1000.0f;
    // If the last frame ended at 1.000 s, Present began at 1.006, work ended at 1.010 and pacing
    // at 1.017, then cpuMs is 4, workMs is 10 and the frame time is 17 ms.
    stats_.workMs = lastPresent_ > 0 ? float(worked - lastPresent_) * 1000.0f : stats_.cpuMs;
    float dt = float(now - lastPresent_);
    lastPresent_ = now;
    // After a 2 s stall the game is told 0.1 s, which bounds the jump in its step. The statistics
    // below use the unclamped time.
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
    // Averages over at least half a second to keep the readout steady: 30 frames in 0.5 s give 60
    // fps and 16.67 ms.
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

// Also called when the window closes and on destruction, so a run shorter than kStatsFrames still
// gets its line. The three series receive their samples together, so checking one for emptiness is
// enough.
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
    // The text starts at 10 and the box runs from 6 to 14 plus the text's size, leaving a margin
    // of 4 pixels on each side.
    dl->AddRectFilled(ImVec2(6, 6), ImVec2(14 + size.x, 14 + size.y), IM_COL32(0, 0, 0, 160), 4);
    dl->AddText(ImVec2(10, 10), IM_COL32(255, 255, 255, 255), line);
}

bool RenderSystem::ReadTarget(RenderTexture* target, int x, int y, int w, int h, std::vector<uint8_t>& dest) {
    if (!device_) return false;
    return device_->ReadPixels(target, x, y, w, h, dest, screenHeight());
}

// On failure the size is 0 by 0 and the result is empty, so callers can test either.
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
    // ReadScreen gives the bottom row first and PNG wants the top row first. With 3 rows, output
    // row 0 comes from row 2, row 1 stays and row 2 comes from row 0.
    for (int y = 0; y < h; ++y) std::copy_n(&px[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
        Log::Error("RenderSystem: could not write " + path);
        return false;
    }
    Log::Info("RenderSystem: screenshot saved to " + path);
    return true;
}

} // namespace engine

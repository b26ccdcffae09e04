#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

static Engine* g_current = nullptr;

Engine::Engine(EngineConfig config) : config_(config), rng_(config.seed) {
    previous_ = g_current;
    g_current = this;
    time_.fixedDeltaTime = config.fixedDeltaTime > 1e-4f ? config.fixedDeltaTime : 0.02f;
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    persistent->engine_ = this;
    persistent->loaded_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    activeScene_ = CreateScene("Untitled");
}

Engine::~Engine() {
    if (!shutDown_) {
        // No OnApplicationQuit here: a test tearing down is not a quit.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->transform().parent()) roots.push_back(o.get());
        DestroyNow(roots, {});
    }
    routines_.clear();
    objects_.clear();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::ReportException(const Component* c, const char* what, const char* message) {
    Log::Error("Exception in " + DescribeOwner(c) + " " + what + ": " + message);
}

std::string Engine::DescribeOwner(const Component* c) const {
    if (!c) return "(no component)";
    std::string obj = c->gameObject_ ? c->gameObject_->name() : std::string("?");
    return "'" + obj + "' (" + c->TypeName() + ")";
}

// ---- frame ----

void Engine::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    auto& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.timeTicks += TimeState::ToTicks(t.deltaTime);
    t.unscaledTimeTicks += TimeState::ToTicks(dt);
    t.time = TimeState::ToSeconds(t.timeTicks);
    t.unscaledTime = TimeState::ToSeconds(t.unscaledTimeTicks);

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    ProcessSceneOps();
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= t.fixedDeltaTime && steps < config_.maxFixedSteps) {
        t.inFixedStep = true;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
    }
    if (steps == config_.maxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, t.fixedDeltaTime);

    {
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "Update", [c] { c->Update(); });
        }
    }
    TickRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    {
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();

    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(delayed_, [&](const DelayedDestroy& d) {
            if (!d.life->alive) return true;
            if (t.timeTicks >= d.at) {
                due.push_back(d);
                return true;
            }
            return false;
        });
        for (auto& d : due) {
            if (d.object) Destroy(d.object);
            else Destroy(d.component);
        }
    }
    ProcessDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

// ---- lifecycle ----

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    ++componentEpoch_;
}

void Engine::Sync(Component* c) {
    if (batchDepth_ > 0) {
        pendingSync_.push_back(c);
        return;
    }
    for (int guard = 0; guard < 8; ++guard) {
        if (c->destroyed_ || !c->gameObject_) return;
        bool active = c->gameObject_->activeInHierarchy_;
        if (active && !c->awoken_) {
            c->awoken_ = true;
            Invoke(c, "Awake", [c] { c->Awake(); });
            continue;
        }
        bool desired = active && c->enabled_ && c->awoken_;
        if (desired && !c->enabledState_) {
            c->enabledState_ = true;
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                pendingStart_.push_back(c);
            }
            Invoke(c, "OnEnable", [c] { c->OnEnable(); });
            continue;
        }
        if (!desired && c->enabledState_) {
            c->enabledState_ = false;
            StopAllRoutines(c);
            Invoke(c, "OnDisable", [c] { c->OnDisable(); });
            continue;
        }
        return;
    }
}

void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    while (!pendingSync_.empty()) {
        auto list = std::move(pendingSync_);
        pendingSync_.clear();
        std::sort(list.begin(), list.end(), [](Component* a, Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            return a->sequence_ < b->sequence_;
        });
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (auto* c : list) Sync(c);
    }
}

void Engine::OnObjectDeactivated(GameObject& o) {
    for (auto& c : o.components_) StopAllRoutines(c.get());
}

void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            return a->sequence_ < b->sequence_;
        });
        for (auto* c : list) {
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_) continue;
            if (!c->enabledState_) continue;  // queued again at its next OnEnable
            c->started_ = true;
            Invoke(c, "Start", [c] { c->Start(); });
        }
    }
}

// ---- objects ----

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : activeScene_;
    auto obj = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        delayed_.push_back({object, nullptr, object->Life(), time_.timeTicks + TimeState::ToTicks(delay)});
        return;
    }
    object->destroyRequested_ = true;
    destroyObjects_.push_back(object);
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->IsDestroyed()) return;
    if (delay > 0) {
        delayed_.push_back({nullptr, component, component->Life(), time_.timeTicks + TimeState::ToTicks(delay)});
        return;
    }
    component->destroyRequested_ = true;
    destroyComponents_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    std::vector<GameObject*> stack{&root.gameObject()};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        o->scene_ = persistentScene_;
        for (auto* ch : o->transform().children()) stack.push_back(&ch->gameObject());
    }
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}
GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}
std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

void Engine::ProcessDestroys() {
    // Destroy handlers may destroy more; bounded passes.
    for (int pass = 0; pass < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
        auto objs = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        DestroyNow(std::move(objs), std::move(comps));
    }
    CleanupRoutines();
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void Engine::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components) {
    // Every object of the subtrees as they are now (a child moved away survives).
    std::vector<GameObject*> all;
    std::unordered_set<GameObject*> seen;
    for (auto* r : roots) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            if (!seen.insert(o).second) continue;
            all.push_back(o);
            auto& ch = o->transform().children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
    for (auto* o : all) o->destroyRequested_ = true;
    // Callbacks run in object order, then the lone components in request order. Every lookup
    // below goes through a set: a frame that destroys thousands must stay linear.
    std::vector<Component*> ordered;
    std::unordered_set<Component*> dying;
    for (auto* o : all)
        for (auto& c : o->components_)
            if (dying.insert(c.get()).second) ordered.push_back(c.get());
    for (auto* c : components)
        if (!seen.count(c->gameObject_) && dying.insert(c).second) ordered.push_back(c);

    for (auto* c : ordered) c->destroyRequested_ = true;
    for (auto& e : routines_)
        if (dying.count(e->owner)) e->stopped = true;
    for (auto* c : ordered) {
        if (c->enabledState_) {
            c->enabledState_ = false;
            Invoke(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (auto* c : ordered) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // Unlink: the update lists first, then the tree; memory goes with objects_ below.
    if (!ordered.empty()) {
        auto isDying = [&](Component* c) { return c && dying.count(c) > 0; };
        for (auto& c : components_)
            if (isDying(c)) c = nullptr;
        componentsDirty_ = true;
        std::erase_if(pendingStart_, isDying);
        std::erase_if(pendingSync_, isDying);
    }
    for (auto* c : components) {
        if (seen.count(c->gameObject_)) continue;
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
    std::unordered_set<Transform*> survivingParents;
    for (auto* o : all)
        if (auto* p = o->transform().parent(); p && !seen.count(&p->gameObject())) survivingParents.insert(p);
    for (auto* p : survivingParents)
        std::erase_if(p->children_, [&](Transform* t) { return seen.count(&t->gameObject()) > 0; });
    for (auto* o : all) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    if (!all.empty()) {
        std::unordered_set<GameObject*> gone(all.begin(), all.end());
        // Routines were stopped above; their frames must go before the objects they point at.
        CleanupRoutines();
        std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return gone.count(p.get()) > 0; });
    }
    // Only now: a search from a destroy callback above must not remember what is freed here.
    ++componentEpoch_;
}

// ---- scenes ----

Scene* Engine::CreateScene(const std::string& name) {
    auto s = std::make_unique<Scene>(name, nextSceneHandle_++);
    s->engine_ = this;
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    return raw;
}

void Engine::SetActiveScene(Scene* scene) {
    if (scene && scene != persistentScene_) activeScene_ = scene;
}

Scene* Engine::GetScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.get() != persistentScene_ && s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistentScene_) out.push_back(s.get());
    return out;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    sceneOps_.push_back({op, name, mode, false});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!GetScene(name)) {
        Log::Warning("Scene '" + name + "' is not loaded; nothing to unload");
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    sceneOps_.push_back({op, name, LoadSceneMode::Additive, true});
    return op;
}

void Engine::ProcessSceneOps() {
    if (sceneOps_.empty()) return;
    // One operation advances at a time, in request order: a frame to "read", a frame to build.
    SceneOp& op = sceneOps_.front();
    if (op.stage == 0) {
        op.stage = 1;
        op.op->progress = 0.5f;
        return;
    }
    SceneOp current = std::move(op);
    sceneOps_.erase(sceneOps_.begin());
    if (current.unload) {
        if (Scene* s = GetScene(current.name)) UnloadSceneNow(s);
    } else {
        current.op->progress = 0.9f;
        DoLoad(current.name, current.mode);
    }
    current.op->progress = 1;
    current.op->isDone = true;
}

Scene* Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return DoLoad(name, mode);
}

Scene* Engine::DoLoad(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old = LoadedScenes();
        for (auto* s : old) UnloadSceneNow(s);
        time_.levelLoadTime = time_.time;
    }
    Scene* scene = CreateScene(name);
    Scene* previousActive = activeScene_;
    activeScene_ = scene;
    {
        BuildScope scope(*this);
        try {
            sceneBuilders_[name](*scene);
        } catch (const std::exception& ex) {
            Log::Error("Building scene '" + name + "' failed: " + ex.what());
        }
    }
    if (mode == LoadSceneMode::Additive && previousActive && previousActive->isLoaded()) activeScene_ = previousActive;
    return scene;
}

void Engine::UnloadSceneNow(Scene* scene) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->scene() == scene && !o->transform().parent()) roots.push_back(o.get());
    DestroyNow(roots, {});
    scene->loaded_ = false;
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [scene](auto& p) { return p.get() == scene; });
    if (!activeScene_) {
        auto loaded = LoadedScenes();
        activeScene_ = loaded.empty() ? CreateScene("Untitled") : loaded.front();
    }
}

// ---- templates ----

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }
bool Engine::HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }

GameObject* Engine::Instantiate(const std::string& name, Transform* parent) {
    return InstantiateImpl(name, parent, nullptr, nullptr);
}
GameObject* Engine::Instantiate(const std::string& name, const Vec3& position, const Quat& rotation, Transform* parent) {
    return InstantiateImpl(name, parent, &position, &rotation);
}

GameObject* Engine::InstantiateImpl(const std::string& name, Transform* parent, const Vec3* pos, const Quat* rot) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("Template '" + name + "' is not registered");
        return nullptr;
    }
    BuildScope scope(*this);
    GameObject* root = CreateGameObject(name);
    try {
        it->second(*root);
    } catch (const std::exception& ex) {
        Log::Error("Building template '" + name + "' failed: " + ex.what());
    }
    if (parent) root->transform().SetParent(parent, false);
    if (pos) root->transform().SetPosition(*pos);
    if (rot) root->transform().SetRotation(*rot);
    return root;
}

// ---- systems ----

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner && (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy() || !owner->enabled_ ||
                  owner->IsDestroyed())) {
        Log::Warning("Routine couldn't be started because " + DescribeOwner(owner) +
                     " is inactive, disabled or destroyed");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextRoutineId_;
    entry->owner = owner;
    entry->current = routine.handle();
    routine.handle().promise().entry = entry.get();
    entry->top = std::move(routine);
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    // Runs at once up to its first wait.
    e->running = true;
    e->current.resume();
    e->running = false;
    return handle;
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void Engine::StopAllRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopped = true;
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& e : routines_)
        if (e->id == handle.id) return !e->done && !e->stopped && !e->failed;
    return false;
}

static bool WaitOver(RoutineWait& w, const TimeState& t) {
    using K = RoutineWait::Kind;
    switch (w.kind) {
    case K::None: return true;
    case K::Frame: return t.frameCount > w.frame;
    case K::Scaled: return t.frameCount > w.frame && t.timeTicks >= w.until;
    case K::Realtime: return t.frameCount > w.frame && t.unscaledTimeTicks >= w.until;
    case K::Until: return t.frameCount > w.frame && w.predicate && w.predicate();
    case K::While: return t.frameCount > w.frame && !(w.predicate && w.predicate());
    }
    return true;
}

void Engine::TickRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done || e->stopped || e->failed || e->running) continue;
        auto& promise = e->current.promise();
        bool ready = false;
        try {
            ready = WaitOver(promise.wait, time_);
        } catch (const std::exception& ex) {
            Log::Error("Exception in wait condition of routine of " + DescribeOwner(e->owner) + ": " + ex.what());
            e->failed = true;
        }
        if (!ready) continue;
        promise.wait = {};
        e->running = true;
        e->current.resume();
        e->running = false;
    }
    CleanupRoutines();
}

void Engine::CleanupRoutines() {
    // Frames of finished or stopped routines are destroyed here, never while they run.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return !e->running && (e->done || e->stopped || e->failed);
    });
}

// ---- quit ----

void Engine::Shutdown() {
    if (shutDown_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledState_) Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    DestroyNow(roots, {});
    shutDown_ = true;
}

// ---- shorthands ----

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}
void Destroy(GameObject* object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Current().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
GameObject* Instantiate(const std::string& name, Transform* parent) { return Engine::Current().Instantiate(name, parent); }
GameObject* Instantiate(const std::string& name, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Engine::Current().Instantiate(name, position, rotation, parent);
}

} // namespace engine

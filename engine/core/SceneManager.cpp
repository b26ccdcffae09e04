/*
 * Owns the scenes and carries out loads and unloads, either at once through LoadNow or through a
 * queue that ProcessOps advances. Both load routes end in DoLoad, which creates a scene and runs
 * its registered builder with that scene active. The persistent scene sits in the same list but is
 * left out of Get, Loaded and SetActive, so unloading cannot reach it. UnloadNow picks or creates
 * a replacement whenever the active scene goes away.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The persistent scene takes handle 0 and \"Untitled\" takes 1, so there is an active scene before
// anything is loaded.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    persistent->engine_ = &engine_;
    persistent->loaded_ = true;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    active_ = Create("Untitled");
}

Scene* SceneManager::Create(const std::string& name) {
    auto s = std::make_unique<Scene>(name, nextHandle_++);
    s->engine_ = &engine_;
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    return raw;
}

void SceneManager::SetActive(Scene* scene) {
    if (scene && scene != persistent_) active_ = scene;
}

// With several scenes of one name, the earliest created is returned.
Scene* SceneManager::Get(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_) out.push_back(s.get());
    return out;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

namespace {
// Refused requests get an operation that is already done, so callers polling isDone do not wait
// forever.
std::shared_ptr<AsyncOperation> DoneOperation(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->isDone = true;
    op->progress = 1;
    return op;
}
void LogNotRegistered(const std::string& name) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
}
} // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
    if (!Has(name)) {
        LogNotRegistered(name);
        return DoneOperation(name);
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    ops_.push_back({op, name, mode, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(const std::string& name) {
    if (!Get(name)) {
        Log::Warning("Scene '" + name + "' is not loaded; nothing to unload");
        return DoneOperation(name);
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    ops_.push_back({op, name, LoadSceneMode::Additive, true});
    return op;
}

// Each operation takes two calls: the first only reports 0.5, the second does the work. With two
// queued, the first finishes on call 2 and the second on call 4.
void SceneManager::ProcessOps() {
    if (ops_.empty()) return;
    SceneOp& op = ops_.front();
    if (op.stage == 0) {
        op.stage = 1;
        op.op->progress = 0.5f;
        return;
    }
    // Moved out and erased before the work starts, since a builder may queue further operations
    // and reallocate ops_, which would leave the reference dangling.
    SceneOp current = std::move(op);
    ops_.erase(ops_.begin());
    if (current.unload) {
        // Looked up again because the scene may have been unloaded since the request was queued.
        if (Scene* s = Get(current.name)) UnloadNow(s);
    } else {
        current.op->progress = 0.9f;
        DoLoad(current.name, current.mode);
    }
    current.op->progress = 1;
    current.op->isDone = true;
}

Scene* SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    if (!Has(name)) {
        LogNotRegistered(name);
        return nullptr;
    }
    return DoLoad(name, mode);
}

// The name must already be registered: operator[] below would otherwise insert an empty builder.
// If a builder throws a standard exception, the scene stays loaded with whatever was built so far.
Scene* SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Loaded() returns a copy, so UnloadNow can erase from scenes_ during the loop.
        for (auto* s : Loaded()) UnloadNow(s);
        // Set before the builder runs, so timeSinceLevelLoad() reads 0 while the scene is being
        // built.
        engine_.TimeData().levelLoadTime = engine_.TimeData().time;
    }
    Scene* scene = Create(name);
    Scene* previousActive = active_;
    active_ = scene;
    {
        Engine::BuildScope scope(engine_);
        try {
            builders_[name](*scene);
        } catch (const std::exception& ex) {
            Log::Error("Building scene '" + name + "' failed: " + ex.what());
        }
    }
    if (mode == LoadSceneMode::Additive && previousActive && previousActive->isLoaded()) active_ = previousActive;
    return scene;
}

// Objects go first, while their scene still exists. The active pointer is cleared before the scene
// is freed, then moves to the oldest remaining scene or a new \"Untitled\".
void SceneManager::UnloadNow(Scene* scene) {
    engine_.DestroySceneObjects(*scene);
    scene->loaded_ = false;
    if (active_ == scene) active_ = nullptr;
    std::erase_if(scenes_, [scene](auto& p) { return p.get() == scene; });
    if (!active_) {
        auto loaded = Loaded();
        active_ = loaded.empty() ? Create("Untitled") : loaded.front();
    }
}

} // namespace engine

#pragma once
// The engine's scenes: registered builders, the loaded scenes, the active one and the scene
// of objects kept across loads. Asynchronous loads and unloads queue up and advance one at a
// time, a frame to "read" and a frame to build, in request order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const;
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);
    Scene* LoadNow(const std::string& name, LoadSceneMode mode);
    // Advances the first queued operation; once a frame.
    void ProcessOps();

    Scene* Active() const { return active_; }
    void SetActive(Scene* scene);
    Scene* Persistent() const { return persistent_; }
    Scene* Get(std::string_view name) const;
    std::vector<Scene*> Loaded() const;
    Scene* Create(const std::string& name);

private:
    struct SceneOp {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode;
        bool unload;
        int stage = 0;
    };
    Scene* DoLoad(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene* scene);

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextHandle_ = 1;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<SceneOp> ops_;
};

} // namespace engine

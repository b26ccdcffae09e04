#pragma once
// The engine: owns the objects, scenes, templates, systems, time and randomness, and runs
// the frame. One Engine is current at a time (the newest); the static facades (Time, Random,
// the free functions below) reach it. Tests step it by hand with a fixed delta. Scenes are kept
// by its SceneManager and routines run by its RoutineScheduler; the loop and the object
// lifecycle stay here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeCast.h"

namespace engine {

struct EngineConfig {
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    // Physics steps per frame at most; a longer hitch drops the backlog.
    int maxFixedSteps = 8;
};

// Builds a template's content under its root (already named after the template).
using TemplateBuilder = std::function<void(GameObject& root)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    TimeState& TimeData() { return time_; }
    RandomSource& Rng() { return rng_; }
    const EngineConfig& config() const { return config_; }

    // One frame of dt real seconds (scaled by the time scale for game time).
    void Step(float dt);
    void StepFrames(int frames, float dt);
    // Steps frames until the predicate holds or the limit is reached; returns whether it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt);

    // Objects.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Takes effect at the end of the frame (or after delay scaled seconds).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);
    // Active objects only.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // In scene search order (objects by creation, then their components). The components of
    // each type are remembered until a component is added or removed, so a search costs a walk
    // over that type's components, not over the whole scene.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& e : ComponentsOfType<T>()) {
            Component* c = e.component;
            GameObject& o = *c->gameObject_;
            if (o.IsDestroyed() || c->IsDestroyed() || (!includeInactive && (!o.activeInHierarchy() || !c->enabled())))
                continue;
            return static_cast<T*>(e.cast);
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& e : ComponentsOfType<T>()) {
            Component* c = e.component;
            GameObject& o = *c->gameObject_;
            if (o.IsDestroyed() || c->IsDestroyed() || (!includeInactive && (!o.activeInHierarchy() || !c->enabled())))
                continue;
            out.push_back(static_cast<T*>(e.cast));
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // While a scope lives, Awake/OnEnable of new or activated components wait; when the last
    // scope ends they run sorted by execution order. Scene and template builds use one.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.batchDepth_; }
        ~BuildScope() { e_.EndBatch(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& e_;
    };

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Unknown names are logged and give an operation that is already done with no scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads at once (the builder runs now); for tests and tools.
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* ActiveScene() const { return scenes_.Active(); }
    void SetActiveScene(Scene* scene);
    Scene* GetScene(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;
    // An empty scene to build into by hand (tests).
    Scene* CreateScene(const std::string& name);

    // Templates (also the "resources" loaded by name).
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Under parent keeping the template's local layout; position/rotation are world values.
    // Unknown names are logged and give null.
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Systems.
    // The answer for each type is remembered until a system is added.
    template <class T> T* GetSystem() const {
        static const size_t slot = NextTypeSlot();
        if (slot < systemCache_.size() && systemCache_[slot].known) return static_cast<T*>(systemCache_[slot].system);
        return static_cast<T*>(FindSystem(slot, [](EngineSystem* s) -> void* { return dynamic_cast<T*>(s); }));
    }
    template <class T, class... Args> T& GetOrAddSystem(Args&&... args) {
        if (auto* t = GetSystem<T>()) return *t;
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        AddSystem(std::move(s));
        return ref;
    }
    void AddSystem(std::unique_ptr<EngineSystem> system);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(Component* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Quitting: the app asks, then calls Shutdown (OnApplicationQuit on every component).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void Shutdown();

    std::string DescribeOwner(const Component* c) const;
    template <class F> void Invoke(Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& ex) {
            ReportException(c, what, ex.what());
        } catch (...) {
            ReportException(c, what, "unknown exception");
        }
    }

    // Internal: called by GameObject and Component.
    void RegisterComponent(Component* c);
    void Sync(Component* c);
    void OnObjectDeactivated(GameObject& o);
    // Destroys the scene's objects now (their callbacks run at once); for unloading.
    void DestroySceneObjects(Scene& scene);
    uint64_t NextSequence() { return ++sequence_; }

private:
    struct TypedComponent {
        Component* component;
        void* cast;  // the component as the searched type
    };
    // One list per searched type: a walk over every component the first time the type is
    // asked for, then kept up to date as components come and go (adding a component tries it
    // against each list; destroying one touches only the lists it is in).
    struct TypeCache {
        void* (*cast)(Component*) = nullptr;  // the component as the type, or null
        uint64_t bit = 0;  // its bit in Component::typeLists_
        std::vector<TypedComponent> entries;
    };
    template <class T> const std::vector<TypedComponent>& ComponentsOfType() const {
        static const size_t slot = NextTypeSlot();
        if (slot < typeCaches_.size() && typeCaches_[slot]) return typeCaches_[slot]->entries;
        return NewTypeCache(slot, [](Component* c) -> void* { return CachedCast<T>(c); });
    }
    static size_t NextTypeSlot();
    const std::vector<TypedComponent>& NewTypeCache(size_t slot, void* (*cast)(Component*)) const;
    void AddToTypeCaches(Component* c);
    static bool ComesBefore(const Component* a, const Component* b);
    // Indexed by a number each searched type draws once; null until the type is asked for.
    mutable std::vector<std::unique_ptr<TypeCache>> typeCaches_;
    mutable std::vector<TypeCache*> liveTypeCaches_;
    uint64_t componentEpoch_ = 0;
    // The components whose class overrides FixedUpdate, Update or LateUpdate, in update order.
    struct CallbackSlot {
        uint64_t epoch = ~0ull;
        std::vector<Component*> list;
    };
    CallbackSlot callbackLists_[3];
    std::vector<Component*>& CallbackList(uint8_t which);

    struct DelayedDestroy {
        GameObject* object;
        Component* component;
        std::shared_ptr<ObjectLife> life;
        int64_t at;  // scaled time ticks
    };

    void EndBatch();
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components);
    void ReportException(const Component* c, const char* what, const char* message);
    GameObject* InstantiateImpl(const std::string& name, Transform* parent, const Vec3* pos, const Quat* rot);

    EngineConfig config_;
    TimeState time_;
    RandomSource rng_;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects by name, each list in creation order (as objects_), so Find need not walk them all.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ObjectIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    ObjectIndex byName_;
    // The same by tag, leaving out the default tag nearly every object has.
    ObjectIndex byTag_;
    uint64_t nextSerial_ = 0;
    friend class GameObject;
    void Renamed(GameObject& object, const std::string& oldName);
    void Retagged(GameObject& object, const std::string& oldTag);
    static void IndexInsert(ObjectIndex& index, GameObject& object, const std::string& key);
    static void IndexErase(ObjectIndex& index, GameObject& object, const std::string& key);
    std::vector<Component*> components_;  // every live component, update order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingSync_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedDestroy> delayed_;
    bool componentsDirty_ = false;
    int batchDepth_ = 0;
    uint64_t sequence_ = 0;
    float fixedAccumulator_ = 0;

    SceneManager scenes_;
    std::unordered_map<std::string, TemplateBuilder> templates_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct KnownSystem {
        bool known = false;
        void* system = nullptr;  // as the asked type
    };
    mutable std::vector<KnownSystem> systemCache_;  // by type slot
    bool closingSystems_ = false;  // systems going: nothing is remembered
    void* FindSystem(size_t slot, void* (*cast)(EngineSystem*)) const;

    RoutineScheduler routines_;

    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inDestroy_ = false;
};

// Shorthands on the current engine.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

} // namespace engine

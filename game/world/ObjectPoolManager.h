#pragma once
// The scene's one access point to pooled objects: lends copies out by name and takes them
// back. Errors are logged and raised as ObjectPoolException.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/world/ObjectPoolException.h"
#include "game/world/ObjectPoolLibrary.h"
#include "game/world/ObjectPoolPreset.h"

// One pending timed release.
struct DelayedReleaseObject {
    float Delay = 0;        // seconds
    float CurrentTime = 0;  // seconds elapsed
    engine::WeakRef<engine::GameObject> Object;
};

class ObjectPoolManager : public engine::Component {
public:
    // Same-scene Start code acquires from the pool: its stock must exist first.
    static constexpr int kExecutionOrder = -800;
    // Name of the scene object that carries the manager.
    static constexpr const char* kPoolObjectName = "ObjectPool";

    static constexpr const char* kNoPoolMessage =
        "No Object Pool object found in scene, but another behaviour still attempted to access it!";
    static constexpr const char* kNoLibraryMessage = "Pool Library is null, something failed to initialize!";
    static constexpr const char* kNotAcquiredMessage = "Object could not be acquired or instantiated!";
    static constexpr const char* kOverdrawMessage =
        "Failed to release object. Object not destroyed as pooling is enforced. A pool overdraw has occured. "
        "Ensure that no new objects were instantiated by the pool if \"Enforce Pooling\" was at one point "
        "disabled during runtime.";

    static ObjectPoolManager& Instance();

    engine::GameObject* Acquire(const std::string& name);
    engine::GameObject* Acquire(const std::string& name, const engine::Vec3& position, const engine::Quat& rotation);
    void Release(engine::GameObject* object);
    // Released after time scaled seconds.
    void Release(engine::GameObject* object, float time);

    // Adds an entry (its copies at once when the stock exists) and keeps the entries sorted.
    void Add(const std::string& templateName, const std::string& name, int amount);
    void Remove(const std::string& name);

    // Plain creation and destruction that never touch the stock.
    engine::GameObject* Instantiate(const std::string& templateName);
    engine::GameObject* Instantiate(const std::string& templateName, const engine::Vec3& position,
                                    const engine::Quat& rotation);
    // Resources and templates share one registry: a resource path is a template name.
    engine::GameObject* InstantiateResource(const std::string& path);
    engine::GameObject* InstantiateResource(const std::string& path, const engine::Vec3& position,
                                            const engine::Quat& rotation);
    void Destroy(engine::GameObject* object);
    void Destroy(engine::GameObject* object, float time);

    bool Persistent() const { return m_persistent; }
    void SetPersistent(bool v) { m_persistent = v; }
    bool UseDebug() const { return m_debug; }
    void SetUseDebug(bool v) { m_debug = v; }
    bool UsePreset() const { return m_usePreset; }
    void SetUsePreset(bool v) { m_usePreset = v; }
    bool EnforcePooling() const { return m_enforcePooling; }
    void SetEnforcePooling(bool v) { m_enforcePooling = v; }
    bool AllowInstantiation() const { return m_allowInstantiation; }
    void SetAllowInstantiation(bool v) { m_allowInstantiation = v; }
    bool Detatch() const { return m_detach; }
    void SetDetatch(bool v) { m_detach = v; }
    std::vector<std::shared_ptr<ObjectPoolPreset>>& Presets() { return m_presets; }
    void SetPresets(std::vector<std::shared_ptr<ObjectPoolPreset>> presets) { m_presets = std::move(presets); }
    // Scene data fills it before the first frame; null counts as a set-up fault.
    const std::shared_ptr<ObjectPoolLibrary>& PoolLibrary() const { return m_poolLibrary; }
    void SetPoolLibrary(std::shared_ptr<ObjectPoolLibrary> library) { m_poolLibrary = std::move(library); }
    const std::vector<DelayedReleaseObject>& TimedReleases() const { return m_timedReleaseObjects; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[noreturn]] static void Fail(const char* message);
    // The start-up; also run by an acquire that comes before the first frame.
    void Initialize();
    engine::GameObject* AcquireImpl(const std::string& name, const engine::Vec3& position,
                                    const engine::Quat& rotation, bool rename);

    bool m_persistent = false;
    bool m_debug = false;
    bool m_usePreset = true;
    bool m_enforcePooling = false;
    bool m_allowInstantiation = false;
    bool m_detach = false;
    std::vector<std::shared_ptr<ObjectPoolPreset>> m_presets;
    std::shared_ptr<ObjectPoolLibrary> m_poolLibrary = std::make_shared<ObjectPoolLibrary>();
    std::vector<DelayedReleaseObject> m_timedReleaseObjects;
    bool initialized_ = false;
    bool presetsMerged_ = false;
};

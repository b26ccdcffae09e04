/*
 * Lends pooled objects out by name and takes them back, creating or destroying objects when the
 * stock cannot serve and the settings permit it. Initialize is the gate: Start, Acquire and the
 * immediate Release run it, and it merges the presets into the library, sorts it and builds the
 * copies before a lookup. Delayed releases wait in a list that LateUpdate ages and then passes to
 * the immediate Release. Failures go through Fail, which logs and throws.
 */
#include "game/world/ObjectPoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
engine::WeakRef<ObjectPoolManager>& Singleton() {
    static engine::WeakRef<ObjectPoolManager> instance;
    return instance;
}
} // namespace

void ObjectPoolManager::Fail(const char* message) {
    engine::Log::Error(message);
    throw ObjectPoolException(message);
}

ObjectPoolManager& ObjectPoolManager::Instance() {
    // A cached manager already marked destroyed is passed over, and the scene is searched by name
    // again.
    if (auto* cached = Singleton().Get(); cached && !cached->IsDestroyed()) return *cached;
    engine::GameObject* holder = engine::Engine::HasCurrent() ? engine::Engine::Current().Find(kPoolObjectName) : nullptr;
    ObjectPoolManager* found = holder ? holder->GetComponent<ObjectPoolManager>() : nullptr;
    if (!found) Fail(kNoPoolMessage);
    Singleton() = found;
    return *found;
}

void ObjectPoolManager::Awake() {
    // The first manager to wake takes the slot; a later one does not displace it.
    if (!Singleton()) Singleton() = this;
}

void ObjectPoolManager::OnDestroy() {
    // Only the manager held in the slot clears it, so destroying a second one leaves the first
    // reachable.
    if (Singleton().Get() == this) Singleton() = nullptr;
}

void ObjectPoolManager::Start() { Initialize(); }

void ObjectPoolManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (m_persistent) engine::DontDestroyOnLoad(&gameObject());
    if (!m_poolLibrary) Fail(kNoLibraryMessage);
    m_timedReleaseObjects.clear();
    // The presets join once: a rebuild after a switch-off must not add their entries again.
    if (m_usePreset && !presetsMerged_) {
        presetsMerged_ = true;
        for (auto& preset : m_presets) {
            if (!preset || !preset->Library()) continue;
            for (auto& entry : preset->Library()->entries) m_poolLibrary->entries.push_back(entry);
        }
    }
    // The order matters: the library needs the pool object as parent for its copies, and preset
    // entries were appended at the end, so they must be sorted before the neighbour check for
    // duplicates.
    m_poolLibrary->SetPoolObject(&gameObject());
    m_poolLibrary->Sort();
    m_poolLibrary->Initialize();
}

void ObjectPoolManager::OnDisable() {
    if (m_poolLibrary) m_poolLibrary->Shutdown();
    // Enabled again, the stock is rebuilt on the next use.
    initialized_ = false;
}

engine::GameObject* ObjectPoolManager::Acquire(const std::string& name) {
    return AcquireImpl(name, transform().position(), transform().rotation(), /*rename=*/false);
}

engine::GameObject* ObjectPoolManager::Acquire(const std::string& name, const engine::Vec3& position,
                                               const engine::Quat& rotation) {
    return AcquireImpl(name, position, rotation, /*rename=*/true);
}

// Tries the entry's stock first, then a new copy of the entry's template if pooling is not
// enforced, then a template called name if instantiation is allowed. With nothing found, an
// enforced pool returns null and any other raises, so callers must handle both outcomes.
engine::GameObject* ObjectPoolManager::AcquireImpl(const std::string& name, const engine::Vec3& position,
                                                   const engine::Quat& rotation, bool rename) {
    Initialize();
    ObjectPoolEntry* entry = m_poolLibrary->Find(name);
    engine::GameObject* object = entry ? entry->Acquire(position, rotation) : nullptr;
    auto& eng = gameObject().engine();
    if (!object && !m_enforcePooling && entry) {
        object = eng.Instantiate(entry->Template, position, rotation);
        // Release finds the entry by the object's name, so the extra copy has to carry the pool
        // name.
        if (object && rename) object->SetName(name);
    }
    if (!object && m_allowInstantiation && eng.HasTemplate(name)) object = eng.Instantiate(name, position, rotation);
    if (object && m_detach) object->transform().SetParent(nullptr);
    if (object || m_enforcePooling) return object;
    Fail(kNotAcquiredMessage);
}

void ObjectPoolManager::Release(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) {
        engine::Log::Warning("ObjectPoolManager: asked to release an object that no longer exists");
        return;
    }
    Initialize();
    if (ObjectPoolEntry* entry = m_poolLibrary->Find(object->name())) {
        if (entry->Release(*object, transform().position(), transform().rotation())) return;
        if (m_enforcePooling) Fail(kOverdrawMessage);
        engine::Destroy(object);
        return;
    }
    // An object whose name matches no entry is left untouched unless instantiation is allowed.
    if (m_allowInstantiation) engine::Destroy(object);
}

void ObjectPoolManager::Release(engine::GameObject* object, float time) {
    if (!object) return;
    m_timedReleaseObjects.push_back({time, 0.0f, object});
}

void ObjectPoolManager::LateUpdate() {
    float dt = engine::Time::deltaTime();
    // Walking from the back means an erase shifts only elements already visited. With a Delay of 2
    // and frames of 0.5 s, the object goes back on the fourth pass, when CurrentTime reaches 2.
    for (size_t i = m_timedReleaseObjects.size(); i-- > 0;) {
        auto& pending = m_timedReleaseObjects[i];
        pending.CurrentTime += dt;
        if (pending.CurrentTime < pending.Delay) continue;
        engine::GameObject* object = pending.Object.Get();
        // Out of the list first: a release that raises must not come back every frame.
        m_timedReleaseObjects.erase(m_timedReleaseObjects.begin() + std::ptrdiff_t(i));
        if (object) Release(object);
    }
}

void ObjectPoolManager::Add(const std::string& templateName, const std::string& name, int amount) {
    if (!m_poolLibrary) Fail(kNoLibraryMessage);
    m_poolLibrary->entries.emplace_back(name, templateName, amount);
    // The new entry must be initialised while it is still at the back, since Sort may move it
    // elsewhere.
    if (m_poolLibrary->initialized()) m_poolLibrary->entries.back().Initialize(transform());
    m_poolLibrary->Sort();
}

void ObjectPoolManager::Remove(const std::string& name) {
    if (!m_poolLibrary) return;
    auto& entries = m_poolLibrary->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->Name != name) continue;
        it->Shutdown();
        // The erase invalidates the iterator, so the loop has to end here. Only the first match
        // goes; a second entry of that name stays and is found from then on.
        entries.erase(it);
        return;
    }
}

engine::GameObject* ObjectPoolManager::Instantiate(const std::string& templateName) {
    return gameObject().engine().Instantiate(templateName);
}
engine::GameObject* ObjectPoolManager::Instantiate(const std::string& templateName, const engine::Vec3& position,
                                                   const engine::Quat& rotation) {
    return gameObject().engine().Instantiate(templateName, position, rotation);
}
engine::GameObject* ObjectPoolManager::InstantiateResource(const std::string& path) { return Instantiate(path); }
engine::GameObject* ObjectPoolManager::InstantiateResource(const std::string& path, const engine::Vec3& position,
                                                           const engine::Quat& rotation) {
    return Instantiate(path, position, rotation);
}
void ObjectPoolManager::Destroy(engine::GameObject* object) { engine::Destroy(object); }
void ObjectPoolManager::Destroy(engine::GameObject* object, float time) { engine::Destroy(object, time); }

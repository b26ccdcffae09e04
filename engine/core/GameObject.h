#pragma once
// A named object in a scene with a tag, a layer, an active flag, a transform and components.
// Active in hierarchy = active itself and every ancestor active.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"

namespace engine {

class Component;
class Scene;
class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Bumped whenever any object's layer changes: "did a layer change since" in one compare.
    static uint64_t LayerVersion() { return layerVersion_; }
    // Sets the layer here and on every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const { return *engine_; }
    bool IsDestroyed() const { return destroyRequested_ || !IsAlive(); }
    // Some component here overrides OnBecameVisible or OnBecameInvisible.
    bool HasVisibilityListener() const;
    // Bumped whenever any object gains its first listener or loses its last: the render
    // system re-reads its list of listening renderers only then.
    static uint64_t VisibilityListenerVersion() { return listenerVersion_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->callbacks_ = Component::CallbacksOf<T>();
        int order = 0;
        if constexpr (requires { T::kExecutionOrder; }) order = T::kExecutionOrder;
        Attach(std::move(c), order);
        return raw;
    }

    // Same object; the first component that is (or derives from) T.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Self, then the nearest ancestor.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Self first, then depth-first through children; inactive objects only on request.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (auto* ch : transform_.children())
            if (auto* c = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Called by Transform when the parent changes.
    void OnParentChanged();

private:
    friend class Engine;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto* ch : transform_.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, int order);
    void RefreshActiveInHierarchy();
    void CountListener(int delta);

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    uint64_t serial_ = 0;  // creation order, for the engine's indexes of names and tags
    int visibilityListeners_ = 0;  // components that override the visibility callbacks
    static inline uint64_t listenerVersion_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
} // namespace engine

#pragma once
// Behaviour attached to a GameObject. The engine calls, in this order:
//   Awake      once, when the object is first active in the hierarchy (at once, or when a
//              scene/template build finishes: then sorted by execution order);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, at the start of the first frame it is enabled (sorted by execution order);
//   FixedUpdate each physics step, Update each frame, then routines, then LateUpdate;
//   OnDisable  when it is disabled, its object deactivated, or before destruction;
//   OnDestroy  at the end of the frame it was destroyed in;
//   OnApplicationQuit when the application quits (before teardown).
// Contact and visibility callbacks come from the physics and render systems after their step.
// An exception escaping a callback is logged with the object's name and the frame goes on.
// A class sets `static constexpr int kExecutionOrder = n;` to run its Awake/Start before
// (negative) or after (positive) the default 0.
//
// Across objects (pinned over a three-level tree in LifecycleTest):
//   - Inside a build (a scene, a template, any Engine::BuildScope) Awake and OnEnable wait
//     for the build to end, then run component by component, each Awake then its OnEnable,
//     by execution order and then creation order. Start runs in that same order. Outside a
//     build they run at once, as the component is added or its object activated.
//   - Update, LateUpdate and FixedUpdate run in creation order; execution order does not
//     change them.
//   - Activating or deactivating an object walks its subtree parent before child, children
//     in sibling order: OnEnable or OnDisable of a parent comes before its children's.
//   - Destroying walks the subtree the same way: every OnDisable of the tree first, then
//     every OnDestroy, parent before child; memory goes only after every callback ran.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enabledState_; }
    bool started() const { return started_; }
    bool IsDestroyed() const { return destroyRequested_ || !IsAlive(); }
    int executionOrder() const { return executionOrder_; }

    // Demangled class name, for logs.
    virtual std::string TypeName() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Engine callbacks (public so engine systems can deliver them).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Which per-frame and visibility callbacks the class overrides, known when it is added
    // through AddComponent: the engine skips the rest instead of calling empty functions.
    enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kVisibility = 8, kAll = 15 };
    bool Overrides(Callback which) const { return (callbacks_ & which) != 0; }
    template <class T> static constexpr uint8_t CallbacksOf();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    int executionOrder_ = 0;
    uint8_t callbacks_ = kAll;  // a component not added through AddComponent gets every call
    uint64_t typeLists_ = 0;  // the engine's per-type search lists holding it, one bit each
    uint64_t sequence_ = 0;
};

// Inheriting the engine's empty function shows as a pointer to Component's member; an
// override, or one the check cannot see (not public), counts as an override.
template <class T> constexpr uint8_t Component::CallbacksOf() {
    uint8_t bits = 0;
    if (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) bits |= kUpdate;
    if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) bits |= kLateUpdate;
    if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) bits |= kFixedUpdate;
    if (!requires { requires std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>; } ||
        !requires { requires std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>; })
        bits |= kVisibility;
    return bits;
}

} // namespace engine

// GameObject.h defines the template members above.
#include "engine/core/GameObject.h"

/*
 * Drives the frame, the component lifecycle and the destruction of objects. Step advances time,
 * delivers the callbacks and ends with ProcessDestroys, where Destroy requests take effect; Sync
 * turns changes of active and enabled state into Awake, OnEnable and OnDisable, and feeds
 * RunStarts. objects_ owns the objects, while components_, the callback lists, the type caches and
 * the name and tag indexes hold raw pointers, so DestroyNow has to clear a dying item out of them
 * before its memory goes. Lists that a running loop may be reading are blanked with null instead
 * of shortened.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace engine {

// Engines nest like a stack: the constructor saves the current one in previous_ and the destructor
// puts it back unconditionally, so engines have to be destroyed in reverse order of construction.
static Engine* g_current = nullptr;

Engine::Engine(EngineConfig config) : config_(config), rng_(config.seed), scenes_(*this), routines_(*this) {
    previous_ = g_current;
    g_current = this;
    // A step of 1e-4 s or less, or NaN, falls back to 0.02 s, which is 50 fixed steps per second.
    time_.fixedDeltaTime = config.fixedDeltaTime > 1e-4f ? config.fixedDeltaTime : 0.02f;
}

Engine::~Engine() {
    if (!shutDown_) {
        // No OnApplicationQuit here: a test tearing down is not a quit.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->transform().parent()) roots.push_back(o.get());
        DestroyNow(roots, {});
    }
    routines_.Clear();
    objects_.clear();
    byName_.clear();
    byTag_.clear();
    // A system's destructor may still ask for another: the ones already gone (and itself)
    // read as null, and nothing is remembered meanwhile.
    closingSystems_ = true;
    systemCache_.clear();
    for (auto& s : systems_) s.reset();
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

// Serves log messages, so it accepts a null component and one that has no object yet.
std::string Engine::DescribeOwner(const Component* c) const {
    if (!c) return "(no component)";
    std::string obj = c->gameObject_ ? c->gameObject_->name() : std::string("?");
    return "'" + obj + "' (" + c->TypeName() + ")";
}

// ---- frame ----

void Engine::Step(float dt) {
    // A NaN, infinite or negative step counts as 0: the frame still runs, but time stands still.
    // Letting one through would spoil the running totals for good.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    auto& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.timeTicks += TimeState::ToTicks(t.deltaTime);
    t.unscaledTimeTicks += TimeState::ToTicks(dt);
    // Seconds are derived from the tick totals, the same totals that delayed destroys compare
    // against, instead of being summed separately.
    t.time = TimeState::ToSeconds(t.timeTicks);
    t.unscaledTime = TimeState::ToSeconds(t.unscaledTimeTicks);

    // Indexed, here and in the other system loops, because AddSystem can reallocate the vector
    // while a system is being called.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    scenes_.ProcessOps();
    // Comes after the scene operations and before any update, so a component enabled by then has
    // had its Start when this frame's Update reaches it.
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // Runs as many whole steps as the accumulated time holds and carries the rest over: with a
    // frame of 0.05 s and a step of 0.02 s, two steps run and about 0.01 s waits for the next
    // frame.
    while (fixedAccumulator_ >= t.fixedDeltaTime && steps < config_.maxFixedSteps) {
        t.inFixedStep = true;
        // Fetched again for each step, so a step sees components that came or went during the one
        // before. Within a step the list keeps its length; a component destroyed meanwhile reads
        // as null.
        auto& list = CallbackList(Component::kFixedUpdate);
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
    }
    // After hitting the cap, at most one step of backlog is kept. With a cap of 5, a step of 0.02
    // s and a frame of 1 s, about 0.9 s is left and is cut to 0.02 s, so a long stall does not
    // burden the following frames with catching up.
    if (steps == config_.maxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, t.fixedDeltaTime);

    {
        auto& list = CallbackList(Component::kUpdate);
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "Update", [c] { c->Update(); });
        }
    }
    routines_.Tick(time_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    {
        auto& list = CallbackList(Component::kLateUpdate);
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->enabledState_ && c->started_) Invoke(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();

    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(delayed_, [&](const DelayedDestroy& d) {
            // The target may have been destroyed by other means in the meantime. Its life record
            // tells this without touching the pointer, which may dangle by then.
            if (!d.life->alive) return true;
            if (t.timeTicks >= d.at) {
                due.push_back(d);
                return true;
            }
            return false;
        });
        // Destroy runs only after the sweep, so delayed_ is not touched while erase_if is working
        // on it. The requests made here are carried out by ProcessDestroys in this same frame.
        for (auto& d : due) {
            if (d.object) Destroy(d.object);
            else Destroy(d.component);
        }
    }
    ProcessDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

std::vector<Component*>& Engine::CallbackList(uint8_t which) {
    // Three lists are kept: 0 for FixedUpdate, 1 for Update and 2 for anything else. The returned
    // reference is to the shared list, which the next call for the same callback may rebuild.
    CallbackSlot& slot = callbackLists_[which == Component::kFixedUpdate ? 0 : which == Component::kUpdate ? 1 : 2];
    if (slot.epoch != componentEpoch_) {
        // Rebuilt only when components come or go; creation order is kept.
        slot.list.clear();
        for (Component* c : components_)
            if (c && (c->callbacks_ & which)) slot.list.push_back(c);
        slot.epoch = componentEpoch_;
    }
    return slot.list;
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    // The predicate is tested before each step and once more after the last, so a condition that
    // already holds costs no frame, and a maxFrames of 0 still tests it once.
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

// ---- lifecycle ----

void Engine::RegisterComponent(Component* c) {
    // Appending keeps creation order, which the update callbacks follow. The object pointer and
    // sequence number must be set before this call, since placing the component in the type caches
    // compares them.
    components_.push_back(c);
    ++componentEpoch_;
    AddToTypeCaches(c);
}

// ---- searches by type ----

size_t Engine::NextTypeSlot() {
    // Slot numbers are shared by the whole process while typeCaches_ belongs to one engine. That
    // is why NewTypeCache grows the vector up to the slot, possibly leaving empty entries below
    // it.
    static size_t next = 0;
    return next++;
}

// Past 63 lists the last bit is shared: those lists are swept whenever any of them may lose one.
static uint64_t TypeCacheBit(size_t n) { return uint64_t(1) << std::min<size_t>(n, 63); }

// Search order: objects by creation, then their components by when they were added.
bool Engine::ComesBefore(const Component* a, const Component* b) {
    uint64_t oa = a->gameObject_->serial_, ob = b->gameObject_->serial_;
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
}

const std::vector<Engine::TypedComponent>& Engine::NewTypeCache(size_t slot, void* (*cast)(Component*)) const {
    if (typeCaches_.size() <= slot) typeCaches_.resize(slot + 1);
    auto cache = std::make_unique<TypeCache>();
    cache->cast = cast;
    cache->bit = TypeCacheBit(liveTypeCaches_.size());
    // Walking objects in creation order and each one's components in their list order yields the
    // order ComesBefore defines, so the entries need no sort. AddToTypeCaches depends on that
    // order for its binary search.
    for (auto& o : objects_)
        for (auto& c : o->components())
            if (void* t = cast(c.get())) {
                cache->entries.push_back({c.get(), t});
                c->typeLists_ |= cache->bit;
            }
    // The raw pointer stays valid when typeCaches_ grows: only the unique_ptr moves, not the cache
    // it owns.
    liveTypeCaches_.push_back(cache.get());
    typeCaches_[slot] = std::move(cache);
    return typeCaches_[slot]->entries;
}

void Engine::AddToTypeCaches(Component* c) {
    // A component added to an older object lands in the middle: with entries from objects 3 and 7,
    // a new component on object 3 goes in before those of object 7.
    for (TypeCache* cache : liveTypeCaches_) {
        void* t = cache->cast(c);
        if (!t) continue;
        auto& list = cache->entries;
        // Nearly always a new object's: the end of the list.
        if (list.empty() || ComesBefore(list.back().component, c))
            list.push_back({c, t});
        else
            list.insert(std::lower_bound(list.begin(), list.end(), c,
                                         [](const TypedComponent& e, const Component* x) { return ComesBefore(e.component, x); }),
                        {c, t});
        c->typeLists_ |= cache->bit;
    }
}

// Brings a component's callbacks in line with its state, one transition per pass, and looks again
// after each because the callback may have changed that state. For a new component on an active
// object, pass one runs Awake, pass two queues Start and runs OnEnable, and pass three finds
// nothing to do. The limit of 8 passes stops a component that keeps toggling itself from looping
// forever.
void Engine::Sync(Component* c) {
    if (batchDepth_ > 0) {
        pendingSync_.push_back(c);
        return;
    }
    for (int guard = 0; guard < 8; ++guard) {
        if (c->destroyed_ || !c->gameObject_) return;
        bool active = c->gameObject_->activeInHierarchy_;
        if (active && !c->awoken_) {
            // Each flag is set before its callback, so a Sync started from inside the callback
            // does not deliver it a second time.
            c->awoken_ = true;
            Invoke(c, "Awake", [c] { c->Awake(); });
            continue;
        }
        bool desired = active && c->enabled_ && c->awoken_;
        if (desired && !c->enabledState_) {
            c->enabledState_ = true;
            // startQueued_ keeps a component that is disabled and enabled again before its Start
            // from entering the queue twice.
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
    // Only the end of the outermost build delivers the waiting calls. The depth is 0 by then, so
    // the Sync calls below act instead of queuing again.
    if (--batchDepth_ > 0) return;
    while (!pendingSync_.empty()) {
        auto list = std::move(pendingSync_);
        pendingSync_.clear();
        std::sort(list.begin(), list.end(), [](Component* a, Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            return a->sequence_ < b->sequence_;
        });
        // A component synced several times during the build is in the list several times. The sort
        // brings the repeats together, as unique needs, as long as sequence numbers are not
        // shared.
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (auto* c : list) Sync(c);
    }
}

void Engine::OnObjectDeactivated(GameObject& o) {
    // Stops the routines directly, because Sync would put this off until the end of a running
    // build.
    for (auto& c : o.components_) StopAllRoutines(c.get());
}

void Engine::RunStarts() {
    // Repeats because a Start may enable further components, whose own Start then runs in this
    // same call.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            return a->sequence_ < b->sequence_;
        });
        for (auto* c : list) {
            // Cleared even when the component is skipped below; otherwise its next OnEnable could
            // not queue it again.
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
    // A child joins its parent's scene; an object without a parent joins the active one.
    Scene* scene = parent ? parent->gameObject().scene() : scenes_.Active();
    auto obj = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* raw = obj.get();
    raw->serial_ = nextSerial_++;
    // The new serial is the highest so far, so appending keeps the name's list in creation order
    // without a search.
    byName_[raw->name()].push_back(raw);
    objects_.push_back(std::move(obj));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// Only records the request; the object stays in memory until ProcessDestroys. The delay counts
// scaled time: at a timeScale of 0.5 a delay of 2 takes about 4 real seconds, and at 0 it does not
// elapse. A delay of zero or less means this frame.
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
    // Setting the flag now makes IsDestroyed true at once, so a repeated request returns early and
    // the list holds the component once.
    component->destroyRequested_ = true;
    destroyComponents_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Starts from the root even when given a child, so the whole tree changes scene.
    // DestroySceneObjects selects roots by scene and therefore passes this tree over when its
    // former scene goes.
    Transform& root = object->transform().root();
    std::vector<GameObject*> stack{&root.gameObject()};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        o->scene_ = scenes_.Persistent();
        for (auto* ch : o->transform().children()) stack.push_back(&ch->gameObject());
    }
}

// The first live, active object under the key, in creation order.
template <class Index> static GameObject* IndexFirst(const Index& index, std::string_view key) {
    // Inactive objects and those waiting for destruction remain in the index, so both have to be
    // filtered out here.
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->IsDestroyed() && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::Find(std::string_view name) const { return IndexFirst(byName_, name); }

// Untagged objects are not indexed: asking for them walks every object.
static constexpr std::string_view kUntagged = "Untagged";

void Engine::IndexErase(ObjectIndex& index, GameObject& object, const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, &object);
    // Dropping an empty list keeps the map from growing with names that are no longer used.
    if (it->second.empty()) index.erase(it);
}

void Engine::IndexInsert(ObjectIndex& index, GameObject& object, const std::string& key) {
    auto& list = index[key];
    // Kept in creation order: the first match is the one a walk of every object would find.
    auto at = std::lower_bound(list.begin(), list.end(), object.serial_,
                               [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; });
    // For example, an object with serial 5 renamed into a list holding serials 2 and 9 goes
    // between them.
    list.insert(at, &object);
}

void Engine::Renamed(GameObject& object, const std::string& oldName) {
    // Expects the object to carry its new name already: the old one comes as an argument and the
    // new one is read from the object. Retagged works the same way.
    IndexErase(byName_, object, oldName);
    IndexInsert(byName_, object, object.name());
}

void Engine::Retagged(GameObject& object, const std::string& oldTag) {
    if (oldTag != kUntagged) IndexErase(byTag_, object, oldTag);
    if (object.tag() != kUntagged) IndexInsert(byTag_, object, object.tag());
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (tag != kUntagged) return IndexFirst(byTag_, tag);
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // Both paths return creation order, one by walking objects_ and the other because the index
    // list is sorted by serial.
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (!o->IsDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
        return out;
    }
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->IsDestroyed() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

void Engine::ProcessDestroys() {
    // Destroy handlers may destroy more; bounded passes.
    for (int pass = 0; pass < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
        // The lists are moved out because callbacks inside DestroyNow may append new requests.
        // Those go in the next pass; what remains after 16 passes waits for the next frame.
        auto objs = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        DestroyNow(std::move(objs), std::move(comps));
    }
    routines_.Cleanup();
    if (componentsDirty_) {
        // The null entries left by DestroyNow are removed only here, after its passes are done, so
        // an index into components_ stays valid during the callbacks.
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void Engine::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components) {
    // Every object of the subtrees as they are now (a child moved away survives).
    std::vector<GameObject*> all;
    // A requested object may also lie below another requested one; the set makes sure it is
    // collected only once.
    std::unordered_set<GameObject*> seen;
    for (auto* r : roots) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            if (!seen.insert(o).second) continue;
            all.push_back(o);
            auto& ch = o->transform().children();
            // Children are pushed in reverse so that the first sibling is popped first: for
            // children A and B, A and its subtree are collected before B.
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
    // A component whose object is dying too was already collected with that object.
    for (auto* c : components)
        if (!seen.count(c->gameObject_) && dying.insert(c).second) ordered.push_back(c);

    // A callback may add a component to a dying object: it goes with the object, after its own
    // callbacks in a later round (a few rounds; past them, without callbacks), so nothing of it
    // stays queued once the memory is freed.
    constexpr int kCallbackRounds = 4;
    for (size_t from = 0, round = 0; from < ordered.size(); ++round) {
        // Each round covers only what was there when it began. With three components, round 0
        // handles indexes 0 to 2; if one of them adds a fourth, round 1 handles index 3. After
        // rounds 0 to 3, round 4 runs no callbacks, so nothing new can appear and the loop ends.
        const size_t to = ordered.size();
        for (size_t i = from; i < to; ++i) ordered[i]->destroyRequested_ = true;
        routines_.StopAll(dying);
        if (round < kCallbackRounds) {
            for (size_t i = from; i < to; ++i) {
                Component* c = ordered[i];
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    Invoke(c, "OnDisable", [c] { c->OnDisable(); });
                }
            }
            for (size_t i = from; i < to; ++i) {
                Component* c = ordered[i];
                // A callback may have led to a nested destruction that already dealt with this
                // component.
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                // A component whose object was never active had no Awake, so it gets no OnDestroy
                // either.
                if (c->awoken_) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        } else {
            Log::Warning("Destroy: components kept adding components to an object being destroyed; the last " +
                         std::to_string(to - from) + " go without their callbacks");
            for (size_t i = from; i < to; ++i) {
                ordered[i]->enabledState_ = false;
                ordered[i]->destroyed_ = true;
            }
        }
        from = to;
        for (auto* o : all)
            for (auto& c : o->components_)
                if (dying.insert(c.get()).second) ordered.push_back(c.get());
    }
    // Unlink: the update lists first, then the tree; memory goes with objects_ below.
    if (!ordered.empty()) {
        auto isDying = [&](Component* c) { return c && dying.count(c) > 0; };
        for (auto& c : components_)
            if (isDying(c)) c = nullptr;
        // A loop over a callback list may be running: blank its entries too.
        for (auto& slot : callbackLists_)
            for (auto& c : slot.list)
                if (isDying(c)) c = nullptr;
        componentsDirty_ = true;
        uint64_t lists = 0;
        // Combining the bits limits the sweep to lists that can hold a dying component: bits 0 and
        // 2 give 5, and a list with bit 1 is left alone.
        for (Component* c : ordered) lists |= c->typeLists_;
        // Every dying component is marked destroyed by now, and none that lives is.
        if (lists)
            for (TypeCache* cache : liveTypeCaches_)
                if (cache->bit & lists)
                    std::erase_if(cache->entries, [](const TypedComponent& e) { return e.component->destroyed_; });
        // Both queues hold raw pointers that a later RunStarts or EndBatch would follow, so dying
        // components leave them before being freed.
        std::erase_if(pendingStart_, isDying);
        std::erase_if(pendingSync_, isDying);
    }
    for (auto* c : components) {
        if (seen.count(c->gameObject_)) continue;
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it == list.end()) continue;
        // Has to come before the erase, which lets go of the component that c points to.
        if (c->Overrides(Component::kVisibility)) c->gameObject_->CountListener(-1);
        list.erase(it);
    }
    std::unordered_set<Transform*> survivingParents;
    for (auto* o : all)
        if (auto* p = o->transform().parent(); p && !seen.count(&p->gameObject())) survivingParents.insert(p);
    for (auto* p : survivingParents)
        std::erase_if(p->children_, [&](Transform* t) {
            if (!seen.count(&t->gameObject())) return false;
            p->ForgetChild(*t);
            return true;
        });
    for (auto* o : all) {
        // The objects are freed one after another, so no transform may keep a link to a relative
        // that is already gone.
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    if (!all.empty()) {
        std::unordered_set<GameObject*> gone(all.begin(), all.end());
        // Routines were stopped above; their frames must go before the objects they point at.
        routines_.Cleanup();
        for (auto* o : all) {
            // The index lookups need the object's name and tag, so they come before the objects
            // are freed.
            IndexErase(byName_, *o, o->name());
            if (o->tag() != kUntagged) IndexErase(byTag_, *o, o->tag());
        }
        std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return gone.count(p.get()) > 0; });
    }
    // Makes the next CallbackList call rebuild its list without the blanked entries.
    ++componentEpoch_;
}

// ---- scenes ----

void Engine::DestroySceneObjects(Scene& scene) {
    // Only roots are matched by scene; their descendants go with them. The destruction happens at
    // once, not at the end of the frame.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->scene() == &scene && !o->transform().parent()) roots.push_back(o.get());
    DestroyNow(roots, {});
}

Scene* Engine::CreateScene(const std::string& name) { return scenes_.Create(name); }
void Engine::SetActiveScene(Scene* scene) { scenes_.SetActive(scene); }
Scene* Engine::GetScene(std::string_view name) const { return scenes_.Get(name); }
std::vector<Scene*> Engine::LoadedScenes() const { return scenes_.Loaded(); }
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_.Register(name, std::move(builder)); }
bool Engine::HasScene(const std::string& name) const { return scenes_.Has(name); }
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return scenes_.LoadAsync(name, mode);
}
std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) { return scenes_.UnloadAsync(name); }
Scene* Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) { return scenes_.LoadNow(name, mode); }

// ---- templates ----

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }
bool Engine::HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }

GameObject* Engine::Instantiate(const std::string& name, Transform* parent) {
    // With no position or rotation given, the root stays as the builder left it.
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
    // Holds back Awake and OnEnable until the function returns, so they find the object fully
    // built, with its parent and placement set.
    BuildScope scope(*this);
    GameObject* root = CreateGameObject(name);
    try {
        it->second(*root);
    } catch (const std::exception& ex) {
        // The failure is logged and the partly built object is still placed and returned, so a
        // non-null result does not prove that the builder finished.
        Log::Error("Building template '" + name + "' failed: " + ex.what());
    }
    if (parent) root->transform().SetParent(parent, false);
    if (pos) root->transform().SetPosition(*pos);
    if (rot) root->transform().SetRotation(*rot);
    return root;
}

// ---- systems ----

void* Engine::FindSystem(size_t slot, void* (*cast)(EngineSystem*)) const {
    void* found = nullptr;
    for (auto& s : systems_)
        if (s && (found = cast(s.get()))) break;
    if (!closingSystems_) {
        if (systemCache_.size() <= slot) systemCache_.resize(slot + 1);
        // A miss is remembered as well: true marks the slot as looked up, even when the pointer is
        // null.
        systemCache_[slot] = {true, found};
    }
    return found;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // A new system can turn a remembered miss into a hit, or sort ahead of a remembered match, so
    // the cache starts over.
    systemCache_.clear();
    systems_.push_back(std::move(system));
    // Systems of equal order keep the sequence they were added in: adding a second 0 to orders 0
    // and 10 puts it between them.
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    // Tests enabled_ rather than enabledState_, so a component can start a routine from Awake,
    // before its OnEnable has run. A routine without an owner skips these checks.
    if (owner && (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy() || !owner->enabled_ ||
                  owner->IsDestroyed())) {
        Log::Warning("Routine couldn't be started because " + DescribeOwner(owner) +
                     " is inactive, disabled or destroyed");
        return {};
    }
    return routines_.Start(owner, std::move(routine));
}

void Engine::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
void Engine::StopAllRoutines(Component* owner) { routines_.StopAll(owner); }
bool Engine::IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }

// ---- quit ----

void Engine::Shutdown() {
    if (shutDown_) return;
    // Quit callbacks all run before anything is destroyed, so they can still reach other objects.
    // The size is read on each pass, as a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledState_) Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    DestroyNow(roots, {});
    // Makes a second call do nothing and tells the destructor that the objects have already been
    // destroyed.
    shutDown_ = true;
}

// ---- shorthands ----

GameObject* CreateGameObject(std::string name, Transform* parent) {
    // These shorthands act on the engine constructed last and still current; without one, Current
    // logs an error and aborts.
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

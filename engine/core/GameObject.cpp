/*
 * Keeps an object's name, tag, layer, active flags and components in step with the engine. Setters
 * return early when nothing changes; otherwise they notify the engine or bump a static version
 * counter that readers compare. SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which recomputes the subtree's flags and then passes the affected
 * components to Engine::Sync.
 */
#include "engine/core/GameObject.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)), transform_(*this) {}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    // The object already holds the new name when the engine is called, so the old one has to be
    // passed along.
    std::string old = std::exchange(name_, std::move(name));
    engine_->Renamed(*this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    engine_->Retagged(*this, old);
}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    // Layers outside 0..31 fall back to 0: both -1 and 32 become 0, and the version stays put if
    // the object was there already.
    int value = (layer >= 0 && layer < 32) ? layer : 0;
    if (value == layer_) return;
    layer_ = value;
    ++layerVersion_;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* c : transform_.children()) c->gameObject().SetLayerRecursively(layer);
}

// Back pointer, order and sequence are filled in before RegisterComponent and Sync, so the engine
// receives a complete component.
void GameObject::Attach(std::unique_ptr<Component> c, int order) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->executionOrder_ = order;
    raw->sequence_ = engine_->NextSequence();
    if (raw->Overrides(Component::kVisibility)) CountListener(1);
    components_.push_back(std::move(c));
    engine_->RegisterComponent(raw);
    engine_->Sync(raw);
}

bool GameObject::HasVisibilityListener() const { return visibilityListeners_ > 0; }

void GameObject::CountListener(int delta) {
    // Only crossing zero bumps the version: 0 to 1 and 1 to 0 do, 1 to 2 does not.
    bool had = visibilityListeners_ > 0;
    visibilityListeners_ += delta;
    if (had != (visibilityListeners_ > 0)) ++listenerVersion_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    // An object moved to the root keeps its scene; under a parent the whole subtree takes the
    // parent's.
    if (auto* p = transform_.parent()) {
        Scene* s = p->gameObject().scene_;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            o->scene_ = s;
            for (auto* ch : o->transform_.children()) stack.push_back(&ch->gameObject());
        }
    }
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Update every flag of the subtree first, so callbacks see a consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform_.parent();
        bool value = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        // Descendants depend on this flag and their own, so an unchanged value ends the walk down
        // this branch.
        if (value == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = value;
        changed.push_back(o);
        auto& ch = o->transform_.children();
        // Pushed in reverse so that the first child is popped first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (auto* o : changed) {
        if (!o->activeInHierarchy_) engine_->OnObjectDeactivated(*o);
        // Index loop: a callback may add components.
        for (size_t i = 0; i < o->components_.size(); ++i) engine_->Sync(o->components_[i].get());
    }
}

} // namespace engine

#pragma once
// One named kind of pooled object: its template, how many copies to keep and the copies.
// Copies are made once, switched off, named as the entry and kept under a holder object.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ObjectPoolEntry {
public:
    ObjectPoolEntry() = default;
    ObjectPoolEntry(std::string name, std::string templateName, int maximum)
        : Name(std::move(name)), Template(std::move(templateName)), Maximum(maximum) {}
    // A copy of the definition only: copies and holder belong to one library.
    ObjectPoolEntry(const ObjectPoolEntry& other) : Name(other.Name), Template(other.Template), Maximum(other.Maximum) {}
    ObjectPoolEntry& operator=(const ObjectPoolEntry& other) {
        Name = other.Name;
        Template = other.Template;
        Maximum = other.Maximum;
        return *this;
    }
    ObjectPoolEntry(ObjectPoolEntry&&) = default;
    ObjectPoolEntry& operator=(ObjectPoolEntry&&) = default;

    std::string Name;
    std::string Template;  // registered template the copies are made from
    int Maximum = 0;

    // Creates the copies under a new holder below poolRoot. Copies run no callbacks here.
    void Initialize(engine::Transform& poolRoot);
    // Destroys the copies and the holder.
    void Shutdown();
    bool initialized() const { return initialized_; }

    // A free copy, switched on at the pose with every component enabled; null when all are out.
    engine::GameObject* Acquire(const engine::Vec3& position, const engine::Quat& rotation);
    // False when the object is not one of this entry's copies.
    bool Release(engine::GameObject& object, const engine::Vec3& position, const engine::Quat& rotation);

    bool Owns(const engine::GameObject& object) const;
    int FreeCount() const;
    engine::GameObject* holder() const { return holder_.Get(); }

private:
    struct Copy {
        engine::WeakRef<engine::GameObject> object;
        bool acquired = false;
    };
    engine::WeakRef<engine::GameObject> holder_;
    std::vector<Copy> copies_;
    bool initialized_ = false;
};

#pragma once
// The stock of one pool: entries kept sorted by name, each with its copies.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/world/ObjectPoolEntry.h"

class ObjectPoolLibrary {
public:
    std::vector<ObjectPoolEntry> entries;

    void Sort();
    // Creates every entry's copies under the pool object.
    void Initialize();
    void Shutdown();
    bool initialized() const { return initialized_; }

    // The first entry of that name, or null.
    ObjectPoolEntry* Find(std::string_view name);
    bool Has(std::string_view name) { return Find(name) != nullptr; }

    engine::GameObject* PoolObject() const { return poolObject_.Get(); }
    void SetPoolObject(engine::GameObject* object) { poolObject_ = object; }

private:
    engine::WeakRef<engine::GameObject> poolObject_;
    bool initialized_ = false;
};

/*
 * Keeps a list of pool entries ordered by name and builds or tears down their copies under one
 * pool object. Sort has to run before Initialize, because the duplicate check there compares only
 * neighbouring entries.
 */
#include "game/world/ObjectPoolLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"

void ObjectPoolLibrary::Sort() {
    // The stable sort leaves entries of equal name in the order they were added, so Find goes on
    // returning the earliest.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ObjectPoolEntry& a, const ObjectPoolEntry& b) { return a.Name < b.Name; });
}

void ObjectPoolLibrary::Initialize() {
    engine::GameObject* root = poolObject_.Get();
    if (!root) {
        engine::Log::Error("Pool library has no pool object to keep its copies under");
        return;
    }
    initialized_ = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].Name == entries[i - 1].Name)
            engine::Log::Warning("Pool entry '" + entries[i].Name + "' is defined twice; the first one is used");
        entries[i].Initialize(root->transform());
    }
}

void ObjectPoolLibrary::Shutdown() {
    for (auto& e : entries) e.Shutdown();
    initialized_ = false;
}

ObjectPoolEntry* ObjectPoolLibrary::Find(std::string_view name) {
    // A handful of entries: a scan is as fast as a search and needs no sorted state.
    for (auto& e : entries)
        if (e.Name == name) return &e;
    return nullptr;
}

/*
 * Keeps one shared mesh per key for the rest of the program.
 */
#include "game/art/MeshCache.h"

#include <map>
#include <mutex>

namespace Fernwick::Art {

engine::MeshPtr MeshCache::Shared(const std::string& key, const std::function<engine::MeshPtr()>& make) {
    static std::mutex mutex;
    static std::map<std::string, engine::MeshPtr> meshes;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    // Runs under the lock, so make must not call Shared itself.
    engine::MeshPtr m = make();
    meshes[key] = m;
    return m;
}

} // namespace Fernwick::Art

#pragma once
// Meshes of the same kind and variant are made once and shared, so a forest of identical trees
// draws as a few instanced batches.
#include <functional>
#include <string>

#include "engine/render/Mesh.h"

namespace Fernwick::Art {

class MeshCache {
public:
    // The mesh stored under key, made by `make` the first time (safe from several threads).
    static engine::MeshPtr Shared(const std::string& key, const std::function<engine::MeshPtr()>& make);
};

} // namespace Fernwick::Art

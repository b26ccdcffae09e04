/*
 * Queues the ids of dead meshes and textures until they are taken, dropping them while collecting
 * is off.
 */
#include "engine/render/detail/GpuGraveyard.h"

namespace engine::detail {

namespace {
std::vector<uint64_t> deadMeshes;
std::vector<uint64_t> deadTextures;
bool collecting = false;
}

void GpuGraveyard::MeshDied(uint64_t id) {
    if (collecting) deadMeshes.push_back(id);
}
void GpuGraveyard::TextureDied(uint64_t id) {
    if (collecting) deadTextures.push_back(id);
}
// The exchange leaves an empty list behind, so an id is handed over once.
std::vector<uint64_t> GpuGraveyard::TakeMeshes() { return std::exchange(deadMeshes, {}); }
std::vector<uint64_t> GpuGraveyard::TakeTextures() { return std::exchange(deadTextures, {}); }
void GpuGraveyard::SetCollecting(bool on) {
    collecting = on;
    if (!on) {
        deadMeshes.clear();
        deadTextures.clear();
    }
}

} // namespace engine::detail

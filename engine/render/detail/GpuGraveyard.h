#pragma once
// Ids of meshes and textures that died; the graphics device frees their GPU copies at the
// start of its next frame (GL calls must happen with the context current, not in destructors).
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

class GpuGraveyard {
public:
    static void MeshDied(uint64_t id);
    static void TextureDied(uint64_t id);
    // Hands over and clears the lists.
    static std::vector<uint64_t> TakeMeshes();
    static std::vector<uint64_t> TakeTextures();
    // Only collect while a device exists, so headless runs keep nothing.
    static void SetCollecting(bool on);
};

} // namespace engine::detail

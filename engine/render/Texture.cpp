/*
 * Numbers textures from 1 upwards and reports a texture's id to the GPU graveyard on destruction.
 */
#include "engine/render/Texture.h"

#include "engine/render/detail/GpuGraveyard.h"

namespace engine {

namespace {
uint64_t nextTextureId = 0;
}

Texture::Texture(int width, int height) : width_(width), height_(height), id_(++nextTextureId) {}

Texture::~Texture() { detail::GpuGraveyard::TextureDied(id_); }

} // namespace engine

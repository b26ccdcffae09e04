#pragma once
// Base of every image the renderer can sample: CPU-side textures and render targets.
// The GPU copy is made lazily by the graphics device; headless runs never create one.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique per texture; the device keys its GPU objects by it.
    uint64_t id() const { return id_; }
    // Bumped whenever the pixels the GPU should see change.
    uint64_t version() const { return version_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

protected:
    void Touch() { ++version_; }
    int width_;
    int height_;

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

} // namespace engine
